// The checks and the read behind the text pane.
#include "md_storage_viewer/selected_stream.h"

#include "md_storage_viewer/storage_tree.h"
#include "md_storage_viewer/stream_text.h"

namespace md_storage_viewer {

using platform::storage::CompoundFile;
using platform::storage::Storage;

// SelectedNodeLines judges a node by its texts alone and answers with a notice or, for a stream,
// goes on to ReadStreamAt, which follows the stored names down to the bytes.
std::optional<QByteArray> ReadStreamAt(const Storage &root, const QStringList &path)
{
    if (path.isEmpty())
        return std::nullopt;
    Storage storage = root;
    // Stops one name short of the end: for Deep/Deeper/Inner it descends twice and leaves Inner to
    // be opened as a stream.
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        auto child = storage.storage(path.at(i));
        if (!child)
            return std::nullopt;
        storage = *child;
    }
    const auto stream = storage.stream(path.back());
    if (!stream)
        return std::nullopt;
    return stream->readAll();
}

QStringList SelectedNodeLines(const QString &currentFile, const SelectedNode &node)
{
    if (NodeType(node.text) != kStreamType)
        return {node.text + QStringLiteral(": нужно выбрать STREAM")};
    const QString parentType = NodeType(node.parentText);
    // A stream directly in the root has the parent text "<Root>", which holds no second word, so
    // an empty type must pass.
    if (!parentType.isEmpty() && parentType != kStorageType)
        return {node.text + QStringLiteral(": ожидалось, что родитель STORAGE")};
    const auto bytes = ReadStreamAt(CompoundFile::open(currentFile).root(), node.path);
    if (!bytes)
        return {};
    return SplitLines(FilterStreamBytes(*bytes));
}

} // namespace md_storage_viewer
