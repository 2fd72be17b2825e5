// Saving the list.
#include "components/list_component/list_file.h"

#include "common/error.h"
#include "platform/codepage/codepage.h"
#include "platform/file/whole_file.h"

namespace components::list_component {

// Gathers the whole text in memory and hands it to the writer in one call, so an empty list asks
// for an empty file; a failure text from the writer becomes the thrown error.
void SaveLines(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += platform::codepage::toCp1251(line) + "\r\n";
    if (const std::optional<QString> failed = platform::file::writeWholeFile(path, bytes))
        throw common::Error(QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, *failed));
}

} // namespace components::list_component
