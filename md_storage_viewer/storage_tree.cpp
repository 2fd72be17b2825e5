// Building the storage tree from a compound file, and node texts.
#include "md_storage_viewer/storage_tree.h"

#include "common/text/text.h"

namespace md_storage_viewer {

using platform::storage::Element;
using platform::storage::ElementKind;
using platform::storage::Storage;

namespace {

// Copies the directory of a compound file into plain StorageNode values and lists them with their
// depths. ReadStorageTree makes the root and AddChildren fills it by recursion; NodesInTreeOrder
// walks the result in the same order. NodeText joins name and type with "=", and NodeName and
// NodeType cut that text apart again, so a name that itself holds "=" does not survive the round
// trip.
void AddChildren(StorageNode &node, const Storage &storage)
{
    for (const Element &element : storage.elements()) {
        StorageNode child{NodeText(element), node.path + QStringList{element.name}, {}};
        if (element.kind == ElementKind::Storage)
            AddChildren(child, *storage.storage(element.name));  // the reader bounds the depth
        // Moved in only after its own children are filled, so the finished subtree is not copied.
        node.children.push_back(std::move(child));
    }
}

void AppendInTreeOrder(const StorageNode &node, int depth, std::vector<NodeAtDepth> &out)
{
    // Keeps the address of the caller's node, so the list is usable only while that tree lives
    // unchanged.
    out.push_back({&node, depth});
    for (const StorageNode &child : node.children)
        AppendInTreeOrder(child, depth + 1, out);
}

} // namespace

QString TypeName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::Storage:
        return kStorageType;
    case ElementKind::Stream:
        return kStreamType;
    case ElementKind::LockBytes:
        return QStringLiteral("LOCKBYTES");
    case ElementKind::Property:
        return QStringLiteral("PROPERTY");
    default:
        return QStringLiteral("???");
    }
}

QString NodeText(const Element &element)
{
    return element.name + u'=' + TypeName(element.kind);
}

QString NodeName(const QString &nodeText)
{
    return common::Trim(common::FieldAt(QStringLiteral("="), nodeText, 1));
}

QString NodeType(const QString &nodeText)
{
    // Fields count from 1: "A=B=STORAGE" has the name "A" and the type "B".
    return common::Trim(common::FieldAt(QStringLiteral("="), nodeText, 2));
}

QString SearchName(const QString &nodeText)
{
    return NodeName(common::Trim(nodeText));
}

StorageNode ReadStorageTree(const Storage &root)
{
    StorageNode tree{kRootText, {}, {}};
    AddChildren(tree, root);
    return tree;
}

std::vector<NodeAtDepth> NodesInTreeOrder(const StorageNode &root)
{
    std::vector<NodeAtDepth> out;
    AppendInTreeOrder(root, 0, out);
    return out;
}

} // namespace md_storage_viewer
