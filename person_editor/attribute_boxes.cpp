// person_editor's attribute boxes.
#include "person_editor/attribute_boxes.h"

#include "common/host/host_call.h"

namespace person_editor {

using dialogs::ShownText;

QString MaritalStatusText(const common::HostValue &status)
{
    return ShownText(common::CallMember(status, QStringLiteral("Идентификатор")));
}

QString CityText(const common::HostValue &city)
{
    return ShownText(common::CallMember(city, QStringLiteral("Наименование")));
}

QList<dialogs::BoxText> AttributeBoxes(const common::HostValue &catalog)
{
    const auto member = [&](const QString &attribute) { return common::CallMember(catalog, attribute); };
    return {
        {QStringLiteral("Edit_DR"), ShownText(member(kBirthDate))},
        {QStringLiteral("Edit_Prof"), ShownText(member(kUnionMember))},
        {QStringLiteral("Edit_Addr"), ShownText(member(kHomeAddress))},
        {QStringLiteral("Edit_Fam"), MaritalStatusText(member(kMaritalStatus))},
        {QStringLiteral("Edit_Gorod"), CityText(member(kCity))},
        {QStringLiteral("Memo1"), ShownText(member(kAdditionalInformation))},
    };
}

} // namespace person_editor
