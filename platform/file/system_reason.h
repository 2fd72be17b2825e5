// The reason a file operation failed, in Russian as every text the suite
// shows: the usual causes by name, any other by the system's own text.
#pragma once

#include <QString>

namespace platform::file {

// `error` is the errno of the failed call; `systemText` is what to show for
// a cause without a name here (Qt's errorString()).
QString systemReason(int error, const QString &systemText);

} // namespace platform::file
