// Whole-file writes: replace a regular file, write through a device.
#include "platform/file/whole_file.h"

#include "platform/file/system_reason.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace platform::file {

std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    return writeWholeFile(path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

std::optional<QString> writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    // QFileInfo follows links, so /dev/stdout counts as the pipe or terminal
    // it leads to.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        errno = 0;
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !write(device))
            return systemReason(errno, device.errorString());
        return std::nullopt;
    }
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        return systemReason(errno, file.errorString());
    return std::nullopt;
}

} // namespace platform::file
