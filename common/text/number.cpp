// Integer reading with a fallback and fixed-notation number text.
#include "common/text/number.h"

#include "common/error.h"
#include "common/text/text.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace common {
namespace {

// The digit is read as hexadecimal first and then held against the base: "b" is 11, valid in base
// 16 but -1 in base 10. Any other character gives -1 as well.
int digitValue(QChar ch, int base)
{
    const char16_t c = ch.unicode();
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// Only zeros and the decimal point, as a rounded zero is written.
bool isZeroDigits(QStringView digits)
{
    // Requiring a leading zero keeps an empty text from passing the loop below as a zero.
    if (digits.isEmpty() || digits.front() != u'0')
        return false;
    for (QChar ch : digits) {
        if (ch != u'0' && ch != u'.')
            return false;
    }
    return true;
}

std::optional<int> textToInt(const QString &text)
{
    const QString t = Trim(text);
    qsizetype i = 0;
    bool negative = false;
    // The index moves past either sign, but only "-" sets the flag.
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        negative = t[i++] == QLatin1Char('-');
    int base = 10;
    if (i < t.size() && t[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == QLatin1Char('0')
               && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the sign or prefix: "", "-", "$" and "0x" end here. A lone "0" does
    // not, as it is no prefix without the "x".
    if (i == t.size())
        return std::nullopt;
    // One past the largest magnitude, so that the negative bound fits.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<int>::max()) + 1;
    // The bound is checked after each digit, so the product never exceeds about 16 times the limit
    // and 64 bits hold a text of any length.
    std::int64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const int digit = digitValue(t[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The loop lets 2147483648 through for the sake of -2147483648; without the minus it is
    // refused here, and so is "$80000000".
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

int TextToIntDef(const QString &text, int fallback)
{
    return textToInt(text).value_or(fallback);
}

int TextToInt(const QString &text)
{
    const std::optional<int> value = textToInt(text);
    // The message quotes the text as it was passed, with its blanks, not the trimmed form that was
    // read.
    if (!value)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return *value;
}

QString FloatToFixedText(int decimals, double number)
{
    // A negative count of decimals is taken as 0.
    QString text = QString::number(number, 'f', decimals < 0 ? 0 : decimals);
    // A value that rounds to zero shows no sign: -0.001 with 2 decimals is "0.00".
    if (text.startsWith(QLatin1Char('-')) && isZeroDigits(QStringView(text).mid(1)))
        text.remove(0, 1);
    return text;
}

} // namespace common
