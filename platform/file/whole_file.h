// Writing a whole file: a regular file (or a new one) is replaced only when
// all of its bytes are written, so a failure leaves the old file as it was;
// a device or pipe under the name (/dev/stdout, a terminal) is written into
// as it is, never replaced by a regular file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::file {

// Nothing on success; otherwise the system's reason.
std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes);

} // namespace platform::file
