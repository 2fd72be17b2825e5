// The tree listing and the stream extraction without a window, through the
// same tree and text rules as the window.
#include "md_storage_viewer/command_line.h"

#include "common/error.h"
#include "md_storage_viewer/selected_stream.h"
#include "md_storage_viewer/storage_tree.h"
#include "md_storage_viewer/stream_text.h"
#include "md_storage_viewer/text_file.h"
#include "platform/storage/compound_file.h"

#include <QFileInfo>
#include <optional>

namespace md_storage_viewer {

using platform::storage::CompoundFile;
using platform::storage::StorageError;

namespace {

// Runs the two windowless forms: the arguments are parsed, the file is checked and opened, its
// storages are read into a node tree, and the tree is listed or one stream is located and saved as
// text. The steps report failure by throwing, and RunCommandLine alone turns that into an exit
// status and a line on the error device.
const QString kTreeOption = QStringLiteral("--tree");
const QString kExtractOption = QStringLiteral("--extract");

constexpr int kNotCompound = 1;
constexpr int kFailure = 2;

// A failure that ends the command with its exit status.
struct CommandFailure {
    int status;
    QString text;
};

struct ExtractRequest {
    QString file;
    std::optional<QString> streamPath;
    QString output = kExtractFileName;
};

[[noreturn]] void throwUsage()
{
    throw CommandFailure{kFailure, QStringLiteral("Использование: md_storage_viewer --tree ФАЙЛ | "
                                                  "md_storage_viewer --extract ФАЙЛ [--stream ПУТЬ] [--out ФАЙЛ]")};
}

ExtractRequest ParseExtract(const QStringList &arguments)
{
    // The option and the file make two arguments and each further option adds two, so a valid
    // count is 2, 4 or 6. An odd count means an option without its value; refusing it here keeps i
    // + 1 in range below.
    if (arguments.size() < 2 || arguments.size() % 2 != 0)
        throwUsage();
    ExtractRequest request{arguments.at(1), std::nullopt, kExtractFileName};
    bool outputGiven = false;
    for (qsizetype i = 2; i < arguments.size(); i += 2) {
        // An option given a second time fails its condition and falls through to the usage error.
        if (arguments.at(i) == QStringLiteral("--stream") && !request.streamPath) {
            request.streamPath = arguments.at(i + 1);
        } else if (arguments.at(i) == QStringLiteral("--out") && !outputGiven) {
            request.output = arguments.at(i + 1);
            // The output has a default name, so its value cannot tell whether --out was given;
            // this flag does.
            outputGiven = true;
        } else {
            throwUsage();
        }
    }
    return request;
}

CompoundFile OpenCompoundFile(const QString &file)
{
    // Tested before opening, so a file of another format ends with status 1, while an error raised
    // by open() becomes status 2.
    if (!platform::storage::isCompoundFile(file))
        throw CommandFailure{kNotCompound, QFileInfo(file).fileName() + QStringLiteral(" - это не Doc-файл")};
    return CompoundFile::open(file);
}

void ListTree(const QString &file, QIODevice &out)
{
    const StorageNode tree = ReadStorageTree(OpenCompoundFile(file).root());
    QString text;
    // Two blanks a level: a node at depth 2 is indented by four.
    for (const NodeAtDepth &entry : NodesInTreeOrder(tree))
        text += QString(2 * entry.depth, u' ') + entry.node->text + u'\n';
    const QByteArray bytes = text.toUtf8();
    // A short write counts as a failure too, not only an error return.
    if (out.write(bytes) != bytes.size())
        throw CommandFailure{kFailure, QStringLiteral("Не удалось записать стандартный вывод: %1").arg(out.errorString())};
}

// Without a path: the first stream in tree order whose node is named
// "Main MetaData Stream".
std::optional<QStringList> FindMainStream(const StorageNode &tree)
{
    for (const NodeAtDepth &entry : NodesInTreeOrder(tree)) {
        // The type is compared as well, so a storage of the same name is passed over.
        if (NodeName(entry.node->text) == kMainStreamName && NodeType(entry.node->text) == kStreamType)
            return entry.node->path;
    }
    return std::nullopt;
}

void Extract(const ExtractRequest &request)
{
    const CompoundFile file = OpenCompoundFile(request.file);
    // Empty parts of a given path are dropped: "/A//B" and "A/B" name the same stream.
    std::optional<QStringList> path;
    if (request.streamPath)
        path = request.streamPath->split(u'/', Qt::SkipEmptyParts);
    else
        path = FindMainStream(ReadStorageTree(file.root()));
    // No main stream and no stream at the given path both end as nullopt and share one message.
    const auto bytes = path ? ReadStreamAt(file.root(), *path) : std::nullopt;
    if (!bytes)
        throw CommandFailure{kFailure, QStringLiteral("Поток \"%1\" не найден").arg(request.streamPath.value_or(kMainStreamName))};

    SaveStreamText(request.output, *bytes);
}

// The reason as one line on `err`, whatever line breaks a file name holds.
int Report(QIODevice &err, QString text, int status)
{
    text.replace(u'\n', u' ');
    err.write((text + u'\n').toUtf8());
    return status;
}

} // namespace

bool IsCommandLineForm(const QStringList &arguments)
{
    return !arguments.isEmpty() && (arguments.front() == kTreeOption || arguments.front() == kExtractOption);
}

int RunCommandLine(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    try {
        // A --tree with any other number of arguments falls through to the usage error.
        if (arguments.value(0) == kTreeOption && arguments.size() == 2)
            ListTree(arguments.at(1), out);
        else if (arguments.value(0) == kExtractOption)
            Extract(ParseExtract(arguments));
        else
            throwUsage();
        return 0;
    } catch (const CommandFailure &failure) {
        return Report(err, failure.text, failure.status);
    } catch (const common::Error &error) {
        return Report(err, error.text(), kFailure);
    } catch (const StorageError &error) {
        return Report(err, error.text(), kFailure);
    }
}

} // namespace md_storage_viewer
