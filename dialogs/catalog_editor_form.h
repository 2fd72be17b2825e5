// The part every catalog element editor's window shares: the connect row,
// the catalog to open, the search by code with the element's name, and the
// frame of attribute rows that a program fills in. The handlers of those
// controls live here; a program adds its attribute rows to GroupBox_Attr,
// says how a search fills their boxes, and writes its own edits.
//
// The found flag: a search clears it when it starts and sets it when
// `НайтиПоКоду` finds the code (an element or a group). After a failed
// search the catalog object still stands on the last element found while the
// boxes show "???", so the edit handlers write nothing while the flag is
// clear (MayEdit): the name button says "Справочник не открыт" as it does
// before the catalog is open, the attribute buttons stay silent.
#pragma once

#include "dialogs/element_search.h"

#include "common/host/connection.h"

#include <QWidget>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace dialogs {

class CatalogEditorForm : public QWidget {
    Q_OBJECT
public:
    // The connection and the catalog object, empty until connected and opened.
    const common::HostConnection &Connection() const { return m_connection; }
    const common::HostValue &Catalog() const { return m_catalog; }
    bool Found() const { return m_found; }

public slots:
    // Connects with the server name and the command line as typed.
    void Button1Click();
    // Creates the catalog object of the kind in Edit_RefName and shows the
    // element whose code SE_Code holds.
    void SpeedButton1Click();
    // Every change of the code runs the search.
    void SE_CodeChange();
    // Finds the code in SE_Code and shows the element, or a group's name.
    void SpeedButton9Click();
    // Asks for a new name and writes it.
    void SpeedButton7Click();

protected:
    // `catalogKind` is Edit_RefName's text.
    explicit CatalogEditorForm(const QString &catalogKind, QWidget *parent = nullptr);

    // The layout of GroupBox_Attr, for the program's attribute rows.
    QGridLayout *attributeRows() const { return m_attributeRows; }
    // A button of an attribute row, named as its form names it.
    QPushButton *attributeButton(const QString &caption, const char *name);
    // A read-only value box of an attribute row: white, no tab stop.
    QLineEdit *valueBox(const char *name);
    // The attribute row (a multi-line box) that takes the height the window
    // has beyond what its controls need; without one that height stays
    // below the frame.
    void stretchAttributeRow(int row);

    // Sets the attribute boxes to what they show before a search finds an
    // element (Edit_Name is reset here).
    virtual void clearAttributeBoxes() = 0;
    // The attribute boxes of the element the catalog object stands on.
    virtual QList<BoxText> attributeBoxes() = 0;

    // Sets each named box (an edit box or a multi-line edit) to its text.
    void fillBoxes(const QList<BoxText> &boxes);
    // Whether an edit handler may write: the catalog object is open and the
    // last search found its element. While the catalog is not open
    // "Справочник не открыт" is shown when `tellNotOpen` is set; after a
    // failed search nothing is shown.
    bool MayEdit(bool tellNotOpen) const;

    void closeEvent(QCloseEvent *event) override;
    // Before the window first appears: as high as its rows need, centred.
    void showEvent(QShowEvent *event) override;

    common::HostConnection m_connection;
    common::HostValue m_catalog;

    QPushButton *Button1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;
    QPushButton *SpeedButton1;
    QLineEdit *Edit_RefName;
    QPushButton *SpeedButton9;
    QSpinBox *SE_Code;
    QPushButton *SpeedButton7;
    QLineEdit *Edit_Name;
    QGroupBox *GroupBox_Attr;

private:
    QVBoxLayout *m_layout;
    QGridLayout *m_attributeRows;
    bool m_placed = false;
    bool m_found = false;
};

} // namespace dialogs
