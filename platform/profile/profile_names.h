// The name rules the profile writers share: how section and key names match,
// and how a key is spelt once its value has been replaced.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::profile {

// Names compare folded and without the blanks around them.
QString foldedName(QStringView name);

// The name without the blanks around it (QStringView::trimmed).
QStringView trimmedName(QStringView name);

// Whether foldedName(a) == foldedName(b), found without folded copies; the
// second for names already trimmed.
bool sameName(QStringView a, QStringView b);
bool sameTrimmedName(QStringView a, QStringView b);

// A hash of foldedName(name), made without a text of its own: names that
// match have the same hash.
std::size_t foldedNameHash(QStringView name);

// One of 64 bits for a name already trimmed, from its length and its folded
// first and last characters: names that match have the same bit.
std::uint64_t trimmedNameBit(QStringView name);

// The key a reader of the file takes from a line that `key` and "=" begin:
// the text in front of the line's first "="; nothing for a comment (";" first).
std::optional<QStringView> keyOfLine(QStringView key);
// The same for a key whose trimmedName is known.
std::optional<QStringView> keyOfLine(QStringView key, QStringView trimmedKey);
// The same for a whole line; nothing also for a line without "=".
std::optional<QStringView> lineKey(QStringView line);

// The key of a key line whose value is replaced: its line key without the
// blanks around it.
QString replacedKey(QStringView line);

} // namespace platform::profile
