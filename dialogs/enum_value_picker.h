// The enumeration value picker (unit spSelValEnum): a modal dialog that lists
// the values of one enumeration kind by their identifiers and returns the
// value the user picked, ready to be assigned to an attribute.
//
// A program creates one picker at start, after its main window, and hands it
// to the windows that use it. A caller runs it with its own connection and,
// on true, passes SelectedValue on to the host at once:
//
//   if (picker.SelectValue(Connection, "СемейноеПоложение", Edit_Enum_SemPol->text())) {
//       CallMember(Catalog, "УстановитьАтрибут", "Тип_Переч_СемейноеПоложение", ByRef(picker.SelectedValue));
//       CallMember(Catalog, "Записать");
//   }
//
// The dialog is shown through the interaction seam (common::ui::runModal), so
// a test drives it by its objectName "Dlg_Select_ValueOfEnum".
#pragma once

#include "common/host/connection.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace dialogs {

class TDlg_Select_ValueOfEnum : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_Select_ValueOfEnum(QWidget *parent = nullptr);

    // Lists the identifiers of the enumeration kind (`Перечисление`() →
    // `ПолучитьАтрибут`(kind)) in the host's order, starts on the line equal
    // to `currentId` (letter case ignored) and shows the dialog. True when it
    // was closed with OK on a selected line: SelectedId and SelectedValue
    // then hold the choice. False, silently, for no connection or a blank
    // kind (the dialog not shown), Cancel, Esc, or OK without a line. A kind
    // the configuration lacks makes the host call throw common::Error.
    bool SelectValue(const common::HostConnection &connection, const QString &enumKind, const QString &currentId);

    // The identifier and the value of the last choice; empty after false.
    QString SelectedId;
    common::HostValue SelectedValue;

private:
    QLabel *Label_Enum;
    QLabel *Label_EnumVal;
    QListWidget *ListBox1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

} // namespace dialogs
