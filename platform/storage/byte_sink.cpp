// The file sink of the compound-file writer, over QSaveFile.
#include "platform/storage/byte_sink.h"

#include "platform/file/system_reason.h"
#include "platform/storage/error.h"

#include <cerrno>

namespace platform::storage {
namespace {

// Called right after the failed call, whose errno tells the reason.
[[noreturn]] void throwWriteError(const QSaveFile &file)
{
    throw StorageError(QStringLiteral("Не удалось записать файл \"%1\": %2")
                           .arg(file.fileName(), platform::file::systemReason(errno, file.errorString())));
}

} // namespace

SaveFileSink::SaveFileSink(const QString &path) : m_file(path)
{
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly))
        throwWriteError(m_file);
}

void SaveFileSink::write(const QByteArray &bytes)
{
    errno = 0;
    if (m_file.write(bytes) != bytes.size())
        throwWriteError(m_file);
}

void SaveFileSink::commit()
{
    errno = 0;
    if (!m_file.commit())
        throwWriteError(m_file);
}

} // namespace platform::storage
