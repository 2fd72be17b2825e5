// Where the compound-file writer puts its bytes: one small interface, so a
// test can make any single write fail and check what is left behind.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace platform::storage {

class ByteSink {
public:
    virtual ~ByteSink() = default;

    // Appends the bytes; throws StorageError when they cannot be written.
    virtual void write(const QByteArray &bytes) = 0;
};

// Collects the bytes in memory.
class BufferSink : public ByteSink {
public:
    void write(const QByteArray &bytes) override { m_bytes += bytes; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Writes into a temporary file beside the target; commit() puts it in the
// target's place. Destroyed without commit(), it leaves the target as it was.
class SaveFileSink : public ByteSink {
public:
    explicit SaveFileSink(const QString &path);  // throws StorageError

    void write(const QByteArray &bytes) override;
    void commit();  // throws StorageError

private:
    QSaveFile m_file;
};

} // namespace platform::storage
