// The host's language against a peer running the same program: Lua 5.4
// (`lua5.4`) for calls, loops and object calls, Python 3 (`python3`) for a
// text built by one-character appends, where growth must stay linear. Each
// program runs at two sizes. Both sides count processor time: the peer times
// itself by its processor clock, so its start-up is not counted, and each of
// our runs is timed by this thread's processor clock around the
// interpreter's run. Our runs and the peer's take turns, so that a change in
// the shared machine's load falls on both alike.
//
//   bench_language [TEXT]   only the programs whose name contains TEXT
#include "bench/common/measure.h"
#include "bench/common/quiet_host.h"
#include "host/language/interpreter.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

using bench::QuietHost;
using host::language::Interpreter;

enum class Peer { Lua, Python };

// A program in both languages; %1 stands for the size, %2 for the result it
// must give.
struct Program {
    const char *name;
    Peer peer;
    double target;
    long long sizes[2];
    long long (*expected)(long long size);
    const char16_t *language;
    const char *peerText;
};

long long Fibonacci(long long n) { return n < 2 ? n : Fibonacci(n - 1) + Fibonacci(n - 2); }

const Program kPrograms[] = {
    {"recursive Fibonacci", Peer::Lua, 3, {24, 27}, Fibonacci,
     u"Функция Фиб(н)\n"
     "  Если н < 2 Тогда Возврат н; КонецЕсли;\n"
     "  Возврат Фиб(н - 1) + Фиб(н - 2);\n"
     "КонецФункции\n"
     "Если Фиб(%1) <> %2 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
     "assert(fib(%1) == %2)"},
    {"counting loop", Peer::Lua, 3, {1000000, 10000000}, [](long long n) { return n * (n + 1) / 2; },
     u"Сумма = 0;\n"
     "Для Н = 1 По %1 Цикл Сумма = Сумма + Н; КонецЦикла;\n"
     "Если Сумма <> %2 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "local sum = 0\n"
     "for n = 1, %1 do sum = sum + n end\n"
     "assert(sum == %2)"},
    {"text of one-character appends", Peer::Python, 2, {131072, 1048576}, [](long long n) { return n; },
     u"С = \"\";\n"
     "Для Н = 1 По %1 Цикл С = С + \"x\"; КонецЦикла;\n"
     "Если СтрДлина(С) <> %2 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "def build():\n"
     "    s = ''\n"
     "    for n in range(%1):\n"
     "        s += 'x'\n"
     "    return s\n"
     "assert len(build()) == %2\n"},
    {"calls into a host object", Peer::Lua, 3, {100000, 300000}, [](long long n) { return n; },
     u"Список = СоздатьОбъект(\"СписокЗначений\");\n"
     "Для Н = 1 По %1 Цикл Список.ДобавитьЗначение(Н); КонецЦикла;\n"
     "Если Список.РазмерСписка() <> %2 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "local list = {}\n"
     "for n = 1, %1 do table.insert(list, n) end\n"
     "assert(#list == %2)"},
};

QString Filled(const QString &text, long long size, long long expected)
{
    return QString(text).arg(size).arg(expected);
}

// Processor seconds the language takes to run the program; nothing when it fails.
std::optional<double> RunLanguage(const QString &text, const char *name)
{
    bool failed = false;
    const double seconds = bench::ThreadCpuSeconds([&] {
        QuietHost host;
        Interpreter interpreter(host);
        try {
            interpreter.execute(text);
        } catch (const host::language::ScriptError &e) {
            std::fprintf(stderr, "%s: %s\n", name, e.what());
            failed = true;
        }
        if (!host.messages.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", name, qPrintable(host.messages.join(u'\n')));
            failed = true;
        }
    });
    if (failed)
        return std::nullopt;
    return seconds;
}

// The peer's own processor seconds for the program; nothing when it fails.
std::optional<double> RunPeer(Peer peer, const QByteArray &text)
{
    std::optional<QByteArray> out;
    if (peer == Peer::Lua)
        out = bench::RunPeer(QStringLiteral("lua5.4"), {QStringLiteral("-")},
                             "local started = os.clock()\n" + text
                                 + "\nio.write(string.format('%.6f', os.clock() - started))\n");
    else
        out = bench::RunPeer(QStringLiteral("python3"), {QStringLiteral("-")},
                             "import time\nstarted = time.process_time()\n" + text
                                 + "\nprint('%.6f' % (time.process_time() - started))\n");
    bool ok = false;
    const double s = out ? out->trimmed().toDouble(&ok) : 0;
    if (!ok)
        return std::nullopt;
    return s;
}

struct Medians {
    std::optional<double> ours;
    std::optional<double> peer;
};

// The medians of our runs and the peer's (when it is to run), taken in turn.
Medians RunInTurn(const QString &ours, const char *name, std::optional<Peer> peer, const QByteArray &peerText)
{
    std::vector<double> oursSeconds, peerSeconds;
    bool peerFailed = !peer;
    for (int run = 0; run < bench::Runs(); ++run) {
        const std::optional<double> s = RunLanguage(ours, name);
        if (!s)
            return {};
        oursSeconds.push_back(*s);
        if (peerFailed)
            continue;
        if (const std::optional<double> p = RunPeer(*peer, peerText))
            peerSeconds.push_back(*p);
        else
            peerFailed = true;
    }
    Medians medians{bench::Median(std::move(oursSeconds)), std::nullopt};
    if (!peerFailed)
        medians.peer = bench::Median(std::move(peerSeconds));
    return medians;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool lua = bench::PeerAvailable(QStringLiteral("lua5.4"), QStringLiteral("lua5.4"));
    const bool python = bench::PeerAvailable(QStringLiteral("python3"), QStringLiteral("python3"));
    std::printf("the host's language against Lua 5.4 / Python 3; medians of %d runs\n", bench::Runs());
    bench::PrintHeader("peer, s");
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const Program &p : kPrograms) {
        if (!QString::fromLatin1(p.name).contains(only))
            continue;
        for (const long long size : p.sizes) {
            const long long expected = p.expected(size);
            const bool available = p.peer == Peer::Lua ? lua : python;
            const Medians m = RunInTurn(Filled(QString::fromUtf16(p.language), size, expected), p.name,
                                        available ? std::optional<Peer>(p.peer) : std::nullopt,
                                        Filled(QString::fromLatin1(p.peerText), size, expected).toUtf8());
            const QString peerName = p.peer == Peer::Lua ? QStringLiteral(" (Lua)") : QStringLiteral(" (Python)");
            if (!m.ours)
                std::printf("%s: failed\n", p.name);
            else
                bench::PrintRow(QString::fromLatin1(p.name) + peerName, QString::number(size), *m.ours, m.peer, p.target);
        }
    }
    return 0;
}
