// The regular-file test before a read.
#include "platform/file/regular_file.h"

#include "platform/file/system_reason.h"

#include <QFileInfo>
#include <cerrno>

namespace platform::file {

const QString kNotARegularFile = QStringLiteral("это не обычный файл (устройство, канал или папка)");

std::optional<QString> openForReading(QFile &file)
{
    // QFileInfo follows links: a link to a regular file is read, a link to
    // a device is refused. A name that does not exist goes on to the open,
    // whose error tells so.
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        return kNotARegularFile;
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return systemReason(errno, file.errorString());
    return std::nullopt;
}

} // namespace platform::file
