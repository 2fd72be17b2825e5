// Trimming, folding, reversing and field extraction.
#include "common/text/text.h"

#include <cstring>

namespace common {
namespace {

// Trims, folds, reverses and splits text, with the scanning for Trim, TrimChars and FieldAt done
// on views. TrimView, TrimCharsView and FieldView return a part of the caller's characters, which
// must outlive the view. The QString forms pass that view to partOf, which turns it back into a
// string by its offset.
bool isBlankOrControl(QChar ch)
{
    return ch.unicode() <= 32;
}

// Whether the set holds the character; sets are a few characters, searched
// without the setup of a general search.
bool inSet(QStringView set, QChar ch)
{
    if (set.size() == 1)
        return set.front() == ch;
    for (const QChar member : set) {
        if (member == ch)
            return true;
    }
    return false;
}

// The text's own part that `part` (a view into it) is.
QString partOf(const QString &text, QStringView part)
{
    // The offset is a pointer difference, so the part must point into this very text. Going
    // through mid lets a part that covers the whole text share its data instead of copying.
    return text.mid(part.data() - text.constData(), part.size());
}

} // namespace

QStringView TrimView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    // Stopping at begin keeps the length from going negative when the first loop has consumed a
    // text of blanks only.
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString Trim(const QString &text)
{
    return partOf(text, TrimView(text));
}

QString UpperLatin(const QString &text)
{
    // The copy shares its data until the loop asks for writable characters, so the caller's text
    // stays unchanged.
    QString result = text;
    for (QChar &ch : result) {
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    }
    return result;
}

QString ReverseText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // Here i counts the characters still to be taken, so the next one is at i - 1. A pair uses up
    // two: one step inside the branch and one in the loop header.
    for (qsizetype i = text.size(); i > 0; --i) {
        // A surrogate pair is one character and keeps its order.
        if (i > 1 && text[i - 1].isLowSurrogate() && text[i - 2].isHighSurrogate()) {
            result += text[i - 2];
            result += text[i - 1];
            --i;
        } else {
            result += text[i - 1];
        }
    }
    return result;
}

QString TrimCharsLeft(const QString &set, const QString &text)
{
    if (set.isEmpty() || text.isEmpty())
        return text;
    qsizetype begin = 0;
    while (begin < text.size() && set.contains(text[begin]))
        ++begin;
    return text.mid(begin);
}

QString TrimCharsRight(const QString &set, const QString &text)
{
    if (set.isEmpty() || text.isEmpty())
        return text;
    qsizetype end = text.size();
    while (end > 0 && set.contains(text[end - 1]))
        --end;
    return text.left(end);
}

QString TrimChars(const QString &set, const QString &text)
{
    return partOf(text, TrimCharsView(set, text));
}

QStringView TrimCharsView(QStringView set, QStringView text)
{
    if (set.isEmpty() || text.isEmpty())
        return text;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && inSet(set, text[begin]))
        ++begin;
    while (end > begin && inSet(set, text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QStringView FieldView(QStringView set, QStringView text, int n)
{
    if (n < 1)
        return {};
    // Without separators the text can't be divided, so field 1 is all of it, even when it is
    // empty.
    if (set.isEmpty())
        return n == 1 ? text : QStringView();
    int field = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // Skipping the whole run first is what keeps empty fields out. For "A==B" and n = 2, field
        // 1 ends at index 1, the skip moves to 3, and the view is one character from there.
        while (i < text.size() && inSet(set, text[i]))
            ++i;
        // Only separators were left, as after "A=", so they open no further field.
        if (i == text.size())
            break;
        const qsizetype begin = i;
        while (i < text.size() && !inSet(set, text[i]))
            ++i;
        if (++field == n)
            return text.mid(begin, i - begin);
    }
    return {};
}

bool StartsWithIgnoringCase(QStringView text, QStringView prefix)
{
    // Besides deciding the answer, this keeps the memory comparison and the loop below inside the
    // text.
    if (text.size() < prefix.size())
        return false;
    // Most texts compared spell the prefix as it is.
    if (std::memcmp(text.data(), prefix.data(), std::size_t(prefix.size()) * sizeof(QChar)) == 0)
        return true;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const QChar a = text[i];
        const QChar b = prefix[i];
        if (a == b)
            continue;
        // A surrogate pair folds as one character: Qt's own comparison.
        if (a.isSurrogate() || b.isSurrogate())
            return text.startsWith(prefix, Qt::CaseInsensitive);
        // Folding one character at a time is enough here, because surrogates have already gone to
        // Qt's comparison.
        if (a.toCaseFolded() != b.toCaseFolded())
            return false;
    }
    return true;
}

QString FieldAt(const QString &set, const QString &text, int n)
{
    // Returns the string itself, so an empty text with an empty set never reaches the null check
    // below.
    if (n == 1 && set.isEmpty())
        return text;
    const QStringView field = FieldView(set, text, n);
    // A null view has no position in the text, so partOf could not work out an offset for it.
    return field.isNull() ? QString() : partOf(text, field);
}

} // namespace common
