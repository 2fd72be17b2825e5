// Test fixtures of the compound-file service: sample contents, a byte
// patcher over files our writer made, and one small damaged file per
// defence of the reader with the error it must give.
#pragma once

#include "platform/storage/error.h"
#include "platform/storage/storage_content.h"
#include "platform/storage/writer.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <ostream>
#include <vector>

namespace storage_test {

// Bytes that differ from stream to stream and from offset to offset.
QByteArray patternBytes(qsizetype size, int seed);

struct ContentCase {
    const char *name;
    platform::storage::FormatVersion version;
    std::function<void(platform::storage::StorageContent &)> build;
};

void PrintTo(const ContentCase &c, std::ostream *out);

const std::vector<ContentCase> &sampleContents();

// Edits a file that our writer made; entries are found by name.
class FilePatch {
public:
    explicit FilePatch(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    const QByteArray &bytes() const { return m_bytes; }
    quint32 sectorSize() const;
    qint64 sectorOffset(quint32 sector) const { return (qint64(sector) + 1) * sectorSize(); }
    quint32 entryId(const QString &name) const;

    quint32 u32(qint64 at) const;
    void setU8(qint64 at, quint8 value) { m_bytes[at] = char(value); }
    void setU16(qint64 at, quint16 value);
    void setU32(qint64 at, quint32 value);
    void setU64(qint64 at, quint64 value);

    qint64 entryOffset(const QString &name) const;
    qint64 entryOffset(quint32 id) const;
    quint32 entryStart(const QString &name) const;
    quint32 fat(quint32 sector) const { return u32(fatOffset(sector)); }
    void setFat(quint32 sector, quint32 next) { setU32(fatOffset(sector), next); }
    // A link in the first sector of the mini FAT.
    void setMiniFat(quint32 miniSector, quint32 next);
    void setName(qint64 entryAt, const QString &name);
    void truncate(qint64 size) { m_bytes.truncate(size); }

private:
    qint64 fatOffset(quint32 sector) const;

    QByteArray m_bytes;
};

struct DamagedFixture {
    const char *name;
    QByteArray bytes;
    platform::storage::DamagedPart part;
    quint64 number;
    QString place;  // the error's text after the file name: "сектор 5: ..."
};

void PrintTo(const DamagedFixture &fixture, std::ostream *out);

std::vector<DamagedFixture> damagedFixtures();

} // namespace storage_test
