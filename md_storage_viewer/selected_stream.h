// What the text pane shows for the node selected in the tree: a notice when
// the node is not a stream of a storage, otherwise the stream's text read
// from the file again.
#pragma once

#include "platform/storage/compound_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace md_storage_viewer {

struct SelectedNode {
    QString text;
    QString parentText;  // empty for the root, which has no parent
    QStringList path;    // stored names from the root
};

// The pane's lines. Empty when the stream is no longer in the file. Throws
// StorageError when the file cannot be opened or is damaged.
QStringList SelectedNodeLines(const QString &currentFile, const SelectedNode &node);

// The bytes of the stream at `path` (storages, then the stream), or nothing
// when one of them is missing.
std::optional<QByteArray> ReadStreamAt(const platform::storage::Storage &root, const QStringList &path);

} // namespace md_storage_viewer
