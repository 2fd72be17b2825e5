// Members named after configuration identifiers (a catalog's attributes, a
// document's attributes, an enumeration's values): names matched without
// regard to letter case; the member at position i of the list gets the
// dispatch identifier kFirstNamedMember + i, above the member tables' range.
#pragma once

#include "host/config/configuration.h"
#include "platform/com/abi.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace host::automation {

inline constexpr platform::com::DISPID kFirstNamedMember = 0x10000;

std::optional<platform::com::DISPID> namedMemberId(const QStringList &names, const QString &name);
// The position in a list of `count` names, or nullopt for another identifier.
std::optional<qsizetype> namedMemberIndex(platform::com::DISPID id, qsizetype count);

// The identifiers of a list of attributes.
QStringList identifiersOf(const QList<config::AttributeDef> &attributes);

} // namespace host::automation
