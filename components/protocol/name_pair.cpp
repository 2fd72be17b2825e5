// Member names of the components.
#include "components/protocol/name_pair.h"

namespace components::protocol {

NamePair SplitNamePair(QStringView pair)
{
    const qsizetype comma = pair.indexOf(u',');
    if (comma < 0)
        return {pair.toString(), QString()};
    return {pair.left(comma).toString(), pair.mid(comma + 1).toString()};
}

QString nameForAlias(QStringView pair, platform::com::LONG alias)
{
    NamePair names = SplitNamePair(pair);
    return alias == 0 ? names.english : names.russian;
}

platform::com::LONG lookupName(std::span<const char16_t *const> pairs, QStringView name)
{
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const NamePair names = SplitNamePair(QStringView(pairs[i]));
        // An empty Russian name must not match an empty name asked for.
        if (names.english == name || (!names.russian.isEmpty() && names.russian == name))
            return platform::com::LONG(i);
    }
    return -1;
}

} // namespace components::protocol
