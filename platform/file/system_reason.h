// The reason a file operation failed, in Russian as every text the suite
// shows: the usual causes by name, any other by the system's own text.
#pragma once

#include <QString>

struct QJsonParseError;

namespace platform::file {

// `error` is the errno of the failed call; `systemText` is what to show for
// a cause without a name here (Qt's errorString()).
QString systemReason(int error, const QString &systemText);

// Why a file's text is not the JSON it should be, at the byte where the
// parser stopped (Qt's own texts for this are English).
QString jsonReason(const QJsonParseError &error);

} // namespace platform::file
