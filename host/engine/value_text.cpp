// Number and date texts as users type them.
#include "host/engine/value_text.h"

#include "platform/locale/user_locale.h"

#include <QLocale>
#include <QRegularExpression>

namespace host::engine {
namespace {

// Turns typed text into numbers and dates and writes dates back as text. parseDateText tries one
// form after another and the first valid date wins: the empty date, a two-digit year, a four-digit
// year, the user's short format, then the system locale's. A result of nullopt means unreadable
// text, whereas a null QDate inside the optional is the empty date, so callers have to tell the
// two apart.
bool isEmptyDateText(QStringView text)
{
    for (QChar ch : text)
        if (ch != u'0' && ch != u'.' && ch != u' ')
            return false;
    return true;
}

// d.M.yy with a two-digit year, which QDate would put in the 1900s.
std::optional<QDate> parseTwoDigitYear(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The captures run day, month, year: "5.3.04" gives 5 March 2004. An impossible day such as
    // 31.04.03 makes an invalid QDate, and the caller goes on to its next format.
    const QDate d(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QDate> parseFormat(const QString &text, const QString &format)
{
    const QDate d = QDate::fromString(text, format);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<platform::decimal::Decimal> parseNumberText(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return platform::decimal::Decimal(0);
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    QString normalized = trimmed;
    normalized.replace(u',', u'.');
    // The number gets digits on both sides of the point: "5," has become "5." and ends as "5",
    // while "-,5" has become "-.5" and ends as "-0.5".
    if (normalized.endsWith(u'.'))
        normalized.chop(1);
    if (normalized.startsWith(u'.') || normalized.startsWith(QStringLiteral("-.")) || normalized.startsWith(QStringLiteral("+.")))
        normalized.insert(normalized.indexOf(u'.'), u'0');
    return platform::decimal::Decimal::parse(normalized);
}

std::optional<QDate> parseDateText(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (isEmptyDateText(trimmed))
        return QDate();
    if (auto d = parseTwoDigitYear(trimmed))
        return d;
    if (auto d = parseFormat(trimmed, QStringLiteral("d.M.yyyy")))
        return d;
    // The user's short date as the tools' texts write it, with the century.
    if (auto d = parseFormat(trimmed, platform::locale::shortDateFormat()))
        return d;
    const QString localeFormat = QLocale::system().dateFormat(QLocale::ShortFormat);
    // With only two year letters in the format the year is read into the 1900s, so 1904 is moved
    // on to 2004.
    if (localeFormat.count(u'y') == 2) {
        const QDate d = QLocale::system().toDate(trimmed, localeFormat);
        if (d.isValid())
            return d.addYears(d.year() < 2000 ? 100 : 0);
    } else if (auto d = parseFormat(trimmed, localeFormat)) {
        return d;
    }
    return std::nullopt;
}

QString dateText(const QDate &date)
{
    return date.isNull() ? QStringLiteral("00.00.0000") : date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace host::engine
