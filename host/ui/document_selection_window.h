// The host's modal window for choosing a document of one kind: number, date
// and comment of each, in the order the base keeps them.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/records.h"

#include <QDialog>
#include <optional>
#include <vector>

class QDialogButtonBox;
class QTreeWidget;

namespace host::engine {
class Base;
}

namespace host::ui {

class DocumentSelectionWindow : public QDialog {
    Q_OBJECT

public:
    // `title` is the caption; a blank one gives "Журнал документов " and the kind.
    DocumentSelectionWindow(engine::Base &base, const config::DocumentDef &kind, const QString &title,
                            QWidget *parent = nullptr);

    // The document taken by OK; nullopt before that.
    const std::optional<engine::DocumentRecord> &chosen() const { return m_chosen; }

private slots:
    void updateButtons();
    void acceptCurrent();

private:
    QTreeWidget *m_tree;
    QDialogButtonBox *m_buttons;
    std::vector<engine::DocumentRecord> m_records;   // in the order of the tree's rows
    std::optional<engine::DocumentRecord> m_chosen;
};

} // namespace host::ui
