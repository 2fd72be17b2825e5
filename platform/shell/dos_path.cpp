// The drive map: environment, then settings file, then the bases folder.
#include "platform/shell/dos_path.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace platform::shell {
namespace {

const char kDrivesVariable[] = "OSTREL_DRIVES";

QChar upperLetter(QChar letter)
{
    // Only a to z change, by the fixed distance between the cases in ASCII: 'e' (101) becomes 'E'
    // (69). Letters of other alphabets stay as they are and so never match a drive.
    return letter >= QLatin1Char('a') && letter <= QLatin1Char('z') ? QChar(letter.unicode() - 32) : letter;
}

bool isAsciiLetter(QChar ch)
{
    const QChar upper = upperLetter(ch);
    return upper >= QLatin1Char('A') && upper <= QLatin1Char('Z');
}

// The folder of the entry for `letter` (or of "*") among "X=/folder" entries.
std::optional<QString> lookUp(const QStringList &entries, QChar letter)
{
    // The first "*" is held back until all entries are read, so a named letter wins wherever it
    // stands: "*=/a;C=/b" gives /b for C.
    std::optional<QString> everyDrive;
    for (const QString &raw : entries) {
        const QString entry = raw.trimmed();
        // The first "=" divides the entry, so a folder's name may itself contain one.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (entry.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        const QString name = entry.left(equals).trimmed();
        const QString folder = entry.mid(equals + 1).trimmed();
        if (name.size() != 1 || !QDir::isAbsolutePath(folder))
            continue;
        // `letter` has to be upper case already; driveRoot() sees to that.
        if (upperLetter(name[0]) == letter)
            return QDir::cleanPath(folder);
        if (name[0] == QLatin1Char('*') && !everyDrive)
            everyDrive = QDir::cleanPath(folder);
    }
    return everyDrive;
}

QStringList settingsFileEntries()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile file(config + QStringLiteral("/ostrel/drives.conf"));
    // A file that is missing or can't be opened counts as having no entries, and the search goes
    // on to the bases folder.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

QString basesFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = data + QStringLiteral("/ostrel/bases");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

bool isDosPath(const QString &path)
{
    // The size is checked first because both characters are then read by index.
    return path.size() >= 2 && isAsciiLetter(path[0]) && path[1] == QLatin1Char(':');
}

QString driveRoot(QChar letter)
{
    const QChar drive = upperLetter(letter);
    const QStringList fromEnvironment =
        qEnvironmentVariable(kDrivesVariable).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Each source is searched to its end before the next, so a "*" here beats a letter named in
    // the settings file.
    if (const std::optional<QString> root = lookUp(fromEnvironment, drive))
        return *root;
    // The file is read anew on each call that gets this far, so an edit counts from the next
    // mapping.
    if (const std::optional<QString> root = lookUp(settingsFileEntries(), drive))
        return *root;
    return basesFolder();
}

QString mapDosPath(const QString &path)
{
    if (!isDosPath(path))
        return path;
    QString rest = path.mid(2);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString root = driveRoot(path[0]);
    // For "E:\a\" the rest is "/a/"; cleanPath() removes the doubled slash at the join and the one
    // at the end. A bare "E:" is the root itself.
    return rest.isEmpty() ? root : QDir::cleanPath(root + QLatin1Char('/') + rest);
}

} // namespace platform::shell
