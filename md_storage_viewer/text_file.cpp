// The one place where the viewer writes a text file.
#include "md_storage_viewer/text_file.h"

#include "common/error.h"
#include "md_storage_viewer/stream_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace md_storage_viewer {
namespace {

[[noreturn]] void throwWriteError(const QString &path, const QString &reason)
{
    throw common::Error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason));
}

} // namespace

void SaveLines(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = LinesToFileBytes(lines);
    // QFileInfo follows links, so /dev/stdout counts as the pipe or terminal it leads to.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || device.write(bytes) != bytes.size())
            throwWriteError(path, device.errorString());
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throwWriteError(path, file.errorString());
}

} // namespace md_storage_viewer
