// Russian texts for the usual errno values of file operations.
#include "platform/file/system_reason.h"

#include <QJsonParseError>
#include <cerrno>

namespace platform::file {

// The file functions here set errno to 0 before they open anything, so a failure that leaves errno
// alone reaches the default branch and shows systemText, not the reason of some earlier call.
QString systemReason(int error, const QString &systemText)
{
    switch (error) {
    case ENOENT: return QStringLiteral("нет такого файла или папки");
    case EACCES:
    case EPERM: return QStringLiteral("нет права доступа");
    case EISDIR: return QStringLiteral("это папка");
    case ENOTDIR: return QStringLiteral("часть пути не является папкой");
    case ENOSPC: return QStringLiteral("на диске нет места");
    case EDQUOT: return QStringLiteral("исчерпана дисковая квота");
    case EROFS: return QStringLiteral("файловая система только для чтения");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    default: return systemText;
    }
}

QString jsonReason(const QJsonParseError &error)
{
    // Only the offset is used: different kinds of parse error at one position give the same text.
    return QStringLiteral("ошибка в тексте JSON на позиции %1").arg(error.offset);
}

} // namespace platform::file
