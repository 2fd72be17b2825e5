// Member names of the components, and the member table's name slots.
#include "components/protocol/name_pair.h"

#include "components/protocol/slots.h"
#include "platform/com/bstring.h"
#include "platform/com/strings.h"

namespace components::protocol {

// Splits at the first comma only and trims nothing: "A,B,C" gives A and "B,C".
NamePair SplitNamePair(QStringView pair)
{
    const qsizetype comma = pair.indexOf(u',');
    // Without a comma the whole text is the English name and the Russian one stays empty.
    if (comma < 0)
        return {pair.toString(), QString()};
    return {pair.left(comma).toString(), pair.mid(comma + 1).toString()};
}

QString nameForAlias(QStringView pair, platform::com::LONG alias)
{
    NamePair names = SplitNamePair(pair);
    return alias == 0 ? names.english : names.russian;
}

// Compares both names exactly, including case. The position in the table is the member's number,
// so reordering entries renumbers members; if a name occurs twice, the lower number wins.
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

platform::com::HRESULT lookupMember(std::span<const char16_t *const> pairs, platform::com::BSTR name,
                                    platform::com::LONG *index)
{
    return guardedSlot([&] {
        // A null index is an error (E_FAIL), while an unknown name is a normal answer: -1 in the
        // index and S_FALSE.
        if (!index)
            return platform::com::E_FAIL;
        *index = lookupName(pairs, platform::com::stringToQString(name));
        return *index < 0 ? platform::com::S_FALSE : platform::com::S_OK;
    });
}

// The new text is detached from its BString, so the caller owns it and must free it. A member
// without a Russian name gives an empty text and S_OK.
platform::com::HRESULT memberNameAt(std::span<const char16_t *const> pairs, platform::com::LONG index,
                                    platform::com::LONG alias, platform::com::BSTR *name)
{
    return guardedSlot([&] {
        // Done before the range check, so it also applies when the index is out of range.
        clearOut(name);
        // The sign is tested first, because a negative index converted to size_t would become a
        // huge number.
        if (index < 0 || std::size_t(index) >= pairs.size())
            return platform::com::S_FALSE;
        *name = platform::com::BString(nameForAlias(QStringView(pairs[std::size_t(index)]), alias)).detach();
        return platform::com::S_OK;
    });
}

} // namespace components::protocol
