// The lower half of the reader: the header, the sector allocation tables and
// the sector chains of a compound file, every index checked against the file.
// Internal to platform/storage; compound_file.h is the public face.
#pragma once

#include "platform/storage/error.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform::storage::detail {

struct Header {
    quint16 majorVersion = 0;
    quint32 sectorSize = 0;
    quint32 fatSectorCount = 0;
    quint32 firstDirectorySector = 0;
    quint32 miniStreamCutoff = 0;
    quint32 firstMiniFatSector = 0;
    quint32 firstDifatSector = 0;
    std::array<quint32, 109> difat{};
};

// A span of the file that one read fetches.
struct FileSpan {
    qint64 offset = 0;
    qint64 length = 0;
    quint32 sector = 0;  // the sector the span begins in, for error texts
};

// A table of next-links (the FAT or the mini FAT) over a number of units
// (sectors or mini sectors), with a record of which chain owns each unit.
class ChainTable {
public:
    ChainTable(const QString &fileName, DamagedPart unit, quint64 unitCount);

    void setLinks(std::vector<quint32> links) { m_links = std::move(links); }
    quint64 unitCount() const { return m_unitCount; }

    // Starts a new chain owner; units claimed under it belong to one chain.
    quint32 newOwner() { return ++m_lastOwner; }

    // Claims one unit for `owner`; a unit claimed twice is damage: a cycle
    // when the same chain comes back to it, a shared unit otherwise.
    void claim(quint32 unit, quint32 owner);

    // The units of the chain from `first`. With `expected` set, the chain
    // must have at least that many units and only that many are followed.
    // `startPart`/`startNumber` name who holds `first`, for the error when
    // `first` itself is not a unit of the table.
    std::vector<quint32> walk(quint32 first, std::optional<quint64> expected, DamagedPart startPart,
                              quint64 startNumber);

    [[noreturn]] void damaged(DamagedPart part, quint64 number, const QString &defect) const;

private:
    void checkUnit(quint32 unit, DamagedPart holderPart, quint64 holderNumber) const;

    QString m_fileName;
    DamagedPart m_unit;
    quint64 m_unitCount;
    std::vector<quint32> m_links;
    std::vector<quint32> m_owner;  // 0: unclaimed
    quint32 m_lastOwner = 0;
};

class SectorFile {
public:
    // Reads and checks the header, the DIFAT and the FAT; throws StorageError
    // when the device fails and DamagedFileError for damage.
    SectorFile(std::unique_ptr<QIODevice> device, const QString &fileName);

    const QString &fileName() const { return m_fileName; }
    const Header &header() const { return m_header; }
    quint32 sectorSize() const { return m_header.sectorSize; }
    quint64 sectorCount() const { return m_fat.unitCount(); }
    ChainTable &fat() { return m_fat; }

    [[noreturn]] void damaged(DamagedPart part, quint64 number, const QString &defect) const;

    // The file offset of a sector; the caller has checked the number.
    qint64 sectorOffset(quint32 sector) const { return (qint64(sector) + 1) * m_header.sectorSize; }

    // The first `bytes` bytes of a chain of sectors.
    QByteArray readChain(const std::vector<quint32> &chain, quint64 bytes) const;

    // The spans in order, adjacent ones fetched by one read.
    QByteArray readSpans(const std::vector<FileSpan> &spans) const;

private:
    void readHeader();
    std::vector<quint32> fatSectorNumbers();
    void loadFat(const std::vector<quint32> &fatSectors);
    std::vector<quint32> readNumbers(quint32 sector) const;

    std::unique_ptr<QIODevice> m_device;
    QString m_fileName;
    qint64 m_fileSize = 0;
    Header m_header;
    ChainTable m_fat;
};

} // namespace platform::storage::detail
