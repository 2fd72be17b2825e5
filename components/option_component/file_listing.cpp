// Listing files by mask.
#include "components/option_component/file_listing.h"

#include "common/text/text.h"
#include "platform/shell/dos_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace components::option_component {

namespace {

// Where the directory part of `mask` ends (the index after it): after its
// last "/", or for a DOS-style mask after its last "\" or "/" or its
// drive's ":".
qsizetype directoryPartEnd(const QString &mask)
{
    if (!platform::shell::isDosPath(mask))
        return mask.lastIndexOf(u'/') + 1;
    return std::max({mask.lastIndexOf(u'\\'), mask.lastIndexOf(u'/'), qsizetype(1)}) + 1;
}

} // namespace

QStringList FindFiles(const QString &rawMask)
{
    const QString mask = common::Trim(rawMask);
    QStringList paths;
    if (mask.isEmpty())
        return paths;
    const qsizetype end = directoryPartEnd(mask);
    const QString directoryPart = mask.left(end);
    QString pattern = mask.mid(end);
    // The platform's "every file" mask also matches names without a point.
    if (pattern == u"*.*")
        pattern = QStringLiteral("*");
    if (pattern.isEmpty())
        return paths;
    const QDir directory(directoryPart.isEmpty() ? QStringLiteral(".") : platform::shell::mapDosPath(directoryPart));
    const QStringList names = directory.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names) {
        const QString path = directoryPart + name;
        if (QFileInfo(platform::shell::mapDosPath(path)).isFile())
            paths.append(path);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return paths;
}

} // namespace components::option_component
