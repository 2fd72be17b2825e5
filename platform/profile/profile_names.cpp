// Folding names one character at a time, as QString folds them, so that a
// hash needs no folded copy.
#include "platform/profile/profile_names.h"

#include <algorithm>
#include <array>

namespace platform::profile {
namespace {

// The folding of the characters below U+0500 (Latin and Cyrillic), looked up.
constexpr char32_t kTabled = 0x500;
const std::array<char16_t, kTabled> kFolded = [] {
    std::array<char16_t, kTabled> folded{};
    for (char32_t c = 0; c < kTabled; ++c)
        folded[c] = char16_t(QChar::toCaseFolded(c));
    return folded;
}();

char32_t fold(char32_t code)
{
    return code < kTabled ? kFolded[code] : QChar::toCaseFolded(code);
}

const std::array<bool, kTabled> kSpace = [] {
    std::array<bool, kTabled> space{};
    for (char32_t c = 0; c < kTabled; ++c)
        space[c] = QChar::isSpace(c);
    return space;
}();

bool isSpace(QChar ch)
{
    return ch.unicode() < kTabled ? kSpace[ch.unicode()] : ch.isSpace();
}

} // namespace

QStringView trimmedName(QStringView name)
{
    const QChar *begin = name.begin();
    const QChar *end = name.end();
    while (begin < end && isSpace(*begin))
        ++begin;
    while (end > begin && isSpace(end[-1]))
        --end;
    return QStringView(begin, end);
}

namespace {

QStringView trimmed(QStringView name)
{
    return trimmedName(name);
}

} // namespace

QString foldedName(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

bool sameName(QStringView a, QStringView b)
{
    return sameTrimmedName(trimmed(a), trimmed(b));
}

bool sameTrimmedName(QStringView a, QStringView b)
{
    // Folding keeps each character of the basic plane there, one code unit
    // for one; a pair of surrogates is folded as QString folds it.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (a[i].isSurrogate() || b[i].isSurrogate())
            return foldedName(a) == foldedName(b);
        if (fold(a[i].unicode()) != fold(b[i].unicode()))
            return false;
    }
    return true;
}

std::size_t foldedNameHash(QStringView name)
{
    const QStringView trimmed = profile::trimmed(name);
    std::size_t hash = 0xcbf29ce484222325ULL;
    // Latin and Cyrillic letters, below any surrogate, straight from the table.
    qsizetype i = 0;
    for (const char16_t *units = trimmed.utf16(); i < trimmed.size() && units[i] < kTabled; ++i)
        hash = (hash ^ kFolded[units[i]]) * 0x100000001b3ULL;
    for (; i < trimmed.size(); ++i) {
        char32_t code = trimmed[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < trimmed.size() && trimmed[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), trimmed[++i].unicode());
        hash = (hash ^ fold(code)) * 0x100000001b3ULL;
    }
    return hash;
}

std::uint64_t trimmedNameBit(QStringView name)
{
    if (name.isEmpty())
        return 1;
    // Folding keeps a surrogate where it is but may change it: names with
    // one at either end share a bit of their own.
    if (name.front().isSurrogate() || name.back().isSurrogate())
        return std::uint64_t(1) << 63;
    const std::uint64_t mixed =
        (std::uint64_t(name.size()) << 42) ^ (std::uint64_t(fold(name.front().unicode())) << 21) ^ fold(name.back().unicode());
    return std::uint64_t(1) << ((mixed * 0x9E3779B97F4A7C15ULL) >> 58);
}

std::optional<QStringView> keyOfLine(QStringView key)
{
    return keyOfLine(key, trimmed(key));
}

std::optional<QStringView> keyOfLine(QStringView key, QStringView trimmedKey)
{
    if (!trimmedKey.isEmpty() && trimmedKey.front() == u';')
        return std::nullopt;
    const auto equals = std::find(key.begin(), key.end(), QChar(u'='));
    return key.left(equals - key.begin());
}

std::optional<QStringView> lineKey(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    return keyOfLine(line.left(equals));
}

QString replacedKey(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    return (equals < 0 ? line : line.left(equals)).trimmed().toString();
}

} // namespace platform::profile
