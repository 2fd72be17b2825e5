// The one place where the viewer writes a text file.
#include "md_storage_viewer/text_file.h"

#include "common/error.h"
#include "md_storage_viewer/stream_text.h"
#include "platform/file/whole_file.h"

namespace md_storage_viewer {

void SaveLines(const QString &path, const QStringList &lines)
{
    if (const std::optional<QString> failed = platform::file::writeWholeFile(path, LinesToFileBytes(lines)))
        throw common::Error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, *failed));
}

} // namespace md_storage_viewer
