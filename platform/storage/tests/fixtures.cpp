// Sample contents and damaged files for the compound-file tests. Each
// damaged file is a small file from our writer with a few bytes patched, so
// that exactly one check of the reader fails.
#include "fixtures.h"

#include "platform/storage/format.h"

#include <QtEndian>
#include <stdexcept>

namespace storage_test {

using namespace platform::storage;
namespace fmt = platform::storage::format;

// Supplies the data for the compound-file tests in two tables. sampleContents() pairs a format
// version with a function that fills a root storage, while damagedFixtures() takes files
// serialised by compoundFileBytes(), runs a recipe over the bytes and records the part, number and
// text the reader is expected to report. The recipes work through FilePatch, which finds its
// offsets from the bytes as they stand, so a lookup has to come before a write that would upset
// it. Pattern data depends on size and seed alone.
QByteArray patternBytes(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of a generator modulo a power of two repeat
        // after a short period; the lowest bit here merely alternates.
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

void PrintTo(const ContentCase &c, std::ostream *out)
{
    *out << c.name;
}

void PrintTo(const DamagedFixture &fixture, std::ostream *out)
{
    *out << fixture.name;
}

const std::vector<ContentCase> &sampleContents()
{
    static const std::vector<ContentCase> cases = {
        {"empty root", FormatVersion::V3, [](StorageContent &) {}},
        {"configuration file layout", FormatVersion::V3,
         [](StorageContent &root) {
             StorageContent &metadata = root.addStorage(QStringLiteral("Metadata"));
             metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(9000, 1));
             metadata.addStream(QStringLiteral("Container.Contents"), patternBytes(300, 2));
             root.addStorage(QStringLiteral("TypedText")).addStream(QStringLiteral("ModuleText"), "Процедура");
             root.addStream(QStringLiteral("\x05SummaryInformation"), patternBytes(200, 3));
         }},
        {"streams at the mini stream cutoff", FormatVersion::V3,
         [](StorageContent &root) {
             root.addStream(QStringLiteral("empty"), {});
             root.addStream(QStringLiteral("one byte"), "x");
             root.addStream(QStringLiteral("mini sector"), patternBytes(64, 4));
             // Sizes straddle the cutoff: 4095 bytes still belong to the mini stream and take 64
             // mini sectors, 4096 move to eight full sectors of 512 bytes, and 4097 need a ninth
             // for a single byte.
             root.addStream(QStringLiteral("below cutoff"), patternBytes(4095, 5));
             root.addStream(QStringLiteral("at cutoff"), patternBytes(4096, 6));
             root.addStream(QStringLiteral("one sector more"), patternBytes(4097, 7));
         }},
        {"deep nesting and Cyrillic names", FormatVersion::V3,
         [](StorageContent &root) {
             StorageContent *storage = &root;
             // Each pass steps into the storage just added, giving a chain of 12. Stream sizes
             // grow by 700 bytes: empty at depth 0, 3500 at depth 5 and 4200 at depth 6, where
             // they pass the mini stream cutoff.
             for (int depth = 0; depth < 12; ++depth) {
                 storage = &storage->addStorage(QStringLiteral("Уровень %1").arg(depth));
                 storage->addStream(QStringLiteral("Данные"), patternBytes(depth * 700, depth));
             }
         }},
        {"many siblings", FormatVersion::V3,
         [](StorageContent &root) {
             // 7919 shares no factor with 1000, so 300 values of i give 300 different names,
             // starting s0, s919, s838: out of order and of mixed length. Sizes run from 0 to 96
             // bytes, hence empty streams and ones needing one or two mini sectors.
             for (int i = 0; i < 300; ++i)
                 root.addStream(QStringLiteral("s%1").arg(i * 7919 % 1000), patternBytes(i % 97, i));
         }},
        {"FAT larger than the header's DIFAT", FormatVersion::V3,
         [](StorageContent &root) {
             // 7600000 bytes fill 14844 sectors of 512 bytes. With 128 links to a FAT sector that
             // takes at least 116 FAT sectors, more than the 109 the header can list, so DIFAT
             // sectors become necessary.
             root.addStream(QStringLiteral("big"), patternBytes(7600000, 8));
             root.addStream(QStringLiteral("small"), patternBytes(10, 9));
         }},
        {"version 4", FormatVersion::V4,
         [](StorageContent &root) {
             StorageContent &metadata = root.addStorage(QStringLiteral("Metadata"));
             metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(100000, 10));
             metadata.addStream(QStringLiteral("small"), patternBytes(100, 11));
             // With the root, "Metadata" and its two streams this makes 44 directory entries; a
             // 4096-byte sector holds 32, so the directory needs a second sector.
             for (int i = 0; i < 40; ++i)
                 root.addStorage(QStringLiteral("storage %1").arg(i));
         }},
    };
    return cases;
}

quint32 FilePatch::sectorSize() const
{
    // The header stores the exponent: 9 gives 512 bytes, 12 gives 4096. The result follows the
    // patched bytes, so a recipe that alters this field has to work out its offsets beforehand.
    return quint32(1) << qFromLittleEndian<quint16>(m_bytes.constData() + fmt::kHeaderSectorShift);
}

quint32 FilePatch::u32(qint64 at) const
{
    return qFromLittleEndian<quint32>(m_bytes.constData() + at);
}

void FilePatch::setU16(qint64 at, quint16 value)
{
    qToLittleEndian(value, m_bytes.data() + at);
}

void FilePatch::setU32(qint64 at, quint32 value)
{
    qToLittleEndian(value, m_bytes.data() + at);
}

void FilePatch::setU64(qint64 at, quint64 value)
{
    qToLittleEndian(value, m_bytes.data() + at);
}

// Our writer keeps the directory in consecutive sectors.
qint64 FilePatch::entryOffset(const QString &name) const
{
    const qint64 first = sectorOffset(u32(fmt::kHeaderFirstDirectorySector));
    for (qint64 at = first; at + fmt::kEntrySize <= m_bytes.size(); at += fmt::kEntrySize) {
        // The stored length counts bytes with the terminating zero: "Big" has 8, and 8 / 2 - 1 is
        // 3. An entry of length 0 gives -1, which no name matches.
        const int units = qFromLittleEndian<quint16>(m_bytes.constData() + at + fmt::kEntryNameLength) / 2 - 1;
        if (units != name.size())
            continue;
        QString stored(units, Qt::Uninitialized);
        for (int i = 0; i < units; ++i)
            stored[i] = QChar(qFromLittleEndian<quint16>(m_bytes.constData() + at + 2 * i));
        // The comparison is exact, case included, and the first match wins, so once a patch has
        // made two names equal only the earlier entry can be found by name.
        if (stored == name)
            return at;
    }
    // A miss means the fixture is out of step with the writer, so it is raised as a logic error
    // and not as one of the reader's errors.
    throw std::logic_error("no entry " + name.toStdString());
}

qint64 FilePatch::entryOffset(quint32 id) const
{
    return sectorOffset(u32(fmt::kHeaderFirstDirectorySector)) + qint64(id) * fmt::kEntrySize;
}

quint32 FilePatch::entryId(const QString &name) const
{
    // The inverse of the lookup by number: "Big" in sample() lies 256 bytes past the directory's
    // start, and 256 / 128 gives entry 2.
    return quint32((entryOffset(name) - sectorOffset(u32(fmt::kHeaderFirstDirectorySector))) / fmt::kEntrySize);
}

quint32 FilePatch::entryStart(const QString &name) const
{
    // Whether the number is a sector or a mini sector depends on the stream's size: in sample()
    // "Big" yields sector 5, "Container" mini sector 2.
    return u32(entryOffset(name) + fmt::kEntryStartSector);
}

void FilePatch::setMiniFat(quint32 miniSector, quint32 next)
{
    // Links take four bytes each and are counted from the first mini FAT sector without following
    // its chain; with 512-byte sectors that one sector covers mini sectors 0 to 127.
    setU32(sectorOffset(u32(fmt::kHeaderFirstMiniFatSector)) + 4 * qint64(miniSector), next);
}

void FilePatch::setName(qint64 entryAt, const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        setU16(entryAt + fmt::kEntryName + 2 * i, name.at(i).unicode());
    // The length covers the terminating zero, 6 bytes for "Da". Units beyond the new name are left
    // as they were, so a replacement of equal length, as with "Db", leaves nothing of the old name
    // behind.
    setU16(entryAt + fmt::kEntryNameLength, quint16((name.size() + 1) * 2));
}

qint64 FilePatch::fatOffset(quint32 sector) const
{
    // A FAT sector holds 128 links at 512 bytes. Sector 8 is therefore link 8 in the FAT sector of
    // the first DIFAT slot, and sector 130 would be link 2 in that of the second. Only the
    // header's slots are consulted, so the first 109 FAT sectors must cover the sector asked for.
    const quint32 perSector = sectorSize() / 4;
    const quint32 fatSector = u32(fmt::kHeaderDifat + 4 * (sector / perSector));
    return sectorOffset(fatSector) + 4 * (sector % perSector);
}

namespace {

// Entries 0 root, 1 "Metadata", 2 "Big", 3 "Main MetaData Stream",
// 4 "Container"; sectors 0 FAT, 1-2 directory, 3 mini FAT, 4 mini stream,
// 5-14 "Big"; mini sectors 0-1 "Main MetaData Stream", 2-5 "Container".
// The root's sibling tree is "Metadata" with "Big" on its left, the tree of
// "Metadata" is "Main MetaData Stream" with "Container" on its left; the
// reader meets "Container" before "Main MetaData Stream".
FilePatch sample(FormatVersion version = FormatVersion::V3)
{
    StorageContent root;
    StorageContent &metadata = root.addStorage(QStringLiteral("Metadata"));
    root.addStream(QStringLiteral("Big"), patternBytes(5000, 1));
    metadata.addStream(QStringLiteral("Main MetaData Stream"), patternBytes(100, 2));
    metadata.addStream(QStringLiteral("Container"), patternBytes(200, 3));
    FilePatch patch(compoundFileBytes(root, version));
    // The recipes below name sectors and entries by number, so the layout is verified before any
    // is used: the header and 15 sectors of 512 bytes make 8192. Version 4 is exempt, as its one
    // recipe patches just the header.
    if (version == FormatVersion::V3
        && (patch.entryStart(QStringLiteral("Big")) != 5 || patch.entryId(QStringLiteral("Big")) != 2
            || patch.entryStart(QStringLiteral("Container")) != 2 || patch.bytes().size() != 8192))
        throw std::logic_error("the writer's layout changed; revise the damaged fixtures");
    return patch;
}

// A file of 317 sectors: room for a FAT of 300 sectors, which the header's
// 109 entries and more than one DIFAT sector would have to list.
FilePatch sampleForDifat()
{
    StorageContent root;
    root.addStream(QStringLiteral("Big"), patternBytes(160000, 4));
    return FilePatch(compoundFileBytes(root));
}

// Three streams of 63 mini sectors each: a mini FAT of two sectors, the
// third stream crossing from the first into the second.
FilePatch sampleForMiniFat()
{
    StorageContent root;
    // 4000 bytes stay below the cutoff and fill 63 mini sectors, 189 in total. The third stream
    // starts at 126, so its link from 127 to 128 needs the second mini FAT sector.
    for (int i = 1; i <= 3; ++i)
        root.addStream(QStringLiteral("s%1").arg(i), patternBytes(4000, i));
    return FilePatch(compoundFileBytes(root));
}

// Storages "Da" (entry 1) and "Db" (entry 2), which the in-order walk meets
// in that order.
FilePatch twoStorages()
{
    StorageContent root;
    root.addStorage(QStringLiteral("Da")).addStream(QStringLiteral("x"), "x");
    root.addStorage(QStringLiteral("Db"));
    return FilePatch(compoundFileBytes(root));
}

FilePatch deeplyNested(int depth)
{
    StorageContent root;
    StorageContent *storage = &root;
    // Each storage holds just the next one, so the entry number equals the depth: with 129 levels
    // "L129" is entry 129, the first beyond the limit of 128.
    for (int level = 1; level <= depth; ++level)
        storage = &storage->addStorage(QStringLiteral("L%1").arg(level));
    return FilePatch(compoundFileBytes(root));
}

const QString kBig = QStringLiteral("Big");
const QString kMain = QStringLiteral("Main MetaData Stream");
const QString kContainer = QStringLiteral("Container");
const QString kMetadata = QStringLiteral("Metadata");
const QString kRoot = QStringLiteral("Root Entry");

using Recipe = std::function<void(FilePatch &)>;

DamagedFixture fixture(const char *name, FilePatch patch, const Recipe &recipe, DamagedPart part,
                       quint64 number, const QString &place)
{
    // The patch was taken by value, so the recipe alters this fixture's own copy. It runs at once:
    // a failed lookup throws while the table is being built, before a test gets any file from it.
    recipe(patch);
    return DamagedFixture{name, patch.bytes(), part, number, place};
}

} // namespace

std::vector<DamagedFixture> damagedFixtures()
{
    using P = DamagedPart;
    // The type of the value picks the field's width, which is why the rows spell out quint16 or
    // quint32: a bare 5 would be an int and write four bytes, spilling over the field that
    // follows.
    const auto header = [](int at, auto value) {
        return [at, value](FilePatch &f) {
            if constexpr (sizeof value == 2)
                f.setU16(at, value);
            else
                f.setU32(at, value);
        };
    };
    const auto entryField32 = [](const QString &name, int field, quint32 value) {
        return [=](FilePatch &f) { f.setU32(f.entryOffset(name) + field, value); };
    };
    // The expected numbers follow from the layouts above. In sample() "Big" runs through sectors 5
    // to 14: linking 8 back to 6 makes sector 6 the repeated one, while a free marker or an early
    // end at 8 is reported at 8. Cutting the file to 8000 bytes leaves 320 bytes of sector 14,
    // which then counts as outside the file; 4096 bytes are already fewer than the stream's 5000.
    return {
        fixture("short header", sample(), [](FilePatch &f) { f.truncate(300); },
                P::Header, 0, QStringLiteral("заголовок: файл короче заголовка")),
        fixture("no signature", sample(), [](FilePatch &f) { f.setU8(0, 0); },
                P::Header, 0, QStringLiteral("заголовок: нет подписи составного файла")),
        fixture("byte order", sample(), header(fmt::kHeaderByteOrder, quint16(0xFEFF)),
                P::Header, 0, QStringLiteral("заголовок: неверная метка порядка байтов")),
        fixture("unknown version", sample(), header(fmt::kHeaderMajorVersion, quint16(5)),
                P::Header, 0, QStringLiteral("заголовок: неизвестная версия формата 5")),
        fixture("sector shift of version 4 in version 3", sample(), header(fmt::kHeaderSectorShift, quint16(12)),
                P::Header, 0, QStringLiteral("заголовок: показатель размера сектора 12 не подходит к версии 3")),
        fixture("sector shift of version 3 in version 4", sample(FormatVersion::V4),
                header(fmt::kHeaderSectorShift, quint16(9)),
                P::Header, 0, QStringLiteral("заголовок: показатель размера сектора 9 не подходит к версии 4")),
        fixture("huge sector shift", sample(), header(fmt::kHeaderSectorShift, quint16(40)),
                P::Header, 0, QStringLiteral("заголовок: показатель размера сектора 40 не подходит к версии 3")),
        fixture("mini sector shift", sample(), header(fmt::kHeaderMiniSectorShift, quint16(9)),
                P::Header, 0, QStringLiteral("заголовок: показатель размера мини-сектора 9")),
        fixture("FAT larger than the file", sample(), header(fmt::kHeaderFatSectorCount, quint32(1000)),
                P::Header, 0, QStringLiteral("заголовок: секторов FAT (1000) больше, чем секторов в файле (15)")),
        fixture("FAT sector past the end", sample(), header(fmt::kHeaderDifat, quint32(15)),
                P::Sector, 15, QStringLiteral("сектор 15: за пределами файла")),
        fixture("FAT sector missing from the DIFAT", sample(), header(fmt::kHeaderDifat, fmt::kFreeSector),
                P::Header, 0, QStringLiteral("заголовок: в DIFAT недостаёт секторов FAT")),
        fixture("FAT sector listed twice", sample(),
                [](FilePatch &f) {
                    // The count goes up to 2 so that the second DIFAT slot comes into use, and
                    // that slot then repeats the first one's sector, 0.
                    f.setU32(fmt::kHeaderFatSectorCount, 2);
                    f.setU32(fmt::kHeaderDifat + 4, f.u32(fmt::kHeaderDifat));
                },
                P::Sector, 0, QStringLiteral("сектор 0: входит в две цепочки")),
        fixture("DIFAT cycle", sampleForDifat(),
                [](FilePatch &f) {
                    // 300 stays below the file's 317 sectors, so the size check passes, yet the
                    // header lists 109 and a DIFAT sector 127 more, leaving 64 that call for a
                    // further DIFAT sector.
                    f.setU32(fmt::kHeaderFatSectorCount, 300);
                    f.setU32(fmt::kHeaderFirstDifatSector, 20);
                    // The last four bytes of a DIFAT sector link to the next one; here sector 20
                    // names itself.
                    f.setU32(f.sectorOffset(20) + f.sectorSize() - 4, 20);
                },
                P::Sector, 20, QStringLiteral("сектор 20: цепочка замкнута в цикл")),
        fixture("DIFAT sector past the end", sampleForDifat(),
                [](FilePatch &f) {
                    f.setU32(fmt::kHeaderFatSectorCount, 300);
                    f.setU32(fmt::kHeaderFirstDifatSector, 100000);
                },
                P::Sector, 100000, QStringLiteral("сектор 100000: за пределами файла")),
        fixture("DIFAT shorter than the FAT", sampleForDifat(),
                header(fmt::kHeaderFatSectorCount, quint32(300)),
                P::Header, 0, QStringLiteral("заголовок: DIFAT короче таблицы FAT")),
        fixture("no directory", sample(), header(fmt::kHeaderFirstDirectorySector, fmt::kEndOfChain),
                P::Header, 0, QStringLiteral("заголовок: нет каталога")),
        fixture("directory chain cycle", sample(), [](FilePatch &f) { f.setFat(2, 1); },
                P::Sector, 1, QStringLiteral("сектор 1: цепочка замкнута в цикл")),
        fixture("FAT cycle in a stream", sample(), [](FilePatch &f) { f.setFat(8, 6); },
                P::Sector, 6, QStringLiteral("сектор 6: цепочка замкнута в цикл")),
        fixture("stream chain through the FAT", sample(), entryField32(kBig, fmt::kEntryStartSector, 0),
                P::Sector, 0, QStringLiteral("сектор 0: входит в две цепочки")),
        fixture("stream sector past the end", sample(), entryField32(kBig, fmt::kEntryStartSector, 500),
                P::Sector, 500, QStringLiteral("сектор 500: за пределами файла")),
        fixture("free sector inside a chain", sample(), [](FilePatch &f) { f.setFat(8, fmt::kFreeSector); },
                P::Sector, 8, QStringLiteral("сектор 8: недопустимая ссылка 0xFFFFFFFF в цепочке")),
        fixture("chain shorter than the stream", sample(), [](FilePatch &f) { f.setFat(8, fmt::kEndOfChain); },
                P::Sector, 8, QStringLiteral("сектор 8: цепочка короче размера потока")),
        fixture("stream size beyond the file", sample(), [](FilePatch &f) { f.truncate(4096); },
                P::Entry, 2, QStringLiteral("элемент каталога 2: размер 5000 больше файла")),
        fixture("last sector cut in the middle", sample(), [](FilePatch &f) { f.truncate(8000); },
                P::Sector, 14, QStringLiteral("сектор 14: за пределами файла")),
        fixture("FAT link beyond the FAT", sampleForDifat(), header(fmt::kHeaderFatSectorCount, quint32(1)),
                P::Sector, 128, QStringLiteral("сектор 128: вне таблицы размещения")),
        fixture("mini FAT cycle", sample(), [](FilePatch &f) { f.setMiniFat(4, 3); },
                P::MiniSector, 3, QStringLiteral("мини-сектор 3: цепочка замкнута в цикл")),
        fixture("mini FAT link beyond the mini FAT", sampleForMiniFat(),
                [](FilePatch &f) { f.setFat(f.u32(fmt::kHeaderFirstMiniFatSector), fmt::kEndOfChain); },
                P::MiniSector, 128, QStringLiteral("мини-сектор 128: вне таблицы размещения")),
        fixture("stream referenced twice", sample(),
                [](FilePatch &f) { f.setU32(f.entryOffset(kMain) + fmt::kEntryStartSector, f.entryStart(kContainer)); },
                P::MiniSector, 2, QStringLiteral("мини-сектор 2: входит в две цепочки")),
        fixture("mini sector past the mini stream", sample(), entryField32(kMain, fmt::kEntryStartSector, 50),
                P::MiniSector, 50, QStringLiteral("мини-сектор 50: за пределами мини-потока")),
        fixture("mini stream size beyond the file", sample(),
                [](FilePatch &f) { f.setU64(f.entryOffset(kRoot) + fmt::kEntryStreamSize, 0x7FFFFFFF); },
                P::Entry, 0, QStringLiteral("элемент каталога 0: размер мини-потока 2147483647 больше файла")),
        fixture("small stream larger than the mini stream", sample(),
                [](FilePatch &f) { f.setU64(f.entryOffset(kContainer) + fmt::kEntryStreamSize, 4000); },
                P::Entry, 4, QStringLiteral("элемент каталога 4: размер 4000 больше мини-потока")),
        fixture("sibling cycle", sample(), entryField32(kBig, fmt::kEntryRightSibling, 1),
                P::Entry, 1, QStringLiteral("элемент каталога 1: на элемент ссылаются дважды")),
        fixture("sibling link to the root", sample(), entryField32(kContainer, fmt::kEntryLeftSibling, 0),
                P::Entry, 0, QStringLiteral("элемент каталога 0: на элемент ссылаются дважды")),
        fixture("child link to a missing entry", sample(), entryField32(kMetadata, fmt::kEntryChild, 99),
                P::Entry, 1, QStringLiteral("элемент каталога 1: ссылка на отсутствующий элемент 99")),
        fixture("one name twice in a storage", twoStorages(),
                [](FilePatch &f) { f.setName(f.entryOffset(QStringLiteral("Db")), QStringLiteral("Da")); },
                P::Entry, 2, QStringLiteral("элемент каталога 2: имя уже есть у другого элемента хранилища")),
        fixture("name longer than its field", sample(),
                [](FilePatch &f) { f.setU16(f.entryOffset(kBig) + fmt::kEntryNameLength, 66); },
                P::Entry, 2, QStringLiteral("элемент каталога 2: длина имени 66 байт")),
        fixture("odd name length", sample(),
                [](FilePatch &f) { f.setU16(f.entryOffset(kBig) + fmt::kEntryNameLength, 7); },
                P::Entry, 2, QStringLiteral("элемент каталога 2: длина имени 7 байт")),
        fixture("first entry not the root", sample(),
                [](FilePatch &f) { f.setU8(f.entryOffset(kRoot) + fmt::kEntryObjectType, fmt::kObjectStorage); },
                P::Entry, 0, QStringLiteral("элемент каталога 0: первый элемент не корневое хранилище")),
        fixture("second root", sample(),
                [](FilePatch &f) { f.setU8(f.entryOffset(kBig) + fmt::kEntryObjectType, fmt::kObjectRoot); },
                P::Entry, 2, QStringLiteral("элемент каталога 2: второе корневое хранилище")),
        fixture("storages nested too deep", deeplyNested(129), [](FilePatch &) {},
                P::Entry, 129, QStringLiteral("элемент каталога 129: хранилища вложены глубже 128 уровней")),
    };
}

} // namespace storage_test
