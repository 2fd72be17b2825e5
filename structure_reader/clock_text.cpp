// Date and time texts in the system locale.
#include "structure_reader/clock_text.h"

#include <QLocale>

namespace structure_reader {

QString DateText(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString TimeText(const QTime &time)
{
    return QLocale::system().toString(time, QLocale::LongFormat);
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
