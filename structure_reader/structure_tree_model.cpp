// Item model over the structure tree: the internal id of an index is the
// node's position in file order.
#include "structure_reader/structure_tree_model.h"

namespace structure_reader {

// Presents a StructureTree as a read-only model of one column. Each index carries its node's
// position in file order, and an invalid index stands for -1, the parent of the top-level nodes,
// so the tree's own row, parent and child links answer the view's questions.
StructureTreeModel::StructureTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

void StructureTreeModel::setTree(StructureTree tree)
{
    beginResetModel();
    // Replaced between the two reset calls, because the positions held by existing indexes belong
    // to the old tree.
    m_tree = std::move(tree);
    endResetModel();
}

void StructureTreeModel::clear()
{
    setTree(StructureTree());
}

QModelIndex StructureTreeModel::indexOfNode(int node) const
{
    // A top-level node's parent is -1, which ends here as the invalid index; parent() relies on
    // that.
    if (node < 0 || node >= m_tree.size())
        return {};
    return createIndex(m_tree.rowOf(node), 0, quintptr(node));
}

QModelIndex StructureTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Children hang under column 0 alone; rowCount keeps the same rule, so both agree on which
    // indexes exist.
    if (column != 0 || row < 0 || (parent.isValid() && parent.column() != 0))
        return {};
    const std::vector<int> &children = m_tree.childrenOf(nodeOf(parent));
    if (std::size_t(row) >= children.size())
        return {};
    return createIndex(row, 0, quintptr(children[std::size_t(row)]));
}

QModelIndex StructureTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOfNode(m_tree.parentOf(nodeOf(child)));
}

int StructureTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(m_tree.childrenOf(nodeOf(parent)).size());
}

int StructureTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant StructureTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_tree.node(nodeOf(index)).text;
}

Qt::ItemFlags StructureTreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace structure_reader
