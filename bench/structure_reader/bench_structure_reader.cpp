// The structure walk and the INI export on generated bases of two sizes:
//   walk      the walk through "Marlo.Application" by late-bound calls,
//             against making the same lines from the host's configuration
//             model in process (what late binding costs); medians of the
//             processor time of each, in process, taken in turn;
//   export    `structure_reader --export-ini` of the base's structure text,
//             against `cat` copying the same bytes into a file, both timed
//             around their whole process (medians), with the export's peak
//             memory above the program's own set against the text's size.
// Growth shows in how the figures change from the smaller size to the
// larger. The generated bases have no global module, so the walk runs
// without system identifiers.
//
//   bench_structure_reader [KINDS ...]   catalog and document kinds per size (default 250 1000)
#include "direct_traversal.h"

#include "bench/common/measure.h"
#include "structure_reader/structure_file.h"
#include "structure_reader/structure_walk.h"

#include "common/host/connection.h"
#include "host/examples/large_base.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The walk of a generated base against the direct traversal; writes the
// walk's structure text to `structureFile`.
void MeasureWalk(const QString &folder, int kinds, const QString &structureFile)
{
    host::examples::LargeBaseSize size;
    size.catalogs = kinds;
    size.documents = kinds;
    size.attributes = 10;
    size.elements = 1;
    const QString base = QDir(folder).filePath(QStringLiteral("base-%1").arg(kinds));
    host::examples::buildLargeBase(base, size);

    common::HostConnection connection = common::ConnectHost(common::kHostServerName, QStringLiteral("/D") + base);
    if (common::IsEmptyValue(connection))
        throw std::runtime_error("the host refused the generated base");
    structure_reader::SilentProgress progress;
    QStringList lines;
    const host::config::Configuration configuration =
        host::config::readConfiguration(host::examples::largeConfigurationText(size));
    QStringList direct;
    const auto [walk, traversal] = bench::MedianSecondsInTurn(
        [&] {
            structure_reader::StructureWalk walk(connection, {}, false, progress);
            lines = walk.ReadLines(QStringLiteral("x"));
        },
        [&] { direct = bench::DirectStructureLines(configuration); });
    connection = common::HostConnection();
    if (direct.size() != lines.size())
        std::printf("(the direct traversal made %lld lines, the walk %lld)\n", static_cast<long long>(direct.size()),
                    static_cast<long long>(lines.size()));
    bench::PrintRow(QStringLiteral("structure walk (direct traversal)"),
                    QStringLiteral("%1 lines").arg(lines.size()), walk, traversal, 1.5);
    structure_reader::writeStructureText(structureFile, lines);
}

// The peak of the program exporting a structure text of two lines.
qint64 ProgramBaseline(const QString &folder)
{
    const QString tiny = QDir(folder).filePath(QStringLiteral("tiny.txt"));
    structure_reader::writeStructureText(tiny, {QStringLiteral("Справочники"), QStringLiteral("\tТовары")});
    qint64 peak = 0;
    for (int run = 0; run < bench::Runs(); ++run)
        if (const auto r = bench::RunChild(QStringLiteral(STRUCTURE_READER_PROGRAM),
                                           {QStringLiteral("--export-ini"), tiny, QStringLiteral("--out"),
                                            QDir(folder).filePath(QStringLiteral("tiny.ini"))}))
            peak = std::max(peak, r->peakBytes);
    return peak;
}

void MeasureExport(const QString &folder, const QString &structureFile, qint64 baseline)
{
    const QString ini = QDir(folder).filePath(QStringLiteral("description.ini"));
    const QString copy = QDir(folder).filePath(QStringLiteral("copy.txt"));
    std::vector<double> ours, cat;
    qint64 peak = 0;
    for (int run = 0; run < bench::Runs(); ++run) {
        if (const auto r = bench::RunChild(QStringLiteral(STRUCTURE_READER_PROGRAM),
                                           {QStringLiteral("--export-ini"), structureFile, QStringLiteral("--out"), ini})) {
            ours.push_back(r->seconds);
            peak = std::max(peak, r->peakBytes);
        }
        if (const auto r = bench::RunChild(QStringLiteral("cat"), {structureFile}, copy))
            cat.push_back(r->seconds);
    }
    if (ours.empty()) {
        std::printf("structure_reader --export-ini failed\n");
        return;
    }
    const qint64 input = QFileInfo(structureFile).size();
    const QString size = QStringLiteral("%1 MB").arg(input / 1e6, 0, 'f', 1);
    bench::PrintRow(QStringLiteral("--export-ini, time (cat)"), size, bench::Median(ours),
                    cat.empty() ? std::nullopt : std::optional<double>(bench::Median(cat)), 15);
    bench::PrintMemoryRow(QStringLiteral("--export-ini, peak above the program's"), size, peak - baseline, input, 4);
    std::printf("  (INI description of %.1f MB)\n", QFileInfo(ini).size() / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QList<int> sizes;
    for (const QString &argument : application.arguments().mid(1))
        sizes << argument.toInt();
    if (sizes.isEmpty())
        sizes = {250, 1000};

    QTemporaryDir folder;
    qputenv("OSTREL_DRIVES", (QStringLiteral("*=") + folder.path()).toUtf8());
    if (!bench::RegisterHost(QDir(folder.path()).filePath(QStringLiteral("registry.json")), QStringLiteral(REGSVR_PROGRAM),
                             QStringLiteral(AUTOMATION_LIBRARY))) {
        std::fprintf(stderr, "cannot register the host's automation server\n");
        return 1;
    }
    const qint64 baseline = ProgramBaseline(folder.path());
    std::printf("catalog and document kinds, 10 attributes each; medians of %d runs\n", bench::Runs());
    std::printf("structure_reader alone (a structure text of two lines) peaks at %.1f MB\n", baseline / 1e6);
    bench::PrintHeader("peer, s");
    for (int kinds : sizes) {
        std::printf("%d kinds:\n", kinds);
        const QString structureFile = QDir(folder.path()).filePath(QStringLiteral("structure-%1.txt").arg(kinds));
        MeasureWalk(folder.path(), kinds, structureFile);
        MeasureExport(folder.path(), structureFile, baseline);
    }
    return 0;
}
