// The upper half of the reader: the directory of a compound file, checked as
// a whole when the file is opened, with each storage's children in the order
// of its stored sibling tree and each stream's chain. Internal to
// platform/storage; compound_file.h is the public face.
#pragma once

#include "platform/storage/sector_file.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <unordered_map>
#include <vector>

namespace platform::storage::detail {

struct Entry {
    QString name;
    quint8 type = 0;
    quint32 left = 0;
    quint32 right = 0;
    quint32 child = 0;
    quint32 start = 0;
    quint64 size = 0;
};

class Directory {
public:
    static constexpr quint32 kRootId = 0;
    // Storages nest at most this deep below the root.
    static constexpr int kMaxStorageDepth = 128;

    Directory(std::unique_ptr<QIODevice> device, const QString &fileName);

    const Entry &entry(quint32 id) const { return m_entries.at(id); }
    // The ids of a storage's elements, left subtree, entry, right subtree.
    const std::vector<quint32> &children(quint32 storageId) const { return m_children.at(storageId).inOrder; }
    // The child of that exact name, when it has that object type.
    std::optional<quint32> findChild(quint32 storageId, const QString &name, quint8 type) const;
    QByteArray readStream(quint32 streamId) const;

private:
    Entry parseEntry(quint32 id) const;
    void loadMiniStream();
    void loadMiniFat();
    void checkTree();
    std::vector<quint32> walkSiblings(quint32 storageId);
    void enterSibling(quint32 id, quint32 holder);
    void checkStream(quint32 id);
    std::vector<FileSpan> miniStreamSpans(const std::vector<quint32> &chain, quint64 bytes) const;

    SectorFile m_file;
    QByteArray m_directoryBytes;
    quint64 m_entryCount = 0;
    std::vector<bool> m_entered;
    std::unordered_map<quint32, Entry> m_entries;
    struct Children {
        std::vector<quint32> inOrder;
        QHash<QString, quint32> byName;  // so that lookups stay fast in storages of many elements
    };
    std::unordered_map<quint32, Children> m_children;
    std::unordered_map<quint32, std::vector<quint32>> m_streamChains;
    std::vector<quint32> m_miniStreamChain;
    ChainTable m_miniFat;
};

} // namespace platform::storage::detail
