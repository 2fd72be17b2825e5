// Reading and checking the directory. Once a Directory is built:
//
//  (1) Every entry reachable from the root was entered exactly once: a
//      sibling or child link to an entry already entered (a cycle, or two
//      parents) is damage, so the walks are bounded by the entry count.
//  (2) The walks use explicit stacks, and storages nest at most
//      kMaxStorageDepth deep, so neither this code nor a caller that
//      recurses over the storages can exhaust the call stack.
//  (3) Each stream's size was compared with the file (or the mini stream)
//      before its chain was walked, and its chain holds enough units for
//      the size; readStream allocates only that size.
//  (4) No two elements of one storage have the same name, so a name opens
//      exactly one element, and a caller that walks the storages by name
//      visits each storage once (two storages of one name on every level
//      would make such a walk visit 2^depth storages).
#include "platform/storage/directory.h"

#include "platform/storage/format.h"

#include <QtEndian>

namespace platform::storage::detail {

using namespace format;

namespace {

quint64 unitsFor(quint64 bytes, quint64 unit)
{
    return (bytes + unit - 1) / unit;
}

} // namespace

Directory::Directory(std::unique_ptr<QIODevice> device, const QString &fileName)
    : m_file(std::move(device), fileName), m_miniFat(fileName, DamagedPart::MiniSector, 0)
{
    const Header &header = m_file.header();
    if (header.firstDirectorySector == kEndOfChain)
        m_file.damaged(DamagedPart::Header, 0, QStringLiteral("нет каталога"));
    const std::vector<quint32> chain =
        m_file.fat().walk(header.firstDirectorySector, std::nullopt, DamagedPart::Header, 0);
    m_directoryBytes = m_file.readChain(chain, quint64(chain.size()) * m_file.sectorSize());
    m_entryCount = quint64(m_directoryBytes.size()) / kEntrySize;
    m_entered.assign(m_entryCount, false);

    m_entries.emplace(kRootId, parseEntry(kRootId));
    m_entered[kRootId] = true;
    if (entry(kRootId).type != kObjectRoot)
        m_file.damaged(DamagedPart::Entry, kRootId, QStringLiteral("первый элемент не корневое хранилище"));
    loadMiniStream();
    loadMiniFat();
    checkTree();
}

Entry Directory::parseEntry(quint32 id) const
{
    const char *at = m_directoryBytes.constData() + qsizetype(id) * kEntrySize;
    const quint16 nameBytes = qFromLittleEndian<quint16>(at + kEntryNameLength);
    if (nameBytes < 2 || nameBytes > kEntryNameCapacity || nameBytes % 2 != 0)
        m_file.damaged(DamagedPart::Entry, id, QStringLiteral("длина имени %1 байт").arg(nameBytes));
    Entry entry;
    entry.name.resize(nameBytes / 2 - 1);
    for (qsizetype i = 0; i < entry.name.size(); ++i)
        entry.name[i] = QChar(qFromLittleEndian<quint16>(at + kEntryName + 2 * i));
    entry.type = quint8(at[kEntryObjectType]);
    entry.left = qFromLittleEndian<quint32>(at + kEntryLeftSibling);
    entry.right = qFromLittleEndian<quint32>(at + kEntryRightSibling);
    entry.child = qFromLittleEndian<quint32>(at + kEntryChild);
    entry.start = qFromLittleEndian<quint32>(at + kEntryStartSector);
    entry.size = qFromLittleEndian<quint64>(at + kEntryStreamSize);
    // Version 3 sizes are 32-bit; old writers left garbage in the high half.
    if (m_file.header().majorVersion == kVersion3)
        entry.size &= 0xFFFFFFFFu;
    return entry;
}

void Directory::loadMiniStream()
{
    const Entry &root = entry(kRootId);
    if (root.size == 0)
        return;
    if (root.size > m_file.sectorCount() * m_file.sectorSize())
        m_file.damaged(DamagedPart::Entry, kRootId, QStringLiteral("размер мини-потока %1 больше файла").arg(root.size));
    m_miniStreamChain = m_file.fat().walk(root.start, unitsFor(root.size, m_file.sectorSize()),
                                          DamagedPart::Entry, kRootId);
}

void Directory::loadMiniFat()
{
    const quint64 miniSectors = unitsFor(entry(kRootId).size, kMiniSectorSize);
    m_miniFat = ChainTable(m_file.fileName(), DamagedPart::MiniSector, miniSectors);
    const quint32 first = m_file.header().firstMiniFatSector;
    // Some writers mark a missing mini FAT as a free sector.
    if (first == kEndOfChain || first == kFreeSector)
        return;
    const std::vector<quint32> chain = m_file.fat().walk(first, std::nullopt, DamagedPart::Header, 0);
    const QByteArray bytes = m_file.readChain(chain, quint64(chain.size()) * m_file.sectorSize());
    std::vector<quint32> links(size_t(bytes.size()) / 4);
    for (size_t i = 0; i < links.size(); ++i)
        links[i] = qFromLittleEndian<quint32>(bytes.constData() + 4 * i);
    m_miniFat.setLinks(std::move(links));
}

// Storages are visited from an explicit stack; each storage's sibling tree
// is walked in order, which fixes the order of its elements.
void Directory::checkTree()
{
    struct Pending {
        quint32 storage;
        int depth;
    };
    std::vector<Pending> pending{{kRootId, 0}};
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        Children children{walkSiblings(current.storage), {}};
        children.byName.reserve(qsizetype(children.inOrder.size()));
        for (quint32 id : children.inOrder) {
            const Entry &child = entry(id);
            if (child.type == kObjectRoot)
                m_file.damaged(DamagedPart::Entry, id, QStringLiteral("второе корневое хранилище"));
            if (children.byName.contains(child.name))
                m_file.damaged(DamagedPart::Entry, id, QStringLiteral("имя уже есть у другого элемента хранилища"));
            children.byName.insert(child.name, id);
            if (child.type == kObjectStorage) {
                if (current.depth + 1 > kMaxStorageDepth)
                    m_file.damaged(DamagedPart::Entry, id,
                                   QStringLiteral("хранилища вложены глубже %1 уровней").arg(kMaxStorageDepth));
                pending.push_back({id, current.depth + 1});
            } else if (child.type == kObjectStream) {
                checkStream(id);
            }
        }
        m_children.emplace(current.storage, std::move(children));
    }
}

std::optional<quint32> Directory::findChild(quint32 storageId, const QString &name, quint8 type) const
{
    const QHash<QString, quint32> &byName = m_children.at(storageId).byName;
    const auto found = byName.constFind(name);
    if (found == byName.constEnd() || entry(*found).type != type)
        return std::nullopt;
    return *found;
}

std::vector<quint32> Directory::walkSiblings(quint32 storageId)
{
    std::vector<quint32> inOrder;
    std::vector<quint32> path;
    quint32 next = entry(storageId).child;
    quint32 holder = storageId;
    while (next != kNoEntry || !path.empty()) {
        while (next != kNoEntry) {
            enterSibling(next, holder);
            path.push_back(next);
            holder = next;
            next = entry(next).left;
        }
        const quint32 id = path.back();
        path.pop_back();
        inOrder.push_back(id);
        holder = id;
        next = entry(id).right;
    }
    return inOrder;
}

void Directory::enterSibling(quint32 id, quint32 holder)
{
    if (id >= m_entryCount)
        m_file.damaged(DamagedPart::Entry, holder, QStringLiteral("ссылка на отсутствующий элемент %1").arg(id));
    if (m_entered[id])
        m_file.damaged(DamagedPart::Entry, id, QStringLiteral("на элемент ссылаются дважды"));
    m_entered[id] = true;
    m_entries.emplace(id, parseEntry(id));
}

void Directory::checkStream(quint32 id)
{
    const Entry &stream = entry(id);
    std::vector<quint32> chain;
    if (stream.size == 0) {
        // An empty stream owns no sector, whatever its start says.
    } else if (stream.size < m_file.header().miniStreamCutoff) {
        if (stream.size > m_miniFat.unitCount() * kMiniSectorSize)
            m_file.damaged(DamagedPart::Entry, id, QStringLiteral("размер %1 больше мини-потока").arg(stream.size));
        chain = m_miniFat.walk(stream.start, unitsFor(stream.size, kMiniSectorSize), DamagedPart::Entry, id);
    } else {
        if (stream.size > m_file.sectorCount() * m_file.sectorSize())
            m_file.damaged(DamagedPart::Entry, id, QStringLiteral("размер %1 больше файла").arg(stream.size));
        chain = m_file.fat().walk(stream.start, unitsFor(stream.size, m_file.sectorSize()), DamagedPart::Entry, id);
    }
    m_streamChains.emplace(id, std::move(chain));
}

std::vector<FileSpan> Directory::miniStreamSpans(const std::vector<quint32> &chain, quint64 bytes) const
{
    std::vector<FileSpan> spans;
    spans.reserve(chain.size());
    const quint32 sectorSize = m_file.sectorSize();
    for (quint32 miniSector : chain) {
        if (bytes == 0)
            break;
        // A mini sector never straddles two sectors: 64 divides the sector size.
        const quint64 offset = quint64(miniSector) * kMiniSectorSize;
        const quint32 sector = m_miniStreamChain[offset / sectorSize];
        const quint64 length = std::min<quint64>(bytes, kMiniSectorSize);
        spans.push_back(FileSpan{m_file.sectorOffset(sector) + qint64(offset % sectorSize), qint64(length), sector});
        bytes -= length;
    }
    return spans;
}

QByteArray Directory::readStream(quint32 streamId) const
{
    const Entry &stream = entry(streamId);
    const std::vector<quint32> &chain = m_streamChains.at(streamId);
    if (stream.size == 0)
        return {};
    if (stream.size < m_file.header().miniStreamCutoff)
        return m_file.readSpans(miniStreamSpans(chain, stream.size));
    return m_file.readChain(chain, stream.size);
}

} // namespace platform::storage::detail
