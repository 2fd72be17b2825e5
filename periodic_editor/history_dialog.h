// The history dialog of a periodic attribute (unit spPeriodAttrHistory): the
// dated values of one attribute of one catalog element, one line each, and a
// popup menu that adds a value for a date, changes a listed one or deletes
// it. Every change is written to the host at once, however the dialog is
// closed; OK only tells the caller to write its element and show it again.
#pragma once

#include "periodic_editor/history_lines.h"

#include "common/host/connection.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace dialogs {
class TDlg_Select_ElemFromRef;
class TDlg_Select_ValueOfEnum;
}

namespace periodic_editor {

class TDlg_AttrPeriod_History : public QDialog {
    Q_OBJECT
public:
    TDlg_AttrPeriod_History(dialogs::TDlg_Select_ValueOfEnum &valuePicker,
                            dialogs::TDlg_Select_ElemFromRef &elementPicker, QWidget *parent = nullptr);

    // Finds the element of that code in a catalog object of that kind, lists
    // the attribute's history and shows the dialog, all with the caller's
    // connection. True when the dialog was closed with OK. False, without a
    // message, for a blank attribute or code, a catalog the host does not
    // create, or an element not found.
    bool ShowHistory(const common::HostConnection &connection, const QString &catalogKind, const QString &attrName,
                     const QString &codeText);

    // Rebuilds the list from the host.
    void FillHistory();

    // Ask for a new value and put the date and the value into the periodic
    // object; true when they did.
    bool EditSimpleValue(common::HostValue &periodic, const QString &dateText, const QString &startText);
    bool EditEnumValue(common::HostValue &periodic, const QString &dateText, const common::HostValue &currentValue);
    bool EditCatalogValue(common::HostValue &periodic, const QString &dateText, const common::HostValue &currentValue);
    bool EditDocumentValue(common::HostValue &periodic, const QString &dateText,
                           const common::HostValue &currentValue);

public slots:
    // "Новое значение", "Редактировать значение", "Удалить значение".
    void N1Click();
    void N2Click();
    void N3Click();

private:
    enum class ReferenceKind { Enumeration, Catalog, Document };

    bool editReferenceValue(ReferenceKind reference, common::HostValue &periodic, const QString &dateText,
                            const common::HostValue &currentValue);
    // Asks for a value by the attribute's type code and writes it.
    void obtainAndWrite(int code, common::HostValue &periodic, const QString &dateText, const QString &startText);
    // A periodic object bound to the element; nothing (after the message of
    // a refused binding) when there is none.
    std::optional<common::HostValue> boundPeriodic(bool reportRefusal);
    void widenToLines();
    int typeCode() const;
    const HistoryEntry *selectedEntry() const;
    void showHistoryMenu(const QPoint &at);

    dialogs::TDlg_Select_ValueOfEnum &m_valuePicker;
    dialogs::TDlg_Select_ElemFromRef &m_elementPicker;
    common::HostConnection m_connection;
    QList<HistoryEntry> m_entries;   // in the order of the list's lines

    common::HostValue ElementCatalog;
    common::HostValue Element;
    QString AttrName;
    QString AttrKind;

    QLabel *Label2;
    QLabel *Label_id_Attr_Period;
    QGroupBox *GroupBox1;
    QListWidget *ListBox1;
    QLabel *Label_id_Ref;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QMenu *PopupMenu1;
    QAction *N1;
    QAction *N2;
    QAction *N4;
    QAction *N3;
};

} // namespace periodic_editor
