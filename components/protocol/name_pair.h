// The two names of a component's member, kept as one text "English,Russian".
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

} // namespace components::protocol
