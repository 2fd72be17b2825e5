// Folding names one character at a time, as QString folds them, so that a
// hash needs no folded copy.
#include "platform/profile/profile_names.h"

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

// QStringView::trimmed, with the blanks of the table looked up.
QStringView trimmed(QStringView name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && isSpace(name[begin]))
        ++begin;
    while (end > begin && isSpace(name[end - 1]))
        --end;
    return name.mid(begin, end - begin);
}

} // namespace

QString foldedName(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

std::size_t foldedNameHash(QStringView name)
{
    const QStringView trimmed = profile::trimmed(name);
    std::size_t hash = 0xcbf29ce484222325ULL;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        char32_t code = trimmed[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < trimmed.size() && trimmed[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(char16_t(code), trimmed[++i].unicode());
        hash = (hash ^ fold(code)) * 0x100000001b3ULL;
    }
    return hash;
}

std::optional<QStringView> keyOfLine(QStringView key)
{
    if (trimmed(key).startsWith(u';'))
        return std::nullopt;
    const qsizetype equals = key.indexOf(u'=');
    return equals < 0 ? key : key.left(equals);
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
