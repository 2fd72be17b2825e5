// Lists the tree of a compound file of about 50 MB and extracts a 20 MB
// stream from it, with our reader and with python3-olefile on the same file
// in the same run, and prints the best time of each and their ratio
// (ours / olefile; below 1 means ours is faster). olefile times itself, so
// the interpreter's start-up is not counted. Each job opens the file anew;
// our extraction writes through QSaveFile, which syncs the file to disk,
// olefile's with a plain write.
#include "md_storage_viewer/selected_stream.h"
#include "md_storage_viewer/storage_tree.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/writer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

using namespace platform::storage;

constexpr int kRuns = 5;
const QStringList kStreamPath = {QStringLiteral("Metadata"), QStringLiteral("Main MetaData Stream")};

QByteArray bytesOf(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

// 200 storages of 30 streams (every fifth 20 000 bytes, the rest in the
// mini stream) around one 20 MB stream: about 52 MB in 6 200 elements.
void writeSample(const QString &path)
{
    StorageContent root;
    root.addStorage(kStreamPath[0]).addStream(kStreamPath[1], bytesOf(20 * 1024 * 1024, 0));
    for (int s = 0; s < 200; ++s) {
        StorageContent &storage = root.addStorage(QStringLiteral("Справочник %1").arg(s));
        for (int i = 0; i < 30; ++i)
            storage.addStream(QStringLiteral("Поток %1").arg(i), bytesOf(i % 5 == 0 ? 20000 : 200 + 100 * i, s * 30 + i));
    }
    saveCompoundFile(root, path);
}

double bestSeconds(const std::function<void()> &job)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        job();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

size_t listTree(const QString &path)
{
    const auto tree = md_storage_viewer::ReadStorageTree(CompoundFile::open(path).root());
    return md_storage_viewer::NodesInTreeOrder(tree).size();
}

qsizetype extract(const QString &path, const QString &output)
{
    const auto bytes = md_storage_viewer::ReadStreamAt(CompoundFile::open(path).root(), kStreamPath);
    QSaveFile file(output);
    if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return -1;
    return bytes->size();
}

void printRow(const char *job, double ours, double olefile)
{
    std::printf("%-34s %10.2f ms %12.2f ms %10.3f\n", job, ours * 1e3, olefile * 1e3, ours / olefile);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.MD"));
    writeSample(path);
    const QString output = dir.filePath(QStringLiteral("stream.bin"));
    std::printf("file: %.1f MB, %zu tree nodes, stream of %lld bytes\n", QFileInfo(path).size() / 1e6,
                listTree(path), static_cast<long long>(extract(path, output)));

    const double oursTree = bestSeconds([&] { listTree(path); });
    const double oursExtract = bestSeconds([&] { extract(path, output); });

    QProcess python;
    python.start(QStringLiteral(OSTREL_SYSTEM_PYTHON),
                 {QStringLiteral(OSTREL_OLEFILE_SIDE), path, kStreamPath.join(u'/'),
                  dir.filePath(QStringLiteral("olefile.bin")), QString::number(kRuns)});
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "olefile side failed: %s\n", python.readAllStandardError().constData());
        return 1;
    }
    const QJsonObject olefile = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    std::printf("olefile: %d elements, stream of %lld bytes\n\n", olefile.value(u"elements").toInt(),
                static_cast<long long>(olefile.value(u"bytes").toInteger()));
    std::printf("%-34s %13s %15s %10s\n", "best of 5", "ours", "olefile", "ratio");
    printRow("list the tree", oursTree, olefile.value(u"tree").toDouble());
    printRow("extract the 20 MB stream", oursExtract, olefile.value(u"extract").toDouble());
    return 0;
}
