// The substitute host against its peers, each at two sizes:
//   catalog reading   a batch that steps through every element of the large
//                     catalog with ВыбратьЭлементы/ПолучитьЭлемент and prints
//                     its code and name (`ostrel --batch`, output to a file),
//                     against `sqlite3` printing the same rows of the base's
//                     data file; whole processes, ours and the peer's in turn;
//   opening a base    `ostrel --batch` with an empty program, against
//                     python3-olefile reading the base's configuration
//                     stream once; whole processes;
//   message window    Сообщить in a loop shown in the host's main window (in
//                     process, offscreen), against the same batch printing
//                     to the console (`ostrel --batch` to a file); the
//                     window's time must stay linear and under a second for
//                     20 000 messages, and the window must repaint meanwhile.
//
//   bench_host [catalog|open|messages]   only that part
#include "bench/common/measure.h"

#include "host/automation/application.h"
#include "host/engine/base.h"
#include "host/examples/large_base.h"
#include "host/ui/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using host::automation::Application;

// Prints one line per element, code and name joined by a bar. The query below gives its rows the
// same form, so the two outputs can be compared by their line counts.
const QString kCatalogProgram = QStringLiteral(
    "Спр = СоздатьОбъект(\"Справочник.БольшойСправочник\");\n"
    "Если Спр.ВыбратьЭлементы() = 1 Тогда\n"
    "  Пока Спр.ПолучитьЭлемент() = 1 Цикл\n"
    "    Сообщить(\"\" + Спр.Код + \"|\" + Спр.Наименование);\n"
    "  КонецЦикла;\n"
    "КонецЕсли;\n");

// The filter on the catalog matters because the measured base is built with further catalogs,
// whose elements the batch does not visit.
const char *const kCatalogQuery =
    "SELECT code || '|' || name FROM elements WHERE catalog = 'БольшойСправочник' ORDER BY code_order, id";

// Compares the last part of each path, so the stream is found in whatever storage it lies, and
// stops after the first match. The content is read and dropped.
const char *const kOlefileStreamRead =
    "import olefile, sys\n"
    "ole = olefile.OleFileIO(sys.argv[1])\n"
    "for path in ole.listdir():\n"
    "    if path[-1] == 'Main MetaData Stream':\n"
    "        ole.openstream(path).read()\n"
    "        break\n"
    "ole.close()\n";

// Hands the path back so that a call can stand where a program argument is needed. The path is
// returned even when the file could not be opened; an existing file is overwritten.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// `kinds` sets the number of catalogs and of document kinds alike, while `elements` sets the
// length of the large catalog. Building takes place outside the timed runs.
QString buildBase(const QString &folder, const QString &name, int kinds, int elements)
{
    host::examples::LargeBaseSize size;
    size.catalogs = kinds;
    size.documents = kinds;
    size.elements = elements;
    const QString base = QDir(folder).filePath(name);
    host::examples::buildLargeBase(base, size);
    return base;
}

// The median of the whole runs of a program, with its output to `output`.
std::optional<double> medianRun(const QString &program, const QStringList &arguments, const QString &output)
{
    std::vector<double> seconds;
    for (int run = 0; run < bench::Runs(); ++run) {
        const auto r = bench::RunChild(program, arguments, output);
        // One failed run voids the median, so that it is not formed from fewer runs than the
        // table's heading announces.
        if (!r)
            return std::nullopt;
        seconds.push_back(r->seconds);
    }
    return bench::Median(std::move(seconds));
}

// What RunChild needs for one side of a comparison. An empty `output` sends the program's standard
// output to the null device.
struct Run {
    QString program;
    QStringList arguments;
    QString output;
};

// The medians of whole runs of ours and of the peer's, taken in turn, so
// that a change in the shared machine's load falls on both alike.
std::pair<std::optional<double>, std::optional<double>> medianRunsInTurn(const Run &ours, const std::optional<Run> &peer)
{
    std::vector<double> oursSeconds, peerSeconds;
    for (int run = 0; run < bench::Runs(); ++run) {
        const auto r = bench::RunChild(ours.program, ours.arguments, ours.output);
        // Without our own figure there is nothing to compare, so both results come back empty and
        // the caller reports the failure.
        if (!r)
            return {};
        oursSeconds.push_back(r->seconds);
        // A failed peer run is left out here without ending the loop, so our own median is still
        // completed.
        if (peer)
            if (const auto p = bench::RunChild(peer->program, peer->arguments, peer->output))
                peerSeconds.push_back(p->seconds);
    }
    std::optional<double> peerMedian;
    // The peer counts only if it succeeded in every round. With five rounds and one failure the
    // sizes are 4 and 5, the median stays empty and the row is printed as skipped.
    if (peer && peerSeconds.size() == oursSeconds.size())
        peerMedian = bench::Median(std::move(peerSeconds));
    return {bench::Median(std::move(oursSeconds)), peerMedian};
}

// Counts newline characters, so a last line without one is not included. Returns -1 when the file
// cannot be opened.
qint64 lineCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().count('\n');
}

// Without sqlite3 our side is still timed and the row appears without a ratio. The base is rebuilt
// under its own name for each size, so the two sizes do not share data.
void measureCatalog(const QString &folder, bool sqlite)
{
    const QString program = writeFile(QDir(folder).filePath(QStringLiteral("catalog.txt")), kCatalogProgram.toUtf8());
    for (const int elements : {10000, 100000}) {
        const QString base = buildBase(folder, QStringLiteral("catalog-%1").arg(elements), 10, elements);
        const QString ours = QDir(folder).filePath(QStringLiteral("ours.txt"));
        const QString theirs = QDir(folder).filePath(QStringLiteral("sqlite.txt"));
        // Both sides are whole processes writing to files, so start-up and output are counted for
        // each. sqlite3 reads the base's data file directly, without the host.
        const auto [time, peer] = medianRunsInTurn(
            {QStringLiteral(OSTREL_PROGRAM), {QStringLiteral("--batch"), QStringLiteral("/D") + base, program}, ours},
            sqlite ? std::optional<Run>(Run{QStringLiteral("sqlite3"),
                                            {QDir(base).filePath(QString::fromUtf16(host::engine::kDataFileName)),
                                             QString::fromUtf8(kCatalogQuery)},
                                            theirs})
                   : std::nullopt);
        // A failure at one size does not stop the other from being measured.
        if (!time) {
            std::printf("ostrel --batch failed\n");
            continue;
        }
        // A difference in line counts means the two sides did not do the same work, so it is
        // printed just above the ratio it puts in doubt. The files hold the output of the last
        // round, as each run replaces the one before.
        if (peer && lineCount(ours) != lineCount(theirs))
            std::printf("(ours printed %lld lines, sqlite3 %lld)\n", static_cast<long long>(lineCount(ours)),
                        static_cast<long long>(lineCount(theirs)));
        // The size shown is the number of lines really printed, not the number of elements asked
        // for.
        bench::PrintRow(QStringLiteral("catalog reading (sqlite3)"), QStringLiteral("%1 el.").arg(lineCount(ours)),
                        *time, peer, 3);
    }
}

// An empty batch leaves starting the process and opening the base as the work. The number of kinds
// grows from 100 to 1000 while the elements stay at 100000, so the difference between the rows
// comes from the kinds and not from the amount of catalog data.
void measureOpening(const QString &folder, bool olefile)
{
    const QString empty = writeFile(QDir(folder).filePath(QStringLiteral("empty.txt")), QByteArray());
    const QString script = writeFile(QDir(folder).filePath(QStringLiteral("olefile_read.py")), kOlefileStreamRead);
    for (const int kinds : {100, 1000}) {
        const QString base = buildBase(folder, QStringLiteral("open-%1").arg(kinds), kinds, 100000);
        QString metadataFile;
        // The file is found by its suffix in either letter case, since the file system may tell MD
        // from md. If none is found, the peer is left out and the row is skipped.
        for (const QFileInfo &f : QDir(base).entryInfoList(QDir::Files))
            if (f.suffix().compare(QStringLiteral("MD"), Qt::CaseInsensitive) == 0)
                metadataFile = f.filePath();
        const auto [time, peer] = medianRunsInTurn(
            {QStringLiteral(OSTREL_PROGRAM), {QStringLiteral("--batch"), QStringLiteral("/D") + base, empty}, QString()},
            olefile && !metadataFile.isEmpty()
                ? std::optional<Run>(Run{QStringLiteral(OSTREL_SYSTEM_PYTHON), {script, metadataFile}, QString()})
                : std::nullopt);
        if (!time) {
            std::printf("ostrel --batch failed\n");
            continue;
        }
        bench::PrintRow(QStringLiteral("opening a base (olefile reading its MD)"),
                        QStringLiteral("%1 kinds").arg(kinds), *time, peer, 3);
    }
}

// Counts the repaints of the message window's list.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Passes the event on to the base class, whose answer of false lets the list paint as usual.
    // Returning true would swallow the event and stop the very repaints being counted.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The window's time covers running the batch and the events left after it, inside this process.
// The console figure is for a whole process with start-up and opening, so their ratio is printed
// without a target. The targets apply to the window's own time and to its growth.
void measureMessages(const QString &folder)
{
    const QString base = buildBase(folder, QStringLiteral("messages"), 10, 10);
    // Holds the median of the smaller size for the growth row, and is empty in the first pass.
    std::optional<double> previous;
    for (const int count : {2000, 20000}) {
        const QString batch = QStringLiteral("Для Н = 1 По %1 Цикл Сообщить(\"Сообщение номер \" + Н); КонецЦикла;")
                                  .arg(count);
        const QString program = writeFile(QDir(folder).filePath(QStringLiteral("messages.txt")), batch.toUtf8());
        const auto console = medianRun(QStringLiteral(OSTREL_PROGRAM),
                                       {QStringLiteral("--batch"), QStringLiteral("/D") + base, program},
                                       QDir(folder).filePath(QStringLiteral("console.txt")));
        std::vector<double> seconds;
        int paints = 0;
        for (int run = 0; run < bench::Runs(); ++run) {
            // A new application for each run starts with a fresh message window; otherwise the
            // lines of earlier runs would add to the later ones.
            const auto app = platform::com::makeObject<Application>(Application::Mode::Windows);
            QString reason;
            if (!app->open(QStringLiteral("/D") + base, &reason)) {
                std::printf("the base does not open: %s\n", qPrintable(reason));
                return;
            }
            host::ui::MainWindow *window = app->mainWindow();
            window->show();
            // Lets the window finish its first showing before the counter is installed and the
            // clock starts, so that neither includes it.
            QCoreApplication::processEvents();
            PaintCounter counter;
            // An item view paints on its viewport, so a filter on the view itself would miss the
            // repaints of the list. Qt drops the filter when the counter is destroyed at the end
            // of the run.
            window->findChild<QAbstractItemView *>(QStringLiteral("MessageWindow"))->viewport()->installEventFilter(&counter);
            QElapsedTimer timer;
            timer.start();
            app->execute(batch);
            // Updates still queued when the batch ends are part of showing the messages, so they
            // are handled before the time is taken.
            QCoreApplication::processEvents();
            seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
            // Overwritten in each run, so the number printed below belongs to the last one and not
            // to the median.
            paints = counter.paints;
        }
        const double ours = bench::Median(std::move(seconds));
        // The temporary strings behind qPrintable live until the whole printf call has ended,
        // which is why they are made inside its arguments.
        std::printf("%-44s %10d %10.4f %10s %8s %8s  %s\n", "message window (console)", count, ours,
                    console ? qPrintable(QString::number(*console, 'f', 4)) : "-",
                    console ? qPrintable(QStringLiteral("%1×").arg(ours / *console, 0, 'f', 2)) : "-", "", "");
        std::printf("  repainted %d times while the batch ran\n", paints);
        // The limit in seconds is set for 20000 messages, so the smaller size gets no such row.
        if (count == 20000)
            std::printf("%-44s %10d %10.4f %10s %8s %8s  %s\n", "message window, seconds", count, ours, "", "",
                        "≤ 1 s", ours <= 1 ? "meets" : "MISSES");
        if (previous) {
            // Ten times the messages should take about ten times as long. From 0.05 s to 0.55 s is
            // a growth of 11, within the limit of 12; a quadratic cost would come near 100.
            const double growth = ours / *previous;
            std::printf("%-44s %10s %10.1f %10s %8s %8s  %s\n", "message window, growth (linear: 10×)",
                        "×10 msgs", growth, "", "", "≤ 12×", growth <= 12 ? "meets" : "MISSES");
        }
        previous = ours;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Chosen before QApplication is constructed, which reads it; a platform set by the caller is
    // kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir folder;
    // Set ahead of the first child process, so that each `ostrel --batch` inherits it, as does the
    // application opened in this process.
    qputenv("OSTREL_DRIVES", (QStringLiteral("*=") + folder.path()).toUtf8());
    const bool sqlite = bench::PeerAvailable(QStringLiteral("sqlite3"), QStringLiteral("sqlite3"));
    // Finding the interpreter would not show that the module is there, so a small program that
    // imports it is run, and success is the answer.
    const bool olefile = bench::RunPeer(QStringLiteral(OSTREL_SYSTEM_PYTHON),
                                        {QStringLiteral("-c"), QStringLiteral("import olefile")}).has_value();
    if (!olefile)
        std::printf("note: olefile is not installed for %s (apt-get install python3-olefile): its ratios are skipped\n",
                    OSTREL_SYSTEM_PYTHON);
    std::printf("the substitute host; medians of %d runs\n", bench::Runs());
    bench::PrintHeader("peer, s");
    // An argument that names none of the three parts leaves just the heading in the output.
    if (only.isEmpty() || only == u"catalog")
        measureCatalog(folder.path(), sqlite);
    if (only.isEmpty() || only == u"open")
        measureOpening(folder.path(), olefile);
    if (only.isEmpty() || only == u"messages")
        measureMessages(folder.path());
    // Missed targets and failed parts show in the printed lines, not in the exit code.
    return 0;
}
