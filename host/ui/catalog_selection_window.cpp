// The catalog selection window.
#include "host/ui/catalog_selection_window.h"

#include "host/engine/base.h"
#include "host/ui/window_handler.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace host::ui {
namespace {

// Item data: the index into the window's records, or -1 for the marker child
// that makes a group expandable before its level is read.
constexpr int kRecordRole = Qt::UserRole;
// Negative on purpose: recordOf accepts an index only from 0 up, so a marker child yields no
// record and can neither be accepted nor toggled.
constexpr int kUnreadLevel = -1;

} // namespace

// The base and the catalog definition are kept by reference, so both must outlive the window. The
// columns and the signal connections are set up before the top level is read at the end.
CatalogSelectionWindow::CatalogSelectionWindow(engine::Base &base, const config::CatalogDef &catalog,
                                               qint64 owner, const QString &title, QWidget *parent)
    : QDialog(parent), m_base(base), m_catalog(catalog), m_owner(owner), m_tree(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("CatalogSelectionWindow"));
    setWindowTitle(title.trimmed().isEmpty() ? QStringLiteral("Справочник ") + catalog.identifier : title);
    resize(520, 440);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Справочник: ") + catalog.identifier, this);
    heading->setObjectName(QStringLiteral("CatalogLabel"));
    layout->addWidget(heading);
    // An owner of 0 means that none is in force. When the store finds no element for a nonzero
    // owner, the label still appears, with an empty name.
    if (owner != 0) {
        const std::optional<engine::ElementRecord> ownerRecord = base.store().element(owner);
        auto *ownerLabel = new QLabel(QStringLiteral("Владелец: ") + (ownerRecord ? ownerRecord->name : QString()), this);
        ownerLabel->setObjectName(QStringLiteral("OwnerLabel"));
        layout->addWidget(ownerLabel);
    }

    m_tree->setObjectName(QStringLiteral("Elements"));
    QStringList headers{QStringLiteral("Код"), QStringLiteral("Наименование")};
    // Without an owner in force, the elements of every owner are listed:
    // each says whose it is.
    if (showsOwners())
        headers << QStringLiteral("Владелец");
    m_tree->setHeaderLabels(headers);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // With a third column the name is no longer the last section, which the tree's header
    // stretches by default, so it is sized to its contents and the owner column takes the
    // remaining width.
    if (showsOwners())
        m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // A catalog with a single level has nothing to expand, so its rows get no space for expanders.
    m_tree->setRootIsDecorated(catalog.levels > 1);
    layout->addWidget(m_tree);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    layout->addWidget(m_buttons);

    // Enter and double click open or close a group and take an element, as
    // in the selection windows users know; the tree does not also expand on
    // double click by itself, which would undo the toggle.
    m_tree->setExpandsOnDoubleClick(false);
    // Reading a level asks the base, which may refuse.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *group) {
        runWindowHandler(this, [&] { loadChildren(group); });
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CatalogSelectionWindow::updateButtons);
    connect(m_tree, &QTreeWidget::itemActivated, this, &CatalogSelectionWindow::activate);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CatalogSelectionWindow::acceptCurrent);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Parent id 0 asks for the top level, and the null item makes the rows top-level ones. Deeper
    // levels are read only by loadChildren.
    addLevel(nullptr, 0);
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // An empty catalog never changes the current item, so no signal would disable OK; this call
    // does.
    updateButtons();
}

// Reads one level and adds an item and a record for each element. Records of all opened levels
// share m_records, in the order they were read, not in tree order, which is why items carry an
// index.
void CatalogSelectionWindow::addLevel(QTreeWidgetItem *parentItem, qint64 parent)
{
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon elementIcon = style()->standardIcon(QStyle::SP_FileIcon);
    std::vector<engine::ElementRecord> level = m_base.catalogLevel(m_catalog.identifier, parent, m_owner);
    // The partition is stable, so groups and elements each keep the base's order: element A, group
    // B, element C, group D become B, D, A, C.
    if (m_catalog.groupsFirst)
        std::stable_partition(level.begin(), level.end(), [](const engine::ElementRecord &r) { return r.isGroup; });
    for (engine::ElementRecord &r : level) {
        auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_tree);
        item->setText(0, r.code);
        item->setText(1, r.name);
        if (showsOwners())
            item->setText(2, ownerName(r.owner));
        item->setIcon(0, r.isGroup ? groupIcon : elementIcon);
        // The size before push_back is the index the record is about to get: with 5 records
        // stored, the item holds 5 and the record lands in m_records[5].
        item->setData(0, kRecordRole, int(m_records.size()));
        if (r.isGroup) {
            auto *marker = new QTreeWidgetItem(item);
            marker->setData(0, kRecordRole, kUnreadLevel);
        }
        // Moving empties r, so this stays the last use of it in the loop. Growing the vector may
        // also relocate it, which invalidates pointers obtained earlier from recordOf.
        m_records.push_back(std::move(r));
    }
}

// Both the constructor and addLevel ask this, so the third heading and the third text appear
// together or not at all.
bool CatalogSelectionWindow::showsOwners() const
{
    return !m_catalog.owner.isEmpty() && m_owner == 0;
}

// Names are cached by owner id, so elements sharing an owner cost one store lookup. An owner of 0
// or one not found is cached as an empty name and not looked up again.
QString CatalogSelectionWindow::ownerName(qint64 owner)
{
    auto it = m_ownerNames.find(owner);
    if (it == m_ownerNames.end()) {
        const std::optional<engine::ElementRecord> r = owner ? m_base.store().element(owner) : std::nullopt;
        it = m_ownerNames.insert(owner, r ? r->name : QString());
    }
    return it.value();
}

// Acts only while the sole child is the unread marker, so collapsing and expanding again adds no
// duplicates. A group with one real child passes the count test but holds an index of 0 or more,
// and is left alone.
void CatalogSelectionWindow::loadChildren(QTreeWidgetItem *group)
{
    if (group->childCount() != 1 || group->child(0)->data(0, kRecordRole).toInt() != kUnreadLevel)
        return;
    // takeChild only detaches the item, leaving its deletion to the caller.
    delete group->takeChild(0);
    // The id is passed by value, since addLevel may relocate m_records and leave r dangling; r
    // must not be used after the call.
    if (const engine::ElementRecord *r = recordOf(group))
        addLevel(group, r->id);
}

// Gives null for no item, for a marker and for an index out of range. The pointer is good only
// until the next addLevel.
const engine::ElementRecord *CatalogSelectionWindow::recordOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const int index = item->data(0, kRecordRole).toInt();
    return index >= 0 && std::size_t(index) < m_records.size() ? &m_records[std::size_t(index)] : nullptr;
}

void CatalogSelectionWindow::updateButtons()
{
    const engine::ElementRecord *r = recordOf(m_tree->currentItem());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(r && !r->isGroup);
}

// Expanding a group emits itemExpanded, which reads its level the first time.
void CatalogSelectionWindow::activate(QTreeWidgetItem *item)
{
    const engine::ElementRecord *r = recordOf(item);
    if (!r)
        return;
    if (r->isGroup)
        item->setExpanded(!item->isExpanded());
    else
        acceptCurrent();
}

// Checks for a group again because double click and Enter arrive here through activate, not
// through the OK button's enabled state.
void CatalogSelectionWindow::acceptCurrent()
{
    const engine::ElementRecord *r = recordOf(m_tree->currentItem());
    if (!r || r->isGroup)
        return;
    // Copied before accept, so the choice outlives the records and is set by the time exec
    // returns.
    m_chosen = *r;
    accept();
}

} // namespace host::ui
