// The one place where the viewer writes a text file.
#include "md_storage_viewer/text_file.h"

#include "common/error.h"
#include "md_storage_viewer/stream_text.h"
#include "platform/file/whole_file.h"

#include <QIODevice>

namespace md_storage_viewer {

namespace {

// Saves lines or a stream's bytes through writeWholeFile, whose optional result carries the
// failure's text; ThrowIfFailed turns that into an exception naming the path, and an empty
// optional passes silently.
void ThrowIfFailed(const QString &path, const std::optional<QString> &failed)
{
    if (failed)
        throw common::Error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, *failed));
}

} // namespace

void SaveLines(const QString &path, const QStringList &lines)
{
    ThrowIfFailed(path, platform::file::writeWholeFile(path, LinesToFileBytes(lines)));
}

void SaveStreamText(const QString &path, const QByteArray &streamBytes)
{
    ThrowIfFailed(path, platform::file::writeWholeFile(path, [&streamBytes](QIODevice &device) {
        return WriteStreamText(streamBytes, [&device](const QByteArray &block) {
            // A short count or -1 from the device makes this false, which ends in WriteStreamText
            // reporting failure.
            return device.write(block) == block.size();
        });
    }));
}

} // namespace md_storage_viewer
