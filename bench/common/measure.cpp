/*
 * Times jobs and programs and prints the results as table rows with a verdict. Work inside this
 * process is timed by wall clock or by the thread's processor clock, while other programs run
 * through QProcess with time limits. Repeated timings are reduced to a median, with the number of
 * repetitions taken from the environment. A peer figure that could not be obtained travels as an
 * empty optional up to the row printer, which then marks the row as skipped instead of judging it.
 */
#include "bench/common/measure.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace bench {

// An unset variable, text that is not a number, zero and negative values all give 5. The
// environment is read on each call.
int Runs()
{
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("OSTREL_BENCH_RUNS", &ok);
    return ok && runs > 0 ? runs : 5;
}

// Takes the list by value, so sorting leaves the caller's order alone. An odd count gives the
// middle value, as 3, 1, 2 gives 2; an even count gives the mean of the middle two, as 1, 2, 3, 4
// gives 2.5. An empty list gives 0.
double Median(std::vector<double> seconds)
{
    if (seconds.empty())
        return 0;
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    return n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
}

// Uses wall time, so waiting inside the job counts. An exception from the job passes through and
// no median is formed.
double MedianSeconds(const std::function<void()> &job)
{
    std::vector<double> seconds;
    for (int run = 0; run < Runs(); ++run) {
        QElapsedTimer timer;
        timer.start();
        job();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return Median(std::move(seconds));
}

double ThreadCpuSeconds(const std::function<void()> &job)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    job();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond difference may be negative and still adds up: from 1.9 s to 2.1 s is 1 +
    // (-0.8) = 0.2.
    return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
}

std::pair<double, double> MedianSecondsInTurn(const std::function<void()> &first,
                                              const std::function<void()> &second)
{
    std::vector<double> firstSeconds, secondSeconds;
    for (int run = 0; run < Runs(); ++run) {
        firstSeconds.push_back(ThreadCpuSeconds(first));
        secondSeconds.push_back(ThreadCpuSeconds(second));
    }
    return {Median(std::move(firstSeconds)), Median(std::move(secondSeconds))};
}

std::optional<QByteArray> RunPeer(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess peer;
    peer.start(program, arguments);
    if (!peer.waitForStarted(10000))
        return std::nullopt;
    peer.write(input);
    // Closing the input gives the peer its end of file; a program that reads its script from
    // standard input would otherwise wait until the time limit.
    peer.closeWriteChannel();
    // Ten minutes are allowed. A crash, a non-zero exit code and a timeout are treated alike.
    if (!peer.waitForFinished(600000) || peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), peer.readAllStandardError().constData());
        return std::nullopt;
    }
    return peer.readAllStandardOutput();
}

bool PeerAvailable(const QString &program, const QString &package)
{
    // A bare name is looked up in PATH; the second test accepts a path to an executable file.
    if (!QStandardPaths::findExecutable(program).isEmpty() || QFileInfo(program).isExecutable())
        return true;
    std::printf("note: %s is not installed (apt-get install %s): its ratios are skipped\n",
                qPrintable(program), qPrintable(package));
    return false;
}

bool RegisterHost(const QString &registry, const QString &regsvr, const QString &automationLibrary)
{
    // Must precede the start, because the child copies the environment at that moment. The
    // variable stays set for hosts started later.
    qputenv("OSTREL_COM_REGISTRY", registry.toUtf8());
    QProcess process;
    process.start(regsvr, {automationLibrary});
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

std::optional<ChildRun> RunChild(const QString &program, const QStringList &arguments, const QString &outputFile)
{
    // GNU time reports the peak of a process it starts itself: a child forked
    // from this process would count this process's own memory as well.
    QTemporaryFile report;
    // The file gets its name when it is opened, and that name is passed to the time program below.
    if (!report.open())
        return std::nullopt;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile);
    QElapsedTimer timer;
    timer.start();
    // %M asks for the peak resident size in kilobytes, and -o keeps it out of the error output,
    // which is forwarded to ours.
    child.start(QStringLiteral("/usr/bin/time"),
                QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report.fileName(), program}
                    + arguments);
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (exit status %d)\n", qPrintable(program), child.exitCode());
        return std::nullopt;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    bool ok = false;
    const qint64 kilobytes = report.readAll().trimmed().toLongLong(&ok);
    // An unreadable report gives a peak of 0, while the wall time is still returned.
    return ChildRun{seconds, ok ? kilobytes * 1024 : 0};
}

void PrintHeader(const char *peerName)
{
    std::printf("%-44s %10s %10s %10s %8s %8s  %s\n", "work", "size", "ours, s", peerName, "ratio", "target", "verdict");
}

void PrintRow(const QString &work, const QString &size, double ours, std::optional<double> peer, double target)
{
    const QByteArray w = work.toUtf8(), z = size.toUtf8();
    const QByteArray t = QStringLiteral("≤ %1×").arg(target).toUtf8();
    // Also keeps a zero peer time from being used as a divisor.
    if (!peer || *peer <= 0) {
        std::printf("%-44s %10s %10.4f %10s %8s %8s  %s\n", w.constData(), z.constData(), ours, "-", "-",
                    t.constData(), "skipped");
        return;
    }
    const double ratio = ours / *peer;
    // A ratio equal to the target passes: 1.5 s against 0.5 s is 3.00× and meets a target of 3.
    std::printf("%-44s %10s %10.4f %10.4f %7.2f× %8s  %s\n", w.constData(), z.constData(), ours, *peer, ratio,
                t.constData(), ratio <= target ? "meets" : "MISSES");
}

void PrintMemoryRow(const QString &work, const QString &size, qint64 oursBytes, qint64 referenceBytes, double target)
{
    const QByteArray w = work.toUtf8(), z = size.toUtf8();
    const QByteArray t = QStringLiteral("≤ %1×").arg(target).toUtf8();
    const double ratio = double(oursBytes) / double(referenceBytes);
    // Megabytes here are 10^6 bytes, while the ratio is taken from the exact byte counts.
    std::printf("%-44s %10s %8.1f MB %7.1f MB %7.2f× %8s  %s\n", w.constData(), z.constData(), oursBytes / 1e6,
                referenceBytes / 1e6, ratio, t.constData(), ratio <= target ? "meets" : "MISSES");
}

} // namespace bench
