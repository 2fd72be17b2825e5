// The compound-file reader against python3-olefile (run with Debian's own
// python, which sees it), in two parts:
//  - in process: listing the tree of a file of about 50 MB and extracting a
//    20 MB stream from it (olefile times itself, so the interpreter's
//    start-up is not counted; below 1 means ours is faster);
//  - whole programs: `md_storage_viewer --extract` of a main metadata stream
//    of text at two sizes against olefile reading the same stream raw into a
//    file, each timed around its whole process (medians), with our peak
//    memory set against the stream's size.
// Each job opens the file anew; ours writes through QSaveFile, which syncs
// the file to disk, olefile's with a plain write.
#include "bench/common/measure.h"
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

// A main metadata stream of about `size` bytes as a configuration writes
// it: Windows-1251 text in CR LF lines, with the odd control byte the
// viewer drops.
QByteArray metadataText(qsizetype size)
{
    QByteArray text;
    text.reserve(size + 200);
    for (int n = 0; text.size() < size; ++n) {
        text += "{\"\xD1\xEF\xF0\xE0\xE2\xEE\xF7\xED\xE8\xEA\",\"" + QByteArray::number(n)
            + "\",\"\xCA\xEE\xE4\",\"\xCD\xE0\xE8\xEC\xE5\xED\xEE\xE2\xE0\xED\xE8\xE5\",\"0\",\"25\"}";
        text += (n % 50 == 0) ? "\x01\r\n" : "\r\n";
    }
    return text;
}

void writeMetadataFile(const QString &path, const QByteArray &stream)
{
    StorageContent root;
    root.addStorage(kStreamPath[0]).addStream(kStreamPath[1], stream);
    root.addStorage(QStringLiteral("TypedText")).addStream(QStringLiteral("Module"), bytesOf(4000, 7));
    saveCompoundFile(root, path);
}

const char *const kOlefileRawRead =
    "import olefile, sys\n"
    "ole = olefile.OleFileIO(sys.argv[1])\n"
    "data = ole.openstream(sys.argv[2]).read()\n"
    "ole.close()\n"
    "open(sys.argv[3], 'wb').write(data)\n";

// Our extraction and olefile's raw read of one stream, whole processes.
void compareExtraction(const QTemporaryDir &dir, const QString &olefileScript, bool olefile)
{
    const QString idle = dir.filePath(QStringLiteral("idle.MD"));
    writeMetadataFile(idle, "{}\r\n");
    const QString out = dir.filePath(QStringLiteral("extracted.txt"));
    const QString viewer = QStringLiteral(OSTREL_MD_STORAGE_VIEWER);
    const QStringList outArgs = {QStringLiteral("--out"), out};
    qint64 baseline = 0;
    for (int run = 0; run < bench::Runs(); ++run)
        if (const auto r = bench::RunChild(viewer, QStringList{QStringLiteral("--extract"), idle} + outArgs))
            baseline = std::max(baseline, r->peakBytes);

    std::printf("\nmd_storage_viewer --extract against olefile's raw read; medians of %d runs, whole processes\n",
                bench::Runs());
    std::printf("the program alone (a stream of a few bytes) peaks at %.1f MB\n", baseline / 1e6);
    bench::PrintHeader("olefile, s");
    for (const qsizetype size : {qsizetype(6) << 20, qsizetype(24) << 20}) {
        const QString path = dir.filePath(QStringLiteral("metadata-%1.MD").arg(size));
        writeMetadataFile(path, metadataText(size));
        std::vector<double> ours, peer;
        qint64 peak = 0;
        for (int run = 0; run < bench::Runs(); ++run) {
            if (const auto r = bench::RunChild(viewer, QStringList{QStringLiteral("--extract"), path} + outArgs)) {
                ours.push_back(r->seconds);
                peak = std::max(peak, r->peakBytes);
            }
            if (olefile)
                if (const auto r = bench::RunChild(QStringLiteral(OSTREL_SYSTEM_PYTHON),
                                                   {olefileScript, path, kStreamPath.join(u'/'),
                                                    dir.filePath(QStringLiteral("raw.bin"))}))
                    peer.push_back(r->seconds);
        }
        const QString label = QStringLiteral("%1 MB").arg(size >> 20);
        if (ours.empty()) {
            std::printf("md_storage_viewer --extract failed\n");
            continue;
        }
        bench::PrintRow(QStringLiteral("--extract, time"), label, bench::Median(ours),
                        peer.empty() ? std::nullopt : std::optional<double>(bench::Median(peer)), 1);
        bench::PrintMemoryRow(QStringLiteral("--extract, peak memory above the program's"), label,
                              peak - baseline, size, 2);
    }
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

    const bool olefileAvailable = bench::RunPeer(QStringLiteral(OSTREL_SYSTEM_PYTHON),
                                                 {QStringLiteral("-c"), QStringLiteral("import olefile")}).has_value();
    if (!olefileAvailable)
        std::printf("note: olefile is not installed for %s (apt-get install python3-olefile): its ratios are skipped\n",
                    OSTREL_SYSTEM_PYTHON);
    const double oursTree = bestSeconds([&] { listTree(path); });
    const double oursExtract = bestSeconds([&] { extract(path, output); });

    if (olefileAvailable) {
        QProcess python;
        python.start(QStringLiteral(OSTREL_SYSTEM_PYTHON),
                     {QStringLiteral(OSTREL_OLEFILE_SIDE), path, kStreamPath.join(u'/'),
                      dir.filePath(QStringLiteral("olefile.bin")), QString::number(kRuns)});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "olefile side failed: %s\n", python.readAllStandardError().constData());
            return 1;
        }
        const QJsonObject olefileTimes = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        std::printf("olefile: %d elements, stream of %lld bytes\n\n", olefileTimes.value(u"elements").toInt(),
                    static_cast<long long>(olefileTimes.value(u"bytes").toInteger()));
        std::printf("%-34s %13s %15s %10s\n", "best of 5", "ours", "olefile", "ratio");
        printRow("list the tree", oursTree, olefileTimes.value(u"tree").toDouble());
        printRow("extract the 20 MB stream", oursExtract, olefileTimes.value(u"extract").toDouble());
    }

    const QString script = dir.filePath(QStringLiteral("olefile_raw_read.py"));
    QFile scriptFile(script);
    if (!scriptFile.open(QIODevice::WriteOnly) || scriptFile.write(kOlefileRawRead) < 0)
        return 1;
    scriptFile.close();
    compareExtraction(dir, script, olefileAvailable);
    return 0;
}
