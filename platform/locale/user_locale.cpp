// Date and time formats of the system locale, the time without its zone.
#include "platform/locale/user_locale.h"

#include <QLocale>

namespace platform::locale {
namespace {

bool isOpeningBracket(QChar c) { return c == u'(' || c == u'['; }
bool isClosingBracket(QChar c) { return c == u')' || c == u']'; }

// The end of the quoted text that starts at `start` (a quote); two quotes in
// a row stand for one inside it. An unclosed quote runs to the end.
qsizetype quotedEnd(const QString &format, qsizetype start)
{
    qsizetype i = start + 1;
    while (i < format.size()) {
        if (format[i] != u'\'')
            ++i;
        else if (i + 1 < format.size() && format[i + 1] == u'\'')
            i += 2;
        else
            return i + 1;
    }
    return i;
}

} // namespace

QString withoutTimeZone(const QString &timeFormat)
{
    const qsizetype size = timeFormat.size();
    QString result;
    qsizetype i = 0;
    while (i < size) {
        if (timeFormat[i] == u'\'') {
            const qsizetype end = quotedEnd(timeFormat, i);
            result += QStringView(timeFormat).sliced(i, end - i);
            i = end;
            continue;
        }
        if (timeFormat[i] != u't') {
            result += timeFormat[i++];
            continue;
        }
        qsizetype end = i;
        while (end < size && timeFormat[end] == u't')
            ++end;
        if (!result.isEmpty() && isOpeningBracket(result.back()) && end < size
            && isClosingBracket(timeFormat[end])) {
            result.chop(1);
            ++end;
        }
        // The blanks before the zone go with it; a zone in front takes the
        // blanks after it instead.
        const qsizetype before = result.size();
        while (!result.isEmpty() && result.back().isSpace())
            result.chop(1);
        if (result.size() == before) {
            while (end < size && timeFormat[end].isSpace())
                ++end;
        }
        i = end;
    }
    return result;
}

QString withFourDigitYear(const QString &dateFormat)
{
    const qsizetype size = dateFormat.size();
    QString result;
    qsizetype i = 0;
    while (i < size) {
        if (dateFormat[i] == u'\'') {
            const qsizetype end = quotedEnd(dateFormat, i);
            result += QStringView(dateFormat).sliced(i, end - i);
            i = end;
            continue;
        }
        qsizetype end = i;
        while (end < size && dateFormat[end] == u'y')
            ++end;
        if (end - i == 2) {
            result += QStringLiteral("yyyy");
            i = end;
        } else if (end > i) {
            result += QStringView(dateFormat).sliced(i, end - i);
            i = end;
        } else {
            result += dateFormat[i++];
        }
    }
    return result;
}

QString shortDateFormat()
{
    return withFourDigitYear(QLocale::system().dateFormat(QLocale::ShortFormat));
}

QString longTimeFormat()
{
    return withoutTimeZone(QLocale::system().timeFormat(QLocale::LongFormat));
}

QString shortDateText(const QDate &date)
{
    return QLocale::system().toString(date, shortDateFormat());
}

QString longTimeText(const QTime &time)
{
    return QLocale::system().toString(time, longTimeFormat());
}

} // namespace platform::locale
