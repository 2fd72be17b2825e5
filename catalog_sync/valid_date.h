// The test whether a periodic value's date text names a real day, which
// decides which values the transfer copies and which target values it
// removes.
#pragma once

#include "common/host/host_value.h"

#include <QString>

namespace catalog_sync {

// A text of day, month and year separated by characters of "-/ \.,ю"
// (those at both ends stripped, at least 7 characters left): day 1 to 31,
// month 1 to 12, a year below 100 taken as 2000 plus the year, at least
// 1583, February and the 30-day months checked by the Gregorian rule.
bool IsValidDateText(const QString &text);

// A periodic value's date as the host writes dates, day, month and year
// ("dd.MM.yyyy"), whatever the user's date format; another value by its
// text. Trimmed.
QString HostDateText(const common::HostValue &value);

} // namespace catalog_sync
