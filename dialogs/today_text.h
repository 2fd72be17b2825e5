// Today's date as the editors pass it to the host and offer it to the user:
// the current date in the user's short date format, taken afresh at each use.
#pragma once

#include <QString>

namespace dialogs {

QString TodayText();

} // namespace dialogs
