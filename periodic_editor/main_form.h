// The main window of periodic_editor (unit Unit_EditAttrPeriodInRef): the
// connect row, the catalog row, the element's code and name, and the nine
// periodic attribute rows, each with its edit button, its "История" button
// and its box. Reads and writes are of the values that hold today.
#pragma once

#include "common/host/connection.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dialogs {
class TDlg_Select_ElemFromRef;
class TDlg_Select_ValueOfEnum;
struct OpenTypeContext;
}

namespace periodic_editor {

class TDlg_AttrPeriod_History;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The dialogs the window runs, created after it; they outlive it.
    void useDialogs(dialogs::TDlg_Select_ValueOfEnum &valuePicker, dialogs::TDlg_Select_ElemFromRef &elementPicker,
                    TDlg_AttrPeriod_History &history);

    const common::HostConnection &Connection() const { return m_connection; }
    const common::HostValue &Catalog() const { return m_catalog; }

public slots:
    void Button1Click();
    void SpeedButton1Click();
    void SpeedButton9Click();
    // A change of the code's text: the search of SpeedButton9Click.
    void SE_CodeChange();
    void SpeedButton7Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton10Click();
    void SpeedButton13Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    // The nine "История" buttons, SpeedButton14 to SpeedButton22.
    void HistoryClick(const QString &attrName);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Whether an edit may go ahead: a catalog open (else "Справочник не
    // открыт") and an element found by the last search (else silently no).
    bool mayEdit();
    void dateCatalog();
    void editSimpleAttribute(const QString &attrName, const QLineEdit *box);
    void setAndWrite(const QString &attrName, common::HostValue &value);
    dialogs::OpenTypeContext openTypeContext();
    int codeValue() const;

    common::HostConnection m_connection;
    common::HostValue m_catalog;
    // Set by a search that found an element, cleared when a search starts:
    // after a failed one the catalog object still stands on the element
    // found before, which the boxes no longer show.
    bool m_found = false;
    // The code's text at its last change.
    QString m_codeTextSearched;
    dialogs::TDlg_Select_ValueOfEnum *m_valuePicker = nullptr;
    dialogs::TDlg_Select_ElemFromRef *m_elementPicker = nullptr;
    TDlg_AttrPeriod_History *m_history = nullptr;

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
    QLabel *Label1;
    QPushButton *SpeedButton13;
    QLineEdit *Edit_STR;
    QLineEdit *Edit_NUM;
    QLineEdit *Edit_DATE;
    QLineEdit *Edit_Enum_SemPol;
    QLineEdit *Edit_Ref_FizLica;
    QLineEdit *Edit_Doc_SostFizLica;
    QLineEdit *Edit_Neopr;
    QLineEdit *Edit_Ref;
    QLineEdit *Edit_Doc;
};

} // namespace periodic_editor
