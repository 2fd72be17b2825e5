// The catalog element picker (unit spSelElemRef): the user picks an element
// of a catalog in the host's own selection window, first the owner when the
// catalog is subordinate to one. The picker's window is never shown; its
// labels and list are only reset and filled in as the form has them.
//
// A program creates one picker at start, after its main window, and hands it
// to the windows that use it. A caller runs it with its own connection and,
// on true, passes SelectedElement on to the host at once:
//
//   if (picker.SelectElement(Connection, "ФизЛица", QString())) {
//       CallMember(Catalog, "УстановитьАтрибут", "Тип_Справ_ФизЛица", ByRef(picker.SelectedElement));
//       CallMember(Catalog, "Записать");
//   }
#pragma once

#include "common/host/connection.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace dialogs {

// Whether the configuration has a catalog of that kind (trimmed): false for
// a blank kind or no connection, otherwise `Метаданные`() → `Справочник`(kind)
// → `Выбран`() answering yes.
bool CatalogExists(const common::HostConnection &connection, const QString &catalogKind);

class TDlg_Select_ElemFromRef : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_Select_ElemFromRef(QWidget *parent = nullptr);

    // The host's selection window on "Справочник." + kind (after the owner's
    // window for a subordinate catalog, whose choice limits the elements).
    // `currentCode` is only shown in Label_ElemRef. True when the user chose
    // an element, which SelectedElement then holds; false, with
    // SelectedElement empty, for no connection, a blank kind (both silent),
    // a kind the configuration lacks or a catalog the host does not open
    // (each with its message), or a cancelled choice. A failed host call
    // throws common::Error.
    bool SelectElement(const common::HostConnection &connection, const QString &catalogKind,
                       const QString &currentCode);

    // The element the last call chose; empty after a false result.
    common::HostValue SelectedElement;

private:
    QLabel *Label_Ref;
    QLabel *Label_ElemRef;
    QListWidget *ListBox1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

} // namespace dialogs
