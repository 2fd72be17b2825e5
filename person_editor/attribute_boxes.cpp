// person_editor's attribute boxes.
#include "person_editor/attribute_boxes.h"

#include "common/host/host_call.h"

namespace person_editor {

using common::TrimmedText;

// Turns the catalog object's current person into pairs of control name and text. Plain values are
// trimmed as they are, while the marital status and the city are objects and first give their text
// through a member of their own.
QString MaritalStatusText(const common::HostValue &status)
{
    return TrimmedText(common::CallMember(status, QStringLiteral("Идентификатор")));
}

QString CityText(const common::HostValue &city)
{
    return TrimmedText(common::CallMember(city, QStringLiteral("Наименование")));
}

QList<dialogs::BoxText> AttributeBoxes(const common::HostValue &catalog)
{
    // The attribute's name is itself the member called, so the constants must match the host's
    // names.
    const auto member = [&](const QString &attribute) { return common::CallMember(catalog, attribute); };
    return {
        {QStringLiteral("Edit_DR"), TrimmedText(member(kBirthDate))},
        {QStringLiteral("Edit_Prof"), TrimmedText(member(kUnionMember))},
        {QStringLiteral("Edit_Addr"), TrimmedText(member(kHomeAddress))},
        {QStringLiteral("Edit_Fam"), MaritalStatusText(member(kMaritalStatus))},
        {QStringLiteral("Edit_Gorod"), CityText(member(kCity))},
        {QStringLiteral("Memo1"), TrimmedText(member(kAdditionalInformation))},
    };
}

} // namespace person_editor
