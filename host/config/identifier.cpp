// Case-insensitive identifier matching, in one place.
#include "host/config/identifier.h"

namespace host::config {

QString identifierKey(QStringView identifier)
{
    // ASCII and the basic Cyrillic letters, which identifiers are written
    // in, are upper-cased here one for one (none has a special casing); a
    // text with any other character takes Qt's full mapping.
    QString key(identifier.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (const QChar ch : identifier) {
        char16_t c = ch.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я'))
            c -= 0x20;
        else if (c >= u'ѐ' && c <= u'џ')
            c -= 0x50;
        else if (c >= 0x80 && !(c >= u'Ѐ' && c <= u'Я'))
            return identifier.toString().toUpper();
        *out++ = c;
    }
    return key;
}

bool sameIdentifier(QStringView a, QStringView b)
{
    // Case folding maps each character to one character, so texts of
    // different lengths never match; and most lookups use the spelling the
    // configuration has, which a plain comparison finds without folding.
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    // Case folding without building upper-cased copies: lookups run often.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isValidIdentifier(QStringView identifier)
{
    if (identifier.isEmpty() || identifier.front().isDigit())
        return false;
    for (QChar ch : identifier)
        if (!isLetterOrNumber(ch) && ch != u'_')
            return false;
    return true;
}

} // namespace host::config
