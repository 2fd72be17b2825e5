// Times СтрЗаменить of one character by two, through the host's language, on
// texts of 2, 4, 8, 16 and 32 million characters (the median of several runs
// each), and prints each time with its growth over the half as long text. A
// replacement that grows linearly takes about twice as long per doubling;
// one that moves the rest of the text at each occurrence takes four times as
// long. The program exits 1 when the mean growth per doubling, from the
// shortest text to the longest, is more than three times.
#include "bench/common/measure.h"
#include "bench/common/quiet_host.h"
#include "host/language/interpreter.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

using bench::QuietHost;
using host::language::Interpreter;

// The median seconds a program takes; negative when it fails or reports a
// wrong result.
double timeProgram(const QString &program)
{
    bool failed = false;
    const double seconds = bench::MedianSeconds([&] {
        QuietHost host;
        Interpreter interpreter(host);
        try {
            interpreter.execute(program);
        } catch (const host::language::ScriptError &e) {
            QTextStream(stderr) << e.text() << '\n';
            failed = true;
        }
        failed = failed || !host.messages.isEmpty();
    });
    return failed ? -1 : seconds;
}

// Seconds of the replacement alone in a text of 2^doublings characters
// "abab...": the program with it less the program that only builds the text.
double timeReplacement(int doublings)
{
    const QString build = QStringLiteral("Т = \"ab\"; Для Н = 2 По %1 Цикл Т = Т + Т; КонецЦикла;\n").arg(doublings);
    const double building = timeProgram(build);
    const double replacing = timeProgram(build + QStringLiteral(
        "Р = СтрЗаменить(Т, \"a\", \"xy\");\n"
        "Если СтрДлина(Р) <> СтрДлина(Т) * 3 / 2 Тогда Сообщить(\"неверно\"); КонецЕсли;"));
    return building < 0 || replacing < 0 ? -1 : std::max(replacing - building, 1e-6);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("characters"), 12).arg(QStringLiteral("seconds"), 10)
                                       .arg(QStringLiteral("growth"), 8);
    constexpr int kFirst = 21;
    constexpr int kLast = 25;
    double first = 0;
    double previous = 0;
    for (int doublings = kFirst; doublings <= kLast; ++doublings) {
        const double seconds = timeReplacement(doublings);
        if (seconds < 0) {
            out << "the replacement failed\n";
            return 2;
        }
        out << QStringLiteral("%1 %2 %3\n").arg(qint64(1) << doublings, 12).arg(seconds, 10, 'f', 4)
                                           .arg(previous > 0 ? QString::number(seconds / previous, 'f', 2)
                                                             : QStringLiteral("-"), 8);
        if (doublings == kFirst)
            first = seconds;
        previous = seconds;
    }
    const double meanGrowth = std::pow(previous / first, 1.0 / (kLast - kFirst));
    const bool linear = meanGrowth < 3;
    out << QStringLiteral("mean growth per doubling %1: %2\n")
               .arg(meanGrowth, 0, 'f', 2)
               .arg(linear ? QStringLiteral("linear") : QStringLiteral("not linear"));
    return linear ? 0 : 1;
}
