// The program's folder, unique names and the drive test.
#include "common/text/files.h"

#include "common/text/text.h"
#include "platform/shell/dos_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace common {
namespace {

QString g_programFolder;

bool existsOrIsLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The folder that would hold the path, or nothing when some part of the way
// there exists and is not a folder.
std::optional<QString> holdingFolder(const QString &path)
{
    const QString absolute = QDir::current().absoluteFilePath(path);
    QString folder = path.endsWith(QLatin1Char('/')) ? QDir::cleanPath(absolute)
                                                      : QFileInfo(absolute).absolutePath();
    for (;;) {
        const QFileInfo info(folder);
        if (info.isDir())
            return folder;
        if (existsOrIsLink(folder))
            return std::nullopt;
        const QString parent = info.absolutePath();
        if (parent == folder)
            return std::nullopt;
        folder = parent;
    }
}

} // namespace

QString ProgramFilePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ProgramFolder()
{
    if (g_programFolder.isEmpty())
        SetProgramFolder(QFileInfo(ProgramFilePath()).absolutePath());
    return g_programFolder;
}

void SetProgramFolder(const QString &folder)
{
    g_programFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString UniqueFileName(const QString &name)
{
    if (!existsOrIsLink(name))
        return name;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype extensionAt = dot > slash ? dot : name.size();
    const QString stem = name.left(extensionAt);
    const QString extension = name.mid(extensionAt);
    for (int number = 1; number < 999999; ++number) {
        const QString candidate = stem + QLatin1Char('-') + QString::number(number) + extension;
        if (!existsOrIsLink(candidate))
            return candidate;
    }
    return name;
}

bool IsDriveWritable(const QString &path)
{
    const QString trimmed = Trim(path);
    if (trimmed.isEmpty())
        return false;
    QString mapped = platform::shell::mapDosPath(trimmed);
    // "C:" and "C:\" name the drive's root folder itself, which the map
    // gives without a trailing separator.
    if (platform::shell::isDosPath(trimmed)
        && (trimmed.size() == 2 || trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/'))))
        mapped += QLatin1Char('/');
    const std::optional<QString> folder = holdingFolder(mapped);
    if (!folder)
        return false;
    // Creating exclusively fails rather than open a file that appeared
    // meanwhile, so only a file this test made is ever deleted. A name that
    // another program took between the choice and the creation (one testing
    // the same folder at the same moment) is no answer: the next free name is
    // tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray probe = QFile::encodeName(UniqueFileName(*folder + QStringLiteral("/~!789.~~~")));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace common
