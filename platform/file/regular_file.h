// Opening a file for reading only when it is a regular file. A device, a
// pipe, a socket or a folder under a file's name is refused before it is
// opened: reading /dev/zero never ends and fills memory, and opening a pipe
// waits for a writer that may never come.
#pragma once

#include <QFile>
#include <QString>
#include <optional>

namespace platform::file {

// The reason given when the name is not a regular file.
extern const QString kNotARegularFile;

// Opens `file` read-only when its name, links followed, is a regular file.
// Nothing on success; otherwise the reason: kNotARegularFile, or the
// system's reason why the open failed (a missing file, no read right).
std::optional<QString> openForReading(QFile &file);

} // namespace platform::file
