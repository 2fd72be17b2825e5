// The document selection window.
#include "host/ui/document_selection_window.h"

#include "host/engine/base.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace host::ui {
namespace {

// Lists the documents of one kind in a flat table and hands back a copy of the record the user
// accepts. The records are read once, while the window is constructed, and the rows are built from
// them in the same order. That shared order is the only link between a row and its record, so
// accepting turns the current row's position into an index.
const QString kComment = QStringLiteral("Комментарий");

// The attribute may belong to this kind's header or be common to the configuration's documents;
// either is enough to fill the column.
bool hasComment(const engine::Base &base, const config::DocumentDef &kind)
{
    return kind.headerAttribute(kComment) || base.configuration().commonAttribute(kComment);
}

} // namespace

DocumentSelectionWindow::DocumentSelectionWindow(engine::Base &base, const config::DocumentDef &kind,
                                                 const QString &title, QWidget *parent)
    : QDialog(parent), m_tree(new QTreeWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_records(base.documentsOf(kind.identifier))
{
    setObjectName(QStringLiteral("DocumentSelectionWindow"));
    setWindowTitle(title.trimmed().isEmpty() ? QStringLiteral("Журнал документов ") + kind.identifier : title);
    resize(560, 400);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Документ: ") + kind.identifier, this);
    heading->setObjectName(QStringLiteral("KindLabel"));
    layout->addWidget(heading);

    m_tree->setObjectName(QStringLiteral("Documents"));
    m_tree->setHeaderLabels({QStringLiteral("Номер"), QStringLiteral("Дата"), kComment});
    m_tree->setRootIsDecorated(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Settled once before the loop. Without the attribute the column keeps its heading but its
    // cells stay empty, and the base is never asked for a value it does not define.
    const bool comments = hasComment(base, kind);
    // Row n must stay m_records[n]: sorting the tree or skipping a record here would make
    // acceptCurrent return the wrong document.
    for (const engine::DocumentRecord &r : m_records) {
        auto *item = new QTreeWidgetItem(m_tree);
        item->setText(0, r.number);
        item->setText(1, QLocale::system().toString(r.date, QLocale::ShortFormat));
        if (comments)
            item->setText(2, base.presentation(base.documentAttribute(base.own(engine::Value::document(kind.identifier, r.id)), kComment)));
    }
    layout->addWidget(m_tree);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    layout->addWidget(m_buttons);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &DocumentSelectionWindow::updateButtons);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &DocumentSelectionWindow::acceptCurrent);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DocumentSelectionWindow::acceptCurrent);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // Needed for an empty list, where no current item is ever set and OK must be disabled.
    updateButtons();
}

void DocumentSelectionWindow::updateButtons()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_tree->currentItem() != nullptr);
}

// Reached from OK and from a double click. With no current item the index is -1, so the window
// stays open and nothing is chosen.
void DocumentSelectionWindow::acceptCurrent()
{
    const int row = m_tree->indexOfTopLevelItem(m_tree->currentItem());
    if (row < 0 || std::size_t(row) >= m_records.size())
        return;
    // Stored before accept closes the window, so a caller that sees Accepted finds the choice
    // filled in.
    m_chosen = m_records[std::size_t(row)];
    accept();
}

} // namespace host::ui
