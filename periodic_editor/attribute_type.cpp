// The configuration's declarations of catalog attributes.
#include "periodic_editor/attribute_type.h"

#include "dialogs/element_picker.h"
#include "dialogs/value_type_code.h"

#include "common/host/host_call.h"
#include "common/text/text.h"

namespace periodic_editor {

using common::CallMember;

namespace {

// Asks the configuration over the host connection about a catalog attribute. The three public
// functions build on each other: the type code comes from the type name, and the name is asked for
// only after the existence check.
common::HostValue attributeMetadata(const common::HostConnection &connection, const QString &catalogKind,
                                    const QString &attrName)
{
    return CallMember(CallMember(CallMember(connection, "Метаданные"), "Справочник", catalogKind), "Реквизит",
                      attrName);
}

} // namespace

bool AttributeExists(const common::HostConnection &connection, const QString &catalogKind, const QString &attrName)
{
    const QString kind = common::Trim(catalogKind);
    const QString attr = common::Trim(attrName);
    // The order matters: blank input is turned away before any host call, and the catalog is known
    // to exist before its metadata is asked for.
    if (common::IsEmptyValue(connection) || kind.isEmpty() || attr.isEmpty()
        || !dialogs::CatalogExists(connection, kind))
        return false;
    // Both literals are in capitals, so the upper-cased name matches in any letter case.
    const QString upper = attr.toUpper();
    if (upper == QStringLiteral("НАИМЕНОВАНИЕ") || upper == QStringLiteral("КОД"))
        return true;
    return common::AnswersYes(CallMember(attributeMetadata(connection, kind, attr), "Выбран"));
}

QString AttributeTypeName(const common::HostConnection &connection, const QString &catalogKind,
                          const QString &attrName)
{
    if (!AttributeExists(connection, catalogKind, attrName))
        return QStringLiteral("НеизвестныйОбъект");
    // AttributeExists trims only its own copies, so the names are trimmed again here.
    return common::TrimmedText(
        CallMember(attributeMetadata(connection, common::Trim(catalogKind), common::Trim(attrName)), "Тип"));
}

int AttributeTypeCode(const common::HostConnection &connection, const QString &catalogKind, const QString &attrName)
{
    // A missing attribute needs no branch, as its placeholder name goes through the same lookup.
    return dialogs::TypeCodeOfName(AttributeTypeName(connection, catalogKind, attrName));
}

} // namespace periodic_editor
