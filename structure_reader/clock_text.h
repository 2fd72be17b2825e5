// Dates and times as this program shows and writes them: the user's short
// date format and long time format, a blank between them.
#pragma once

#include <QDateTime>
#include <QString>

namespace structure_reader {

QString DateText(const QDate &date);
QString TimeText(const QTime &time);
// DateText and TimeText joined by a blank.
QString DateTimeText(const QDateTime &moment);
QString NowText();

} // namespace structure_reader
