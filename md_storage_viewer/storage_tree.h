// The storage tree as the viewer shows it: one node text per element
// ("name=TYPE"), "<Root>" on top, storages holding their elements in the
// order the file enumerates them; and the split of a node text back into
// its name and type.
#pragma once

#include "platform/storage/compound_file.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace md_storage_viewer {

inline const QString kRootText = QStringLiteral("<Root>");
inline const QString kStorageType = QStringLiteral("STORAGE");
inline const QString kStreamType = QStringLiteral("STREAM");

struct StorageNode {
    QString text;
    // The stored names from the root down to this element; empty for the
    // root. Opening a stream goes by these, not by the node text, which
    // loses leading control characters and everything after an "=".
    QStringList path;
    std::vector<StorageNode> children;
};

QString TypeName(platform::storage::ElementKind kind);
QString NodeText(const platform::storage::Element &element);

// The node text's first and second "="-separated word, each trimmed.
QString NodeName(const QString &nodeText);
QString NodeType(const QString &nodeText);
// The name the search compares: the first word of the trimmed node text,
// trimmed. It differs from NodeName only when blanks or control characters
// come before the first "=", as in " =STREAM", whose NodeName is empty.
QString SearchName(const QString &nodeText);

// The whole tree of the file's root storage.
StorageNode ReadStorageTree(const platform::storage::Storage &root);

// The tree's nodes in tree order (each node before its children) with
// their depth, the root at depth 0.
struct NodeAtDepth {
    const StorageNode *node;
    int depth;
};
std::vector<NodeAtDepth> NodesInTreeOrder(const StorageNode &root);

} // namespace md_storage_viewer
