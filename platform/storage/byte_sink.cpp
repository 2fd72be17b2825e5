// The file sink of the compound-file writer, over QSaveFile.
#include "platform/storage/byte_sink.h"

#include "platform/storage/error.h"

namespace platform::storage {
namespace {

[[noreturn]] void throwWriteError(const QSaveFile &file)
{
    throw StorageError(QStringLiteral("Не удалось записать файл \"%1\": %2")
                           .arg(file.fileName(), file.errorString()));
}

} // namespace

SaveFileSink::SaveFileSink(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        throwWriteError(m_file);
}

void SaveFileSink::write(const QByteArray &bytes)
{
    if (m_file.write(bytes) != bytes.size())
        throwWriteError(m_file);
}

void SaveFileSink::commit()
{
    if (!m_file.commit())
        throwWriteError(m_file);
}

} // namespace platform::storage
