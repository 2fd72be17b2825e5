// Date and time texts in the system locale.
#include "structure_reader/clock_text.h"

#include <QLocale>
#include <QRegularExpression>

namespace structure_reader {
namespace {

// The locale's long time format without its time-zone field ("HH:mm:ss t"
// in Qt's Russian locale): the user's long time format of the desktop names
// hours, minutes and seconds only, and the readers of the structure text and
// the INI description expect no zone after the time.
QString LongTimeFormat()
{
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    return QLocale::system().timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
}

} // namespace

QString DateText(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString TimeText(const QTime &time)
{
    return QLocale::system().toString(time, LongTimeFormat());
}

QString DateTimeText(const QDateTime &moment)
{
    return DateText(moment.date()) + u' ' + TimeText(moment.time());
}

QString NowText()
{
    return DateTimeText(QDateTime::currentDateTime());
}

} // namespace structure_reader
