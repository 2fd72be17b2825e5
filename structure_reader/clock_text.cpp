// The current moment in the user's locale.
#include "structure_reader/clock_text.h"

#include "platform/locale/user_locale.h"

#include <QDateTime>

namespace structure_reader {

QString NowText()
{
    const QDateTime now = QDateTime::currentDateTime();
    return platform::locale::shortDateText(now.date()) + u' ' + platform::locale::longTimeText(now.time());
}

} // namespace structure_reader
