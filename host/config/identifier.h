// Identifiers of the configuration (kinds, attributes, enumeration values) and
// member names are matched without regard to letter case, Cyrillic included.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>

namespace host::config {

// The key under which an identifier is matched: the text upper-cased.
QString identifierKey(QStringView identifier);

// identifierKey(a) == identifierKey(b), without making the keys for texts
// written in ASCII and the basic Cyrillic letters.
bool sameIdentifierKey(QStringView a, QStringView b);
// A hash of identifierKey(identifier), made without the key for such texts.
std::size_t identifierKeyHash(QStringView identifier);

bool sameIdentifier(QStringView a, QStringView b);

// QChar::isLetterOrNumber, with ASCII and the Cyrillic letters from U+0400
// to U+0481 (what descriptions and identifiers are written in) decided
// without the character tables.
inline bool isLetterOrNumber(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (c >= 0x400 && c <= 0x481)
        return true;
    return ch.isLetterOrNumber();
}

// Letters (any script), digits and "_", not starting with a digit.
bool isValidIdentifier(QStringView identifier);

} // namespace host::config
