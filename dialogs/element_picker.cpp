// The catalog element picker: the host's selection windows on a catalog and
// its owner.
#include "dialogs/element_picker.h"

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

// Lets the user pick a catalog element through the host's own selection windows. SelectElement
// checks the kind against the configuration with CatalogExists, creates the catalog object, lets
// chooseOwner narrow it, and then opens the element selection. The choice is left in
// SelectedElement, which is emptied at the start of each call, so a caller should use it before
// calling again.
bool CatalogExists(const common::HostConnection &connection, const QString &catalogKind)
{
    const QString kind = common::Trim(catalogKind);
    if (kind.isEmpty() || common::IsEmptyValue(connection))
        return false;
    const HostValue catalog = CallMember(CallMember(connection, "Метаданные"), "Справочник", kind);
    return common::AnswersYes(CallMember(catalog, "Выбран"));
}

// The labels and the list come from buildPickerForm; SelectElement writes to them even though it
// never shows this dialog.
TDlg_Select_ElemFromRef::TDlg_Select_ElemFromRef(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dlg_Select_ElemFromRef"));
    setWindowTitle(QStringLiteral("Выбор элемента справочника"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(420, 360);
    const PickerControls c = buildPickerForm(*this, "Label_Ref", "Label_ElemRef");
    Label_Ref = c.heading;
    Label_ElemRef = c.subheading;
    ListBox1 = c.list;
    OKBtn = c.ok;
    CancelBtn = c.cancel;
    common::ui::centreOnScreen(*this);
}

namespace {

QString openFailedMessage(const QString &kind)
{
    return QStringLiteral("Справочник.") + kind + QStringLiteral(" - ошибка при открытии справочника");
}

// Lets the user choose the owner element of a subordinate catalog and limits
// `catalog` to it; without an owner kind, or when nothing is chosen, the
// catalog stays unlimited.
void chooseOwner(const common::HostConnection &connection, const QString &kind, const HostValue &catalog)
{
    // The owner is read from the configuration's metadata, not from the catalog object, so its
    // kind is known before an owner catalog is created.
    const HostValue owner =
        CallMember(CallMember(CallMember(connection, "Метаданные"), "Справочник", kind), "Владелец");
    if (!common::AnswersYes(CallMember(owner, "Выбран")))
        return;
    const QString ownerKind = common::TrimmedText(CallMember(owner, "Идентификатор"));
    const HostValue ownerCatalog = CallMember(connection, "CreateObject", QStringLiteral("Справочник.") + ownerKind);
    if (common::IsEmptyValue(ownerCatalog)) {
        common::ui::showMessage(openFailedMessage(ownerKind));
        return;
    }
    // Cancelling here does not cancel the pick: SelectElement goes on and offers the elements
    // without an owner limit.
    if (!common::AnswersYes(CallMember(ownerCatalog, "Выбрать", "Выберите владельца", "")))
        return;
    const HostValue ownerElement = CallMember(ownerCatalog, "ТекущийЭлемент");
    if (!common::IsEmptyValue(ownerElement))
        CallMember(catalog, "ИспользоватьВладельца", ownerElement, 0);
}

} // namespace

bool TDlg_Select_ElemFromRef::SelectElement(const common::HostConnection &connection, const QString &catalogKind,
                                            const QString &currentCode)
{
    // All results are reset before the first check, so each return of false leaves SelectedElement
    // empty and not holding the previous choice.
    ListBox1->clear();
    Label_Ref->setText(QStringLiteral("???"));
    Label_ElemRef->setText(QStringLiteral("???"));
    SelectedElement.clear();
    if (common::IsEmptyValue(connection))
        return false;
    const QString code = common::Trim(currentCode);
    const QString kind = common::Trim(catalogKind);
    if (kind.isEmpty())
        return false;
    Label_Ref->setText(kind);
    Label_ElemRef->setText(code);

    // Asked before CreateObject, so a kind that the configuration lacks gets its own message,
    // apart from a catalog that exists but fails to open.
    if (!CatalogExists(connection, kind)) {
        common::ui::showMessage(QStringLiteral("Справочник.") + kind + QStringLiteral(" не существует в этой конфигурации"));
        return false;
    }
    const HostValue catalog = CallMember(connection, "CreateObject", QStringLiteral("Справочник.") + kind);
    if (common::IsEmptyValue(catalog)) {
        common::ui::showMessage(openFailedMessage(kind));
        return false;
    }
    handlePendingMessages();
    // The owner has to be set before the selection below opens, since it limits the elements
    // offered there.
    chooseOwner(connection, kind, catalog);
    handlePendingMessages();
    if (!common::AnswersYes(CallMember(catalog, "Выбрать", "Выберите элемент справочника", "")))
        return false;
    // Read only after the user has confirmed.
    SelectedElement = CallMember(catalog, "ТекущийЭлемент");
    return true;
}

} // namespace dialogs
