// Listing files by mask.
#include "components/option_component/file_listing.h"

#include "common/text/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace components::option_component {

QStringList FindFiles(const QString &rawMask)
{
    const QString mask = common::Trim(rawMask);
    QStringList paths;
    if (mask.isEmpty())
        return paths;
    const qsizetype slash = mask.lastIndexOf(u'/');
    const QString directoryPart = mask.left(slash + 1);
    QString pattern = mask.mid(slash + 1);
    // The platform's "every file" mask also matches names without a point.
    if (pattern == u"*.*")
        pattern = QStringLiteral("*");
    if (pattern.isEmpty())
        return paths;
    const QDir directory(directoryPart.isEmpty() ? QStringLiteral(".") : directoryPart);
    const QStringList names = directory.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names) {
        const QString path = directoryPart + name;
        if (QFileInfo(path).isFile())
            paths.append(path);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return paths;
}

} // namespace components::option_component
