// Lays out and writes a compound file. The file is written front to back in
// this sector order: FAT, DIFAT, directory, mini FAT, mini stream, then the
// large streams one after another; every chain is a run of consecutive
// sectors. Siblings form a balanced red-black tree in the format's order.
#include "platform/storage/writer.h"

#include "platform/storage/error.h"
#include "platform/storage/format.h"

#include <QtEndian>
#include <algorithm>

namespace platform::storage {
namespace {

using namespace format;

// The type of the value fixes how many bytes are written, so callers cast where a constant or a
// sum has another width. There is no bounds check: the buffer must already reach past the field.
void putU16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void putU32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void putU64(QByteArray &bytes, qsizetype at, quint64 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Division rounded up: 5000 bytes in units of 512 give 5511 / 512 = 10, and 0 bytes give 0. The
// unit must not be 0.
quint64 sectorsFor(quint64 bytes, quint64 unit)
{
    return (bytes + unit - 1) / unit;
}

// One directory entry before it is turned into bytes. The links are indexes into the builder's
// vector, which are also the ids stored in the file. DirectoryBuilder fills in names, links and
// sizes; FileLayout later sets the start sectors and the root's size.
struct FlatEntry {
    QString name;
    quint8 type = kObjectStorage;
    quint8 colour = kColourBlack;
    quint32 left = kNoEntry;
    quint32 right = kNoEntry;
    quint32 child = kNoEntry;
    // Points into the caller's content and does not own it, so the content must stay alive and
    // unchanged until the last write.
    const QByteArray *data = nullptr;
    // Decides how start is read: as a mini sector number when true, as a regular sector number
    // otherwise.
    bool inMiniStream = false;
    // Streams without data keep this value, since no sectors are given to them.
    quint32 start = kEndOfChain;
    quint64 size = 0;
};

// Turns the content into directory entries: entry 0 is the root, each
// storage's children hang from it as a sibling tree.
class DirectoryBuilder {
public:
    explicit DirectoryBuilder(const StorageContent &root)
    {
        FlatEntry rootEntry;
        rootEntry.name = QStringLiteral("Root Entry");
        rootEntry.type = kObjectRoot;
        m_entries.push_back(rootEntry);
        addChildren(0, root);
    }

    // Not const, because FileLayout writes start sectors into the entries.
    std::vector<FlatEntry> &entries() { return m_entries; }

private:
    // The children get consecutive ids in their order of addition; only the
    // sibling links follow the format's name order.
    void addChildren(quint32 parent, const StorageContent &content)
    {
        const auto &children = content.children();
        if (children.empty())
            return;
        // Child i gets the id first + i. This holds because the loop below adds all siblings
        // before any of their own children.
        const quint32 first = quint32(m_entries.size());
        std::vector<quint32> sorted;
        for (const StorageContent::Child &child : children) {
            FlatEntry entry;
            entry.name = child.name;
            if (!child.storage) {
                entry.type = kObjectStream;
                entry.data = &child.data;
                entry.size = quint64(child.data.size());
            }
            sorted.push_back(quint32(m_entries.size()));
            m_entries.push_back(entry);
        }
        // Ids are sorted, not entries, so entries keep their places and links to them stay valid.
        std::sort(sorted.begin(), sorted.end(), [this](quint32 a, quint32 b) {
            return precedesInSiblingOrder(m_entries[a].name, m_entries[b].name);
        });
        // The level of the lowest entries, counting the top as 0: 7 entries give 2, and 8 entries
        // give 3.
        int deepest = 0;
        while ((size_t(2) << deepest) <= sorted.size())
            ++deepest;
        m_entries[parent].child = linkSiblings(sorted, 0, sorted.size(), 0, deepest);
        // The recursion comes after the whole sibling group is stored. It appends to the vector
        // and may move it, which is why the parent is passed as an index and not as a reference.
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i].storage)
                addChildren(first + quint32(i), *children[i].storage);
        }
    }

    // A tree built from the middle of each range has all its empty links on
    // its two lowest levels; painting the lowest level red (when the tree
    // has more than one level) gives every path the same number of black
    // entries.
    quint32 linkSiblings(const std::vector<quint32> &sorted, size_t begin, size_t end, int depth,
                         int deepest)
    {
        if (begin == end)
            return kNoEntry;
        // With an even number of entries the later middle is taken: of two, the second becomes the
        // top and the first its left child. The range is half open, so begin == end is an empty
        // link.
        const size_t middle = begin + (end - begin) / 2;
        const quint32 id = sorted[middle];
        // A single entry is its own lowest level and must stay black, as it is the top of the
        // tree.
        m_entries[id].colour = (depth == deepest && deepest > 0) ? kColourRed : kColourBlack;
        m_entries[id].left = linkSiblings(sorted, begin, middle, depth + 1, deepest);
        m_entries[id].right = linkSiblings(sorted, middle + 1, end, depth + 1, deepest);
        return id;
    }

    std::vector<FlatEntry> m_entries;
};

// Sizes that follow from the format version. Version 3 has 512-byte sectors with 128 ids or 4
// entries in each; version 4 has 4096-byte sectors with 1024 ids or 32 entries.
struct Geometry {
    explicit Geometry(FormatVersion version)
        : version(version),
          shift(version == FormatVersion::V3 ? kVersion3SectorShift : kVersion4SectorShift),
          sectorSize(quint32(1) << shift),
          idsPerSector(sectorSize / 4),
          entriesPerSector(sectorSize / kEntrySize)
    {
    }

    // Members are initialised in the order of declaration, and sectorSize is computed from shift
    // and the two counts from sectorSize, so this order must be kept.
    FormatVersion version;
    quint16 shift;
    quint32 sectorSize;
    quint32 idsPerSector;
    quint32 entriesPerSector;
};

// Sector numbers of every region and the chains of the mini stream.
class FileLayout {
public:
    // Computes the whole layout at once: small streams get mini sectors first, then the regions
    // are counted, the FAT is sized to cover them, and at last sector numbers are handed out.
    // Start sectors are written into the caller's entries, so those are complete only after this
    // returns.
    FileLayout(std::vector<FlatEntry> &entries, const Geometry &geometry)
        : m_entries(entries), m_geometry(geometry)
    {
        quint64 largeSectors = 0;
        for (FlatEntry &entry : m_entries) {
            // Storages, the root and empty streams take no space here.
            if (entry.type != kObjectStream || entry.size == 0)
                continue;
            // Version 3 allows a stream of exactly 2 GiB and no more.
            if (geometry.version == FormatVersion::V3 && entry.size > 0x80000000u)
                throw StorageError(
                    QStringLiteral("Поток \"%1\" слишком велик для составного файла версии 3").arg(entry.name));
            if (entry.size < kMiniStreamCutoff) {
                entry.inMiniStream = true;
                // The mini FAT has one number per mini sector in use, so its length is the next
                // free one. A first stream of 100 bytes takes mini sectors 0 and 1, and the next
                // stream starts at 2.
                entry.start = quint32(m_miniFat.size());
                appendRun(m_miniFat, entry.start, quint32(sectorsFor(entry.size, kMiniSectorSize)));
            } else {
                largeSectors += sectorsFor(entry.size, geometry.sectorSize);
            }
        }
        m_directorySectors = sectorsFor(m_entries.size(), geometry.entriesPerSector);
        m_miniFatSectors = sectorsFor(m_miniFat.size(), geometry.idsPerSector);
        // Counted in whole mini sectors, because each small stream starts on a mini sector
        // boundary.
        m_miniStreamBytes = quint64(m_miniFat.size()) * kMiniSectorSize;
        m_miniStreamSectors = sectorsFor(m_miniStreamBytes, geometry.sectorSize);
        const quint64 dataSectors = m_directorySectors + m_miniFatSectors + m_miniStreamSectors + largeSectors;

        // The FAT also maps its own sectors and the DIFAT's: grow both until
        // they cover everything.
        for (;;) {
            // With 128 ids per sector and 13900 data sectors the first round gives 109 FAT
            // sectors. Adding those needs 110, which is one more than the header can list, so a
            // DIFAT sector appears; the third round gives 110 and 1 again and the loop ends. The
            // numbers start at 0 and do not shrink from round to round.
            const quint64 fat = sectorsFor(dataSectors + m_fatSectors + m_difatSectors, geometry.idsPerSector);
            // The header lists the first FAT sectors itself. One id of each DIFAT sector is spent
            // on the link to the next, hence the minus 1.
            const quint64 difat = fat > quint64(kHeaderDifatEntries)
                ? sectorsFor(fat - kHeaderDifatEntries, geometry.idsPerSector - 1) : 0;
            if (fat == m_fatSectors && difat == m_difatSectors)
                break;
            m_fatSectors = fat;
            m_difatSectors = difat;
        }
        const quint64 total = m_fatSectors + m_difatSectors + dataSectors;
        // Checked before sector numbers are narrowed to 32 bits below; larger values would collide
        // with the special marks or wrap around.
        if (total > kMaxRegularSector)
            throw StorageError(QStringLiteral("Содержимое слишком велико для составного файла"));

        // Sector 0 is the first one after the header. The FAT begins there and the DIFAT follows
        // it, so the other regions start after both.
        quint32 next = quint32(m_fatSectors + m_difatSectors);
        m_directoryStart = next;
        next += quint32(m_directorySectors);
        m_miniFatStart = next;
        next += quint32(m_miniFatSectors);
        m_miniStreamStart = next;
        next += quint32(m_miniStreamSectors);
        // Large streams get their places in entry order. fat() and writeCompoundFile() go through
        // the entries with the same condition and order; if one of the three changes alone, chains
        // and data no longer match.
        for (FlatEntry &entry : m_entries) {
            if (entry.type == kObjectStream && entry.size > 0 && !entry.inMiniStream) {
                entry.start = next;
                next += quint32(sectorsFor(entry.size, geometry.sectorSize));
            }
        }
        // In this format the root entry describes the mini stream: its start sector and its length
        // in bytes.
        FlatEntry &root = m_entries.front();
        root.start = m_miniStreamSectors > 0 ? m_miniStreamStart : kEndOfChain;
        root.size = m_miniStreamBytes;
        m_totalSectors = next;
    }

    // The header takes a full sector, zero-filled after its fields, so sector n begins at (n + 1)
    // * sectorSize in both versions.
    QByteArray header() const
    {
        QByteArray bytes(m_geometry.sectorSize, '\0');
        std::copy(std::begin(kSignature), std::end(kSignature), bytes.begin());
        putU16(bytes, kHeaderMinorVersion, kMinorVersion);
        putU16(bytes, kHeaderMajorVersion, quint16(m_geometry.version));
        putU16(bytes, kHeaderByteOrder, kByteOrderMark);
        putU16(bytes, kHeaderSectorShift, m_geometry.shift);
        putU16(bytes, kHeaderMiniSectorShift, kMiniSectorShift);
        // Version 3 keeps this count at 0; the directory's length is then known from its chain.
        putU32(bytes, kHeaderDirectorySectorCount,
               m_geometry.version == FormatVersion::V3 ? 0 : quint32(m_directorySectors));
        putU32(bytes, kHeaderFatSectorCount, quint32(m_fatSectors));
        putU32(bytes, kHeaderFirstDirectorySector, m_directoryStart);
        putU32(bytes, kHeaderMiniStreamCutoff, kMiniStreamCutoff);
        putU32(bytes, kHeaderFirstMiniFatSector, m_miniFatSectors > 0 ? m_miniFatStart : kEndOfChain);
        putU32(bytes, kHeaderMiniFatSectorCount, quint32(m_miniFatSectors));
        putU32(bytes, kHeaderFirstDifatSector, m_difatSectors > 0 ? quint32(m_fatSectors) : kEndOfChain);
        putU32(bytes, kHeaderDifatSectorCount, quint32(m_difatSectors));
        // FAT sectors are numbered from 0, so the i-th one is simply sector i. Slots without a FAT
        // sector are marked free.
        for (int i = 0; i < kHeaderDifatEntries; ++i)
            putU32(bytes, kHeaderDifat + 4 * i, quint64(i) < m_fatSectors ? quint32(i) : kFreeSector);
        return bytes;
    }

    QByteArray fat() const
    {
        std::vector<quint32> fat;
        fat.reserve(m_fatSectors * m_geometry.idsPerSector);
        // The position in the table is the sector number, so the parts must be added in the order
        // of the layout. Sectors of the FAT and DIFAT carry marks of their own instead of chain
        // links.
        fat.insert(fat.end(), m_fatSectors, kFatSector);
        fat.insert(fat.end(), m_difatSectors, kDifatSector);
        appendRun(fat, m_directoryStart, quint32(m_directorySectors));
        appendRun(fat, m_miniFatStart, quint32(m_miniFatSectors));
        appendRun(fat, m_miniStreamStart, quint32(m_miniStreamSectors));
        for (const FlatEntry &entry : m_entries) {
            if (entry.type == kObjectStream && entry.size > 0 && !entry.inMiniStream)
                appendRun(fat, entry.start, quint32(sectorsFor(entry.size, m_geometry.sectorSize)));
        }
        Q_ASSERT(fat.size() == m_totalSectors);
        // The last FAT sector is filled up with free marks for sectors past the end of the file.
        fat.resize(m_fatSectors * m_geometry.idsPerSector, kFreeSector);
        return numbersBytes(fat);
    }

    // DIFAT sector k lists FAT sectors 109 + k * (ids - 1) onwards, then
    // names the next DIFAT sector.
    QByteArray difat() const
    {
        const quint32 perSector = m_geometry.idsPerSector - 1;
        std::vector<quint32> numbers;
        for (quint64 k = 0; k < m_difatSectors; ++k) {
            for (quint32 i = 0; i < perSector; ++i) {
                // With 127 numbers per sector, DIFAT sector 0 starts at FAT sector 109 and DIFAT
                // sector 1 at 236.
                const quint64 fatSector = kHeaderDifatEntries + k * perSector + i;
                numbers.push_back(fatSector < m_fatSectors ? quint32(fatSector) : kFreeSector);
            }
            // The DIFAT lies right behind the FAT, so its sector k is file sector m_fatSectors +
            // k.
            numbers.push_back(k + 1 < m_difatSectors ? quint32(m_fatSectors + k + 1) : kEndOfChain);
        }
        return numbersBytes(numbers);
    }

    QByteArray directory() const
    {
        QByteArray bytes(qsizetype(m_directorySectors * m_geometry.sectorSize), '\0');
        for (size_t i = 0; i < m_directorySectors * m_geometry.entriesPerSector; ++i) {
            const qsizetype at = qsizetype(i) * kEntrySize;
            // The directory fills whole sectors. Unused entries stay zero apart from their links,
            // since a link of 0 would name the root.
            if (i >= m_entries.size()) {
                putU32(bytes, at + kEntryLeftSibling, kNoEntry);
                putU32(bytes, at + kEntryRightSibling, kNoEntry);
                putU32(bytes, at + kEntryChild, kNoEntry);
                continue;
            }
            const FlatEntry &entry = m_entries[i];
            for (qsizetype u = 0; u < entry.name.size(); ++u)
                putU16(bytes, at + kEntryName + 2 * u, entry.name.at(u).unicode());
            // The length is in bytes and counts the closing zero, which is there because the
            // buffer starts zeroed: "Root Entry" gives 22. A name over 31 units would run out of
            // its field; StorageContent rejects such names.
            putU16(bytes, at + kEntryNameLength, quint16((entry.name.size() + 1) * 2));
            bytes[at + kEntryObjectType] = char(entry.type);
            bytes[at + kEntryColour] = char(entry.colour);
            putU32(bytes, at + kEntryLeftSibling, entry.left);
            putU32(bytes, at + kEntryRightSibling, entry.right);
            putU32(bytes, at + kEntryChild, entry.child);
            // Storages have no data and store 0 here. The root and the streams store their start,
            // which is the end-of-chain mark when they are empty.
            putU32(bytes, at + kEntryStartSector, entry.type == kObjectStorage ? 0 : entry.start);
            putU64(bytes, at + kEntryStreamSize, entry.size);
        }
        return bytes;
    }

    QByteArray miniFat() const
    {
        std::vector<quint32> numbers = m_miniFat;
        numbers.resize(m_miniFatSectors * m_geometry.idsPerSector, kFreeSector);
        return numbersBytes(numbers);
    }

    QByteArray miniStream() const
    {
        QByteArray bytes(qsizetype(m_miniStreamSectors * m_geometry.sectorSize), '\0');
        for (const FlatEntry &entry : m_entries) {
            // The byte position follows from the mini sector number: with 64-byte mini sectors,
            // start 2 is byte 128. The rest of a stream's last mini sector stays zero.
            if (entry.inMiniStream)
                std::copy(entry.data->begin(), entry.data->end(), bytes.begin() + entry.start * kMiniSectorSize);
        }
        return bytes;
    }

    // Zeros up to the next sector boundary, so the following stream begins where the layout put
    // it. 5000 bytes in 512-byte sectors leave 392 in the last one and need 120 more; a stream
    // that ends on a boundary needs none.
    QByteArray paddingAfter(const FlatEntry &entry) const
    {
        const quint64 tail = entry.size % m_geometry.sectorSize;
        return QByteArray(tail == 0 ? 0 : qsizetype(m_geometry.sectorSize - tail), '\0');
    }

private:
    // Appends the chain of a run of consecutive sectors. The value of first must equal the table's
    // size at the call, as each slot stands for its own sector: a run of 3 from 5 adds 6, 7 and
    // the end mark. A count of 0 adds nothing.
    static void appendRun(std::vector<quint32> &table, quint32 first, quint32 count)
    {
        for (quint32 i = 0; i < count; ++i)
            table.push_back(i + 1 < count ? first + i + 1 : kEndOfChain);
    }

    static QByteArray numbersBytes(const std::vector<quint32> &numbers)
    {
        // The bytes may start uninitialised because the loop overwrites all of them.
        QByteArray bytes(qsizetype(numbers.size() * 4), Qt::Uninitialized);
        for (size_t i = 0; i < numbers.size(); ++i)
            putU32(bytes, qsizetype(i) * 4, numbers[i]);
        return bytes;
    }

    // A reference to the builder's entries, so the builder must outlive the layout. The geometry
    // is held as a copy, since the caller passes a temporary.
    std::vector<FlatEntry> &m_entries;
    const Geometry m_geometry;
    std::vector<quint32> m_miniFat;
    quint64 m_directorySectors = 0;
    quint64 m_miniFatSectors = 0;
    quint64 m_miniStreamBytes = 0;
    quint64 m_miniStreamSectors = 0;
    quint64 m_fatSectors = 0;
    quint64 m_difatSectors = 0;
    quint64 m_totalSectors = 0;
    quint32 m_directoryStart = 0;
    quint32 m_miniFatStart = 0;
    quint32 m_miniStreamStart = 0;
};

// Regions that are empty in this file are skipped, so every write the sink
// sees carries bytes.
void writeRegion(ByteSink &sink, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        sink.write(bytes);
}

} // namespace

void writeCompoundFile(const StorageContent &root, ByteSink &sink, FormatVersion version)
{
    DirectoryBuilder directory(root);
    // This must come before any entry is written, as it is what fills in the start sectors.
    const FileLayout layout(directory.entries(), Geometry(version));
    // The order of these calls is the order of the sectors handed out by FileLayout. The sink just
    // receives bytes in sequence, so a swapped call would put a region at the wrong sector.
    writeRegion(sink, layout.header());
    writeRegion(sink, layout.fat());
    writeRegion(sink, layout.difat());
    writeRegion(sink, layout.directory());
    writeRegion(sink, layout.miniFat());
    writeRegion(sink, layout.miniStream());
    for (const FlatEntry &entry : directory.entries()) {
        if (entry.type == kObjectStream && entry.size > 0 && !entry.inMiniStream) {
            // The caller's bytes go to the sink as a single write, without being copied into a
            // region buffer first.
            writeRegion(sink, *entry.data);
            writeRegion(sink, layout.paddingAfter(entry));
        }
    }
}

void saveCompoundFile(const StorageContent &root, const QString &path, FormatVersion version)
{
    SaveFileSink file(path);
    writeCompoundFile(root, file, version);
    // Only reached when all writes went through. If one throws, the sink is destroyed without a
    // commit and an existing file at the path keeps its content.
    file.commit();
}

// Builds the whole file in memory from the same sequence of writes, so the bytes equal those of a
// saved file with the same content and version.
QByteArray compoundFileBytes(const StorageContent &root, FormatVersion version)
{
    BufferSink buffer;
    writeCompoundFile(root, buffer, version);
    return buffer.bytes();
}

} // namespace platform::storage
