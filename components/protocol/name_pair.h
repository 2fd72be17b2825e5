// The two names of a component's member, kept as one text "English,Russian",
// and the member table's slots that look names up and give them.
#pragma once

#include "platform/com/abi.h"

#include <QString>
#include <QStringView>
#include <span>

namespace components::protocol {

struct NamePair {
    QString english; // alias 0
    QString russian; // any other alias
};

// Splits at the first comma; a text without one is its own English name and
// has an empty Russian name.
NamePair SplitNamePair(QStringView pair);

// The name of `pair` for `alias`.
QString nameForAlias(QStringView pair, platform::com::LONG alias);

// The index of the first pair one of whose names equals `name` exactly
// (letter case counts, the whole text), or -1.
platform::com::LONG lookupName(std::span<const char16_t *const> pairs, QStringView name);

// The IScriptMembers slots over a table of name pairs (its properties or its
// methods): the index of the member called `name`, -1 and S_FALSE when the
// table has none; and the name of member `index` for `alias`, a null text
// and S_FALSE for an index outside the table. A null out-pointer gives
// E_FAIL.
platform::com::HRESULT lookupMember(std::span<const char16_t *const> pairs, platform::com::BSTR name,
                                    platform::com::LONG *index);
platform::com::HRESULT memberNameAt(std::span<const char16_t *const> pairs, platform::com::LONG index,
                                    platform::com::LONG alias, platform::com::BSTR *name);

} // namespace components::protocol
