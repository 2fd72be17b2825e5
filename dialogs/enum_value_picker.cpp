// The enumeration value picker.
#include "dialogs/enum_value_picker.h"

#include "dialogs/picker_form.h"

#include "common/host/host_call.h"
#include "common/text/text.h"
#include "common/ui/form_controls.h"
#include "common/ui/interaction.h"

#include <QLabel>
#include <QListWidget>

namespace dialogs {

using common::CallMember;
using common::HostValue;

// Fills a list with the identifiers of one host enumeration, runs it as a modal dialog and turns
// the chosen line back into a host value. The constructor builds the controls once through
// buildPickerForm and keeps the pointers; SelectValue then clears and refills them, so one dialog
// object serves repeated calls. The result travels through the public SelectedId and
// SelectedValue, which hold a choice once SelectValue has returned true.
TDlg_Select_ValueOfEnum::TDlg_Select_ValueOfEnum(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dlg_Select_ValueOfEnum"));
    setWindowTitle(QStringLiteral("Выбор значения перечисления"));
    resize(360, 400);
    const PickerControls c = buildPickerForm(*this, "Label_Enum", "Label_EnumVal");
    Label_Enum = c.heading;
    Label_EnumVal = c.subheading;
    ListBox1 = c.list;
    OKBtn = c.ok;
    CancelBtn = c.cancel;
    common::ui::centreOnScreen(*this);
}

bool TDlg_Select_ValueOfEnum::SelectValue(const common::HostConnection &connection, const QString &enumKind,
                                          const QString &currentId)
{
    ListBox1->clear();
    Label_Enum->setText(QStringLiteral("???"));
    Label_EnumVal->setText(QStringLiteral("???"));
    // Both results are emptied ahead of the first early return, so false cannot leave the choice
    // of an earlier call behind.
    SelectedId.clear();
    SelectedValue.clear();
    if (common::IsEmptyValue(connection))
        return false;
    const QString current = common::Trim(currentId);
    const QString kind = common::Trim(enumKind);
    if (kind.isEmpty())
        return false;
    Label_Enum->setText(kind);
    Label_EnumVal->setText(current);

    const HostValue enumeration = CallMember(CallMember(connection, "Перечисление"), "ПолучитьАтрибут", kind);
    const int count = common::CountValue(CallMember(enumeration, "КоличествоЗначений"));
    // The host counts values from 1 and the list counts rows from 0: with 3 values, numbers 1, 2
    // and 3 land on rows 0, 1 and 2.
    for (int i = 1; i <= count; ++i) {
        const HostValue value = CallMember(enumeration, "ЗначениеПоНомеру", i);
        ListBox1->addItem(common::TrimmedText(CallMember(value, "Идентификатор")));
        handlePendingMessages();
    }
    ListBox1->setCurrentRow(-1);
    if (!current.isEmpty()) {
        for (int row = 0; row < ListBox1->count(); ++row) {
            if (ListBox1->item(row)->text().compare(current, Qt::CaseInsensitive) == 0) {
                // Making the row current also selects it, so OK without a click returns the
                // present value.
                ListBox1->setCurrentRow(row);
                break;
            }
        }
    }

    if (common::ui::runModal(*this) != QDialog::Accepted)
        return false;
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return false;
    SelectedId = common::Trim(selected.front()->text());
    // The list holds only texts, so the value itself is fetched from the host by the picked
    // identifier.
    SelectedValue = CallMember(enumeration, "ЗначениеПоИдентификатору", SelectedId);
    return true;
}

} // namespace dialogs
