// The user's locale as a desktop formats dates and times: the system
// locale's short date format and its long time format. A desktop's long time
// format names hours, minutes and seconds only, while Qt's locale data add
// the time zone ("HH:mm:ss t" in Russian); the zone is left out here.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace platform::locale {

// QLocale::system()'s short date format, such as "dd.MM.yyyy", with a year
// of four digits (withFourDigitYear).
QString shortDateFormat();
// QLocale::system()'s long time format without its zone, such as "HH:mm:ss".
QString longTimeFormat();

// The date and the time in those formats.
QString shortDateText(const QDate &date);
QString longTimeText(const QTime &time);

// A Qt time format without its time-zone field: the run of unquoted 't', a
// bracket pair that holds only it, and the blanks that part it from the
// rest. Quoted text is kept as it is.
QString withoutTimeZone(const QString &timeFormat);

// A Qt date format whose two-digit year field ("yy") is widened to four
// digits, as a desktop's short date formats write the century: Qt's data
// give some locales "M/d/yy", whose texts would not read back as the same
// date. Quoted text is kept as it is.
QString withFourDigitYear(const QString &dateFormat);

} // namespace platform::locale
