// The host's modal window for choosing a catalog element: the catalog's
// levels as a tree (groups open on demand, listed first when the catalog
// says so), limited to one owner's elements when an owner is in force and
// naming each element's owner otherwise; OK, Enter or a double click takes
// the current element, never a group.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/records.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QDialogButtonBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace host::engine {
class Base;
}

namespace host::ui {

class CatalogSelectionWindow : public QDialog {
    Q_OBJECT

public:
    // `title` is the caption; a blank one gives "Справочник " and the kind.
    CatalogSelectionWindow(engine::Base &base, const config::CatalogDef &catalog, qint64 owner,
                           const QString &title, QWidget *parent = nullptr);

    // The element taken by OK; nullopt before that.
    const std::optional<engine::ElementRecord> &chosen() const { return m_chosen; }

private slots:
    void loadChildren(QTreeWidgetItem *group);
    void updateButtons();
    void activate(QTreeWidgetItem *item);
    void acceptCurrent();

private:
    void addLevel(QTreeWidgetItem *parentItem, qint64 parent);
    const engine::ElementRecord *recordOf(const QTreeWidgetItem *item) const;
    bool showsOwners() const;
    QString ownerName(qint64 owner);

    engine::Base &m_base;
    const config::CatalogDef &m_catalog;
    qint64 m_owner;
    QTreeWidget *m_tree;
    QDialogButtonBox *m_buttons;
    std::vector<engine::ElementRecord> m_records;   // indexed by the items' data
    std::optional<engine::ElementRecord> m_chosen;
    QHash<qint64, QString> m_ownerNames;
};

} // namespace host::ui
