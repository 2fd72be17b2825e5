// Measuring for the benchmarks. The machine is shared, so each figure is
// the median of several runs; each ratio is ours against a peer measured in
// the same run, printed with the target it must meet.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include <optional>
#include <utility>

namespace bench {

// Runs of each measured job; OSTREL_BENCH_RUNS chooses another count.
int Runs();

// The median of Runs() timings of `job`, in seconds.
double MedianSeconds(const std::function<void()> &job);

// The medians of Runs() processor times (ThreadCpuSeconds) of two jobs of
// this thread, run in turn so that a change in the shared machine's load
// falls on both alike.
std::pair<double, double> MedianSecondsInTurn(const std::function<void()> &first,
                                              const std::function<void()> &second);

// The processor time the calling thread spends on `job`, in seconds: what a
// peer that times itself by its processor clock is held against, since time
// spent waiting for a core on a loaded machine is counted by neither.
double ThreadCpuSeconds(const std::function<void()> &job);

// The median of a list of timings.
double Median(std::vector<double> seconds);

// A peer program's run: its standard output, or nothing when the program
// is missing or fails (the reason goes to standard error).
std::optional<QByteArray> RunPeer(const QString &program, const QStringList &arguments,
                                  const QByteArray &input = {});

// Whether `program` can be started; prints a note naming the package that
// brings it when it cannot, so that the rows needing it are skipped.
bool PeerAvailable(const QString &program, const QString &package);

// A program run to its end under GNU time (/usr/bin/time, Debian's "time"):
// its wall time and its peak resident memory in bytes; nothing when it fails.
struct ChildRun {
    double seconds = 0;
    qint64 peakBytes = 0;
};
// Its standard output goes to `outputFile`, or nowhere when that is empty.
std::optional<ChildRun> RunChild(const QString &program, const QStringList &arguments,
                                 const QString &outputFile = {});

// Registers the host's automation server (`automationLibrary`) with the
// program `regsvr` in the class registry file `registry`, which
// OSTREL_COM_REGISTRY then names for this process and the programs it
// starts; false when registering fails.
bool RegisterHost(const QString &registry, const QString &regsvr, const QString &automationLibrary);

// One line of a table: what was measured, at which size, our figure, the
// peer's, the ratio and the target it is held to ("≤ 3×"), and whether it
// meets it. A missing peer prints "-" and "skipped".
void PrintHeader(const char *peerName);
void PrintRow(const QString &work, const QString &size, double ours, std::optional<double> peer, double target);

// A line for memory: our peak against a size it is held to a multiple of.
void PrintMemoryRow(const QString &work, const QString &size, qint64 oursBytes, qint64 referenceBytes, double target);

} // namespace bench
