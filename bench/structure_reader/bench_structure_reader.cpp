// Times the structure walk and the INI export on generated bases of two
// sizes and prints them as ratios:
//   walk / direct   the walk through "Marlo.Application" by late-bound calls,
//                   against making the same lines from the host's
//                   configuration model in process (the cost of late binding);
//   export / write  the INI export through the profile writer, against
//                   writing the finished file's bytes once.
// Growth shows in how the times change from the smaller size to the larger.
// The generated bases have no global module, so the walk runs without
// system identifiers.
//
//   bench_structure_reader [KINDS ...]   catalog and document kinds per size (default 250 1000)
#include "direct_traversal.h"

#include "structure_reader/ini_description.h"
#include "structure_reader/structure_tree.h"
#include "structure_reader/structure_walk.h"

#include "common/host/connection.h"
#include "host/examples/large_base.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 3;

// The best of a few runs, in milliseconds.
double BestMilliseconds(const std::function<void()> &run)
{
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

bool RegisterHost(const QString &registry)
{
    qputenv("OSTREL_COM_REGISTRY", registry.toUtf8());
    QProcess regsvr;
    regsvr.start(QStringLiteral(REGSVR_PROGRAM), {QStringLiteral(AUTOMATION_LIBRARY)});
    return regsvr.waitForFinished(60000) && regsvr.exitCode() == 0;
}

struct Measurement {
    int kinds = 0;
    qsizetype lines = 0;
    qsizetype directLines = 0;
    double walk = 0, direct = 0;
    qint64 iniBytes = 0;
    double exportTime = 0, write = 0;
};

Measurement Measure(const QString &folder, int kinds)
{
    Measurement m;
    m.kinds = kinds;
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
    m.walk = BestMilliseconds([&] {
        structure_reader::StructureWalk walk(connection, {}, false, progress);
        lines = walk.ReadLines(QStringLiteral("x"));
    });
    connection = common::HostConnection();
    m.lines = lines.size();

    const host::config::Configuration configuration =
        host::config::readConfiguration(host::examples::largeConfigurationText(size));
    QStringList direct;
    m.direct = BestMilliseconds([&] { direct = bench::DirectStructureLines(configuration); });
    m.directLines = direct.size();

    const structure_reader::StructureTree tree = structure_reader::StructureTree::fromLines(lines);
    const QString ini = QDir(folder).filePath(QStringLiteral("description-%1.ini").arg(kinds));
    m.exportTime = BestMilliseconds([&] { structure_reader::WriteIniDescription(tree, ini); });
    QFile written(ini);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    m.iniBytes = bytes.size();
    const QString copy = QDir(folder).filePath(QStringLiteral("copy-%1.ini").arg(kinds));
    m.write = BestMilliseconds([&] {
        QSaveFile file(copy);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.commit();
    });
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);

    QList<int> sizes;
    for (const QString &argument : application.arguments().mid(1))
        sizes << argument.toInt();
    if (sizes.isEmpty())
        sizes = {250, 1000};

    QTemporaryDir folder;
    qputenv("OSTREL_DRIVES", (QStringLiteral("*=") + folder.path()).toUtf8());
    if (!RegisterHost(QDir(folder.path()).filePath(QStringLiteral("registry.json")))) {
        std::fprintf(stderr, "cannot register the host's automation server\n");
        return 1;
    }

    out << "kinds: catalog and document kinds, 10 attributes each; best of " << kRuns << " runs, ms\n";
    out << qSetFieldWidth(8) << "kinds" << "lines" << "walk" << "direct" << "ratio"
        << qSetFieldWidth(10) << "INI bytes" << qSetFieldWidth(8) << "export" << "write" << "ratio"
        << qSetFieldWidth(0) << "\n";
    for (int kinds : sizes) {
        const Measurement m = Measure(folder.path(), kinds);
        if (m.lines != m.directLines)
            out << "(the direct traversal made " << m.directLines << " lines)\n";
        out << qSetFieldWidth(8) << m.kinds << m.lines << QString::number(m.walk, 'f', 1)
            << QString::number(m.direct, 'f', 1) << QString::number(m.walk / m.direct, 'f', 1)
            << qSetFieldWidth(10) << m.iniBytes << qSetFieldWidth(8) << QString::number(m.exportTime, 'f', 1)
            << QString::number(m.write, 'f', 1) << QString::number(m.exportTime / m.write, 'f', 1)
            << qSetFieldWidth(0) << Qt::endl;
    }
    return 0;
}
