// Writing a whole file: a regular file (or a new one) is replaced only when
// all of its bytes are written, so a failure leaves the old file as it was;
// a device or pipe under the name (/dev/stdout, a terminal) is written into
// as it is, never replaced by a regular file.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace platform::file {

// Nothing on success; otherwise the system's reason.
std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes);

// The same for content made piece by piece, so that it never has to be held
// whole: `write` writes it into the device and returns false when a write
// failed.
std::optional<QString> writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace platform::file
