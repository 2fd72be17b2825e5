// Whole-file writes: replace a regular file, write through a device.
#include "platform/file/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform::file {

std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    // QFileInfo follows links, so /dev/stdout counts as the pipe or terminal
    // it leads to.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || device.write(bytes) != bytes.size())
            return device.errorString();
        return std::nullopt;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace platform::file
