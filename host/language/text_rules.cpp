// Trimming and the text forms of dates and numbers.
#include "host/language/text_rules.h"

#include <QStringList>

namespace host::language {

using platform::decimal::Decimal;

bool isBlank(QChar ch)
{
    // Control characters count as blank, but the no-break space (code 160) does not, unlike with
    // QChar::isSpace.
    return ch.unicode() <= 32;
}

QString trimmedLeft(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    return text.mid(start);
}

QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end);
}

QString trimmed(const QString &text)
{
    // A text of blanks alone is already empty after the first step, and the second leaves it so.
    return trimmedLeft(trimmedRight(text));
}

std::optional<QDate> parseDate(const QString &text)
{
    // This returns an optional that holds a null date, which callers must tell apart from nullopt.
    if (trimmed(text).isEmpty())
        return QDate();
    const QStringList parts = trimmed(text).split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    // A blank part keeps its 0.
    int values[3] = {0, 0, 0};
    bool allEmpty = true;
    for (int i = 0; i < 3; ++i) {
        const QString part = trimmed(parts[i]);
        if (part.isEmpty())
            continue;
        allEmpty = false;
        for (QChar ch : part)
            if (ch < u'0' || ch > u'9')
                return std::nullopt;
        // The limit of two or four digits also keeps toInt within range.
        if (part.size() > (i == 2 ? 4 : 2))
            return std::nullopt;
        values[i] = part.toInt();
    }
    // A partly blank date goes on: "01..2026" has month 0 and fails the calendar check below.
    if (allEmpty || (values[0] == 0 && values[1] == 0 && values[2] == 0))
        return QDate();
    // The count of digits decides, not the value: "26" is 2026, but "0026" is the year 26. One or
    // three digits are refused.
    const QString yearText = trimmed(parts[2]);
    if (yearText.size() != 2 && yearText.size() != 4)
        return std::nullopt;
    const int year = yearText.size() == 2 ? 2000 + values[2] : values[2];
    const QDate date(year, values[1], values[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatDate(const QDate &date)
{
    // The blank form is as wide as a full date, and parseDate reads it back as the empty date.
    if (!date.isValid())
        return QStringLiteral("  .  .    ");
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

std::optional<Decimal> parseNumber(const QString &text)
{
    QString plain = trimmed(text);
    plain.replace(u',', u'.');
    // The exponent form is refused here, so "1e5" is not a number.
    if (plain.isEmpty() || plain.contains(u'e', Qt::CaseInsensitive))
        return std::nullopt;
    return Decimal::parse(plain);
}

Decimal leadingNumber(const QString &text)
{
    const QString plain = trimmedLeft(text);
    qsizetype end = 0;
    if (end < plain.size() && (plain[end] == u'-' || plain[end] == u'+'))
        ++end;
    // Kept to notice a text without digits after the sign: "-" and ".5" both give 0.
    const qsizetype digitsStart = end;
    while (end < plain.size() && plain[end] >= u'0' && plain[end] <= u'9')
        ++end;
    // The separator belongs to the number only when a digit follows: "12.abc" gives 12, and "12,5
    // кг" gives 12.5.
    if (end < plain.size() && (plain[end] == u'.' || plain[end] == u',')) {
        qsizetype fraction = end + 1;
        while (fraction < plain.size() && plain[fraction] >= u'0' && plain[fraction] <= u'9')
            ++fraction;
        if (fraction > end + 1)
            end = fraction;
    }
    if (end == digitsStart)
        return Decimal();
    // If parseNumber refuses the digits found, the result is 0 and not an error.
    return parseNumber(plain.left(end)).value_or(Decimal());
}

QString formatNumber(const Decimal &number)
{
    return number.toString(u'.');
}

} // namespace host::language
