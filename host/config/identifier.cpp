// Case-insensitive identifier matching, in one place.
#include "host/config/identifier.h"

#include <algorithm>

namespace host::config {

namespace {

// The upper case of ASCII and the basic Cyrillic letters, which identifiers
// are written in: one character for one (none has a special casing). -1 for
// any other character, which takes Qt's full mapping.
int simpleUpper(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'а' && c <= u'я'))
        return c - 0x20;
    if (c >= u'ѐ' && c <= u'џ')
        return c - 0x50;
    if (c < 0x80 || (c >= u'Ѐ' && c <= u'Я'))
        return c;
    return -1;
}

bool isSimple(QStringView text)
{
    for (const QChar ch : text)
        if (simpleUpper(ch.unicode()) < 0)
            return false;
    return true;
}

} // namespace

QString identifierKey(QStringView identifier)
{
    QString key(identifier.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    for (const QChar ch : identifier) {
        const int upper = simpleUpper(ch.unicode());
        if (upper < 0)
            return identifier.toString().toUpper();
        *out++ = char16_t(upper);
    }
    return key;
}

std::size_t identifierKeyHash(QStringView identifier)
{
    // FNV-1a over the characters of the key, made in place for simple texts.
    std::size_t h = 14695981039346656037ull;
    for (const QChar ch : identifier) {
        const int upper = simpleUpper(ch.unicode());
        if (upper < 0) {
            h = 14695981039346656037ull;
            for (const QChar k : identifierKey(identifier))
                h = (h ^ k.unicode()) * 1099511628211ull;
            return h;
        }
        h = (h ^ char16_t(upper)) * 1099511628211ull;
    }
    return h;
}

bool sameIdentifierKey(QStringView a, QStringView b)
{
    // Upper case maps each character on its own, so equal characters have
    // equal keys: the texts are compared from where they differ. Rests of
    // simple letters have keys of their own lengths, compared a character at
    // a time; any other rest takes the keys of both texts.
    const auto [restOfA, restOfB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const QStringView restA(restOfA, a.end()), restB(restOfB, b.end());
    if (!isSimple(restA) || !isSimple(restB))
        return identifierKey(a) == identifierKey(b);
    if (restA.size() != restB.size())
        return false;
    for (qsizetype i = 0; i < restA.size(); ++i)
        if (simpleUpper(restA[i].unicode()) != simpleUpper(restB[i].unicode()))
            return false;
    return true;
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
