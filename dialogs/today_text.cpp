// Today's date text.
#include "dialogs/today_text.h"

#include "platform/locale/user_locale.h"

#include <QDate>

namespace dialogs {

QString TodayText()
{
    return platform::locale::shortDateText(QDate::currentDate());
}

} // namespace dialogs
