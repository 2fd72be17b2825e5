// The catalog editors' search by code.
#include "dialogs/element_search.h"

#include "common/host/host_call.h"

namespace dialogs {

// Finds a catalog element by code and returns the texts for the editor's boxes, leaving messages
// and controls to the caller. The catalog object itself is moved to the element found, and later
// reads and edits rely on that position.
QString ElementNotFoundMessage(const QString &codeText)
{
    return QStringLiteral("Элемент справочника с кодом=") + codeText + QStringLiteral(" не найден !");
}

common::HostValue OpenCatalog(const common::HostValue &connection, const QString &catalogKind)
{
    return common::CallMember(connection, QStringLiteral("CreateObject"), QStringLiteral("Справочник.") + catalogKind);
}

ElementShown ShowElementByCode(const common::HostValue &catalog, int code,
                               const std::function<QList<BoxText>()> &attributeBoxes)
{
    // The default result means NotOpen with no boxes.
    if (common::IsEmptyValue(catalog))
        return {};
    if (!common::AnswersYes(common::CallMember(catalog, QStringLiteral("НайтиПоКоду"), code, 0)))
        return {.found = ElementFound::NotFound};
    const bool group = common::AnswersYes(common::CallMember(catalog, QStringLiteral("ЭтоГруппа")));
    const QString name = common::TrimmedText(common::CallMember(catalog, QStringLiteral("Наименование")));
    ElementShown shown{.found = group ? ElementFound::Group : ElementFound::Element,
                       .boxes = {{QStringLiteral("Edit_Name"), name}}};
    // Runs after the search has positioned the object; a group skips it and returns only
    // Edit_Name.
    if (!group)
        shown.boxes += attributeBoxes();
    return shown;
}

} // namespace dialogs
