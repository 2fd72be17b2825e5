// Header, DIFAT, FAT and chain walking of the reader. What holds once a
// SectorFile is built, and what every later step relies on:
//
//  (1) Sector n exists when n < sectorCount(), the number of whole or partial
//      sectors after the header; it lies at (n + 1) * sectorSize(). A read
//      that the file cannot fill is damage, never padding.
//  (2) No number read from the file is used as an index before it is checked
//      against the count of the units it names and against its table.
//  (3) A unit belongs to at most one chain (DIFAT, FAT, directory, mini FAT,
//      mini stream, each stream); a walk that comes back to a unit stops with
//      an error, so no walk takes more steps than there are units.
//  (4) Nothing is allocated from a count read from the file until the count
//      has been compared with what the file can hold.
#include "platform/storage/sector_file.h"

#include "platform/storage/format.h"
#include "platform/file/system_reason.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>

namespace platform::storage::detail {

using namespace format;

namespace {

// The caller guarantees that the two bytes at this offset exist; nothing is checked here.
quint16 u16At(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32At(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QString hexNumber(quint32 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

} // namespace

// Owner 0 means unclaimed. The links stay empty until setLinks, and until then checkUnit rejects
// any unit number.
ChainTable::ChainTable(const QString &fileName, DamagedPart unit, quint64 unitCount)
    : m_fileName(fileName), m_unit(unit), m_unitCount(unitCount), m_owner(unitCount, 0)
{
}

void ChainTable::damaged(DamagedPart part, quint64 number, const QString &defect) const
{
    throw DamagedFileError(m_fileName, part, number, defect);
}

// The order of the tests decides who is blamed. A marker such as 0xFFFFFFFF is no unit at all, so
// the holder of the link is named; a number past the end names the unit itself.
void ChainTable::checkUnit(quint32 unit, DamagedPart holderPart, quint64 holderNumber) const
{
    if (unit > kMaxRegularSector)
        damaged(holderPart, holderNumber, QStringLiteral("недопустимая ссылка %1 в цепочке").arg(hexNumber(unit)));
    if (unit >= m_unitCount) {
        damaged(m_unit, unit, m_unit == DamagedPart::MiniSector ? QStringLiteral("за пределами мини-потока")
                                                                : QStringLiteral("за пределами файла"));
    }
    // The table may cover fewer units than exist: one 512-byte FAT sector holds 128 links, so
    // sector 130 of a 200-sector file stops here.
    if (unit >= m_links.size())
        damaged(m_unit, unit, QStringLiteral("вне таблицы размещения"));
}

// Indexes m_owner directly, so the unit must already be below m_unitCount. Own claims are tested
// first, or a cycle would be reported as two chains: in 5, 6, 5 the second 5 already carries this
// walk's owner.
void ChainTable::claim(quint32 unit, quint32 owner)
{
    if (m_owner[unit] == owner)
        damaged(m_unit, unit, QStringLiteral("цепочка замкнута в цикл"));
    if (m_owner[unit] != 0)
        damaged(m_unit, unit, QStringLiteral("входит в две цепочки"));
    m_owner[unit] = owner;
}

// Without an expected count the chain runs to its end marker. With one, it yields exactly that
// many units or throws: 1000 bytes in 512-byte sectors expect 2.
std::vector<quint32> ChainTable::walk(quint32 first, std::optional<quint64> expected, DamagedPart startPart,
                                      quint64 startNumber)
{
    std::vector<quint32> chain;
    if (expected)
        chain.reserve(*expected);  // the caller has compared it with the file's size
    const quint32 owner = newOwner();
    DamagedPart holderPart = startPart;
    quint64 holderNumber = startNumber;
    for (quint32 unit = first; unit != kEndOfChain; unit = m_links[unit]) {
        // Tested before checkUnit, so a surplus link is neither checked nor claimed.
        if (expected && chain.size() == *expected)
            break;  // a chain longer than its stream: the rest is not used
        checkUnit(unit, holderPart, holderNumber);
        claim(unit, owner);
        chain.push_back(unit);
        // From here on a bad link is blamed on the unit that holds it, no longer on the header or
        // entry that started the chain.
        holderPart = m_unit;
        holderNumber = unit;
    }
    if (expected && chain.size() < *expected)
        damaged(holderPart, holderNumber, QStringLiteral("цепочка короче размера потока"));
    return chain;
}

SectorFile::SectorFile(std::unique_ptr<QIODevice> device, const QString &fileName)
    : m_device(std::move(device)), m_fileName(fileName), m_fat(fileName, DamagedPart::Sector, 0)
{
    // The order matters: readHeader sizes the sector table, fatSectorNumbers claims sectors in it,
    // and loadFat gives it the links that walk() needs.
    readHeader();
    loadFat(fatSectorNumbers());
}

void SectorFile::damaged(DamagedPart part, quint64 number, const QString &defect) const
{
    throw DamagedFileError(m_fileName, part, number, defect);
}

void SectorFile::readHeader()
{
    m_fileSize = m_device->size();
    if (m_fileSize < kHeaderFieldsSize)
        damaged(DamagedPart::Header, 0, QStringLiteral("файл короче заголовка"));
    const QByteArray head = readSpans({FileSpan{0, kHeaderFieldsSize, 0}});
    if (!std::equal(std::begin(kSignature), std::end(kSignature), reinterpret_cast<const unsigned char *>(head.constData())))
        damaged(DamagedPart::Header, 0, QStringLiteral("нет подписи составного файла"));
    if (u16At(head, kHeaderByteOrder) != kByteOrderMark)
        damaged(DamagedPart::Header, 0, QStringLiteral("неверная метка порядка байтов"));

    const quint16 version = u16At(head, kHeaderMajorVersion);
    const quint16 shift = u16At(head, kHeaderSectorShift);
    if (version != kVersion3 && version != kVersion4)
        damaged(DamagedPart::Header, 0, QStringLiteral("неизвестная версия формата %1").arg(version));
    // Tying the shift to the version also bounds it, so the shift below can only give 512 or 4096.
    if (shift != (version == kVersion3 ? kVersion3SectorShift : kVersion4SectorShift))
        damaged(DamagedPart::Header, 0,
                QStringLiteral("показатель размера сектора %1 не подходит к версии %2").arg(shift).arg(version));
    if (u16At(head, kHeaderMiniSectorShift) != kMiniSectorShift)
        damaged(DamagedPart::Header, 0,
                QStringLiteral("показатель размера мини-сектора %1").arg(u16At(head, kHeaderMiniSectorShift)));

    m_header.majorVersion = version;
    m_header.sectorSize = quint32(1) << shift;
    // The first length test assured only 512 bytes, but a version 4 header fills 4096. This also
    // keeps the subtraction in the sector count from wrapping.
    if (m_fileSize < qint64(m_header.sectorSize))
        damaged(DamagedPart::Header, 0, QStringLiteral("файл короче заголовка"));
    // The sector numbers are copied as they stand and are checked where they are followed.
    m_header.fatSectorCount = u32At(head, kHeaderFatSectorCount);
    m_header.firstDirectorySector = u32At(head, kHeaderFirstDirectorySector);
    m_header.miniStreamCutoff = u32At(head, kHeaderMiniStreamCutoff);
    m_header.firstMiniFatSector = u32At(head, kHeaderFirstMiniFatSector);
    m_header.firstDifatSector = u32At(head, kHeaderFirstDifatSector);
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        m_header.difat[size_t(i)] = u32At(head, kHeaderDifat + 4 * i);

    // Rounds up, so a partial last sector counts: 1300 bytes with 512-byte sectors leave 788 after
    // the header, which makes 2 sectors.
    const quint64 sectorCount = (quint64(m_fileSize) - m_header.sectorSize + m_header.sectorSize - 1)
        / m_header.sectorSize;
    // Replaces the table and its claims, so it must precede the first claim.
    m_fat = ChainTable(m_fileName, DamagedPart::Sector, sectorCount);
}

// The FAT's own sectors, from the header's DIFAT and then the DIFAT chain.
std::vector<quint32> SectorFile::fatSectorNumbers()
{
    const quint32 count = m_header.fatSectorCount;
    // This bound limits the memory for the number list here and for the links in loadFat.
    if (count > sectorCount())
        damaged(DamagedPart::Header, 0,
                QStringLiteral("секторов FAT (%1) больше, чем секторов в файле (%2)").arg(count).arg(sectorCount()));
    std::vector<quint32> numbers(m_header.difat.begin(),
                                 m_header.difat.begin() + std::min<quint32>(count, kHeaderDifatEntries));
    // The last slot of a DIFAT sector links to the next one: of 128 slots, 127 are FAT sector
    // numbers.
    const quint32 perDifatSector = sectorSize() / 4 - 1;
    const quint32 difatOwner = m_fat.newOwner();
    DamagedPart holderPart = DamagedPart::Header;
    quint32 holder = 0;
    // With 512-byte sectors, a count of 300 takes 109 numbers from the header, 127 from the first
    // DIFAT sector and 64 from the second. A count up to 109 leaves the DIFAT chain untouched.
    for (quint32 next = m_header.firstDifatSector; numbers.size() < count;) {
        if (next > kMaxRegularSector)
            damaged(holderPart, holder, QStringLiteral("DIFAT короче таблицы FAT"));
        // checkUnit cannot serve here, because the links are not loaded yet and it would reject
        // the sector. claim() needs this bound.
        if (next >= sectorCount())
            damaged(DamagedPart::Sector, next, QStringLiteral("за пределами файла"));
        m_fat.claim(next, difatOwner);
        const std::vector<quint32> entries = readNumbers(next);
        for (quint32 i = 0; i < perDifatSector && numbers.size() < count; ++i)
            numbers.push_back(entries[i]);
        holderPart = DamagedPart::Sector;
        holder = next;
        next = entries[perDifatSector];
    }
    for (quint32 sector : numbers) {
        if (sector > kMaxRegularSector)
            damaged(DamagedPart::Header, 0, QStringLiteral("в DIFAT недостаёт секторов FAT"));
        if (sector >= sectorCount())
            damaged(DamagedPart::Sector, sector, QStringLiteral("за пределами файла"));
        // Each FAT sector gets its own owner, so a number listed twice is reported as shared, not
        // as a cycle.
        m_fat.claim(sector, m_fat.newOwner());
    }
    return numbers;
}

// Links are joined in DIFAT order, since position is meaning: with 512-byte sectors, the second
// FAT sector begins with the link of sector 128.
void SectorFile::loadFat(const std::vector<quint32> &fatSectors)
{
    std::vector<quint32> links;
    links.reserve(fatSectors.size() * (sectorSize() / 4));
    for (quint32 sector : fatSectors) {
        const std::vector<quint32> numbers = readNumbers(sector);
        links.insert(links.end(), numbers.begin(), numbers.end());
    }
    m_fat.setLinks(std::move(links));
}

std::vector<quint32> SectorFile::readNumbers(quint32 sector) const
{
    const QByteArray bytes = readSpans({FileSpan{sectorOffset(sector), sectorSize(), sector}});
    std::vector<quint32> numbers(sectorSize() / 4);
    for (size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = u32At(bytes, int(i * 4));
    return numbers;
}

// The last span is cut to the bytes still wanted: 1300 bytes over 512-byte sectors read 512, 512
// and 276. The chain must be long enough for the size.
QByteArray SectorFile::readChain(const std::vector<quint32> &chain, quint64 bytes) const
{
    std::vector<FileSpan> spans;
    spans.reserve(chain.size());
    quint64 left = bytes;
    for (quint32 sector : chain) {
        if (left == 0)
            break;
        const quint64 length = std::min<quint64>(left, sectorSize());
        spans.push_back(FileSpan{sectorOffset(sector), qint64(length), sector});
        left -= length;
    }
    Q_ASSERT(left == 0);
    return readSpans(spans);
}

QByteArray SectorFile::readSpans(const std::vector<FileSpan> &spans) const
{
    qint64 total = 0;
    for (const FileSpan &span : spans)
        total += span.length;
    // May stay uninitialized because each run is either filled completely or ends in an exception.
    QByteArray bytes(total, Qt::Uninitialized);
    char *out = bytes.data();
    for (size_t i = 0; i < spans.size();) {
        FileSpan run = spans[i];
        // Adjacent spans merge into one read: 512-byte spans at 512, 1024 and 2048 take two reads,
        // the first of 1024 bytes.
        for (++i; i < spans.size() && spans[i].offset == run.offset + run.length; ++i)
            run.length += spans[i].length;
        // Cleared so that an earlier call's error is not reported as the reason for this one.
        errno = 0;
        const qint64 got = m_device->seek(run.offset) ? m_device->read(out, run.length) : -1;
        if (got < 0)
            throw StorageError(QStringLiteral("Не удалось прочитать файл \"%1\": %2")
                                   .arg(m_fileName, platform::file::systemReason(errno, m_device->errorString())));
        // While the header itself is being read the sector size is still 0, and the division below
        // would fail.
        if (got < run.length && sectorSize() == 0)
            damaged(DamagedPart::Header, 0, QStringLiteral("файл короче заголовка"));
        // A run may span several sectors, so the number comes from the first missing byte: a run
        // at 1536 that yields 200 bytes gives 1736 / 512 - 1, sector 2.
        if (got < run.length)
            damaged(DamagedPart::Sector, quint64(run.offset + got) / sectorSize() - 1, QStringLiteral("за пределами файла"));
        out += run.length;
    }
    return bytes;
}

} // namespace platform::storage::detail
