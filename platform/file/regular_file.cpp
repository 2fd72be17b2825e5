// The regular-file test before a read.
#include "platform/file/regular_file.h"

#include <QFileInfo>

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
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return std::nullopt;
}

} // namespace platform::file
