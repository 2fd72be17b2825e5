// Members named after configuration identifiers.
#include "host/automation/named_members.h"

#include "host/config/identifier.h"

namespace host::automation {

// Translates a member name into a dispatch identifier and back into a list position. The list
// order must stay the same between the two calls; if names repeat, the first match wins.
std::optional<platform::com::DISPID> namedMemberId(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (config::sameIdentifier(names[i], name))
            return kFirstNamedMember + platform::com::DISPID(i);
    return std::nullopt;
}

std::optional<qsizetype> namedMemberIndex(platform::com::DISPID id, qsizetype count)
{
    const qsizetype i = qsizetype(id) - kFirstNamedMember;
    // With 3 names, 0x10002 gives 2, while 0x10003 and anything below 0x10000 give nullopt.
    if (i < 0 || i >= count)
        return std::nullopt;
    return i;
}

QStringList identifiersOf(const QList<config::AttributeDef> &attributes)
{
    QStringList names;
    for (const config::AttributeDef &a : attributes)
        names << a.identifier;
    return names;
}

} // namespace host::automation
