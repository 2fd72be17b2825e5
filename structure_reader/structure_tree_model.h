// A read-only item model over a StructureTree, so the window's tree view
// shows exactly the tree that save and export work on.
#pragma once

#include "structure_reader/structure_tree.h"

#include <QAbstractItemModel>

namespace structure_reader {

class StructureTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit StructureTreeModel(QObject *parent = nullptr);

    const StructureTree &tree() const { return m_tree; }
    void setTree(StructureTree tree);
    void clear();

    // The model index of a node of the tree, by its position in file order.
    QModelIndex indexOfNode(int node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    static int nodeOf(const QModelIndex &index) { return index.isValid() ? int(index.internalId()) : -1; }

    StructureTree m_tree;
};

} // namespace structure_reader
