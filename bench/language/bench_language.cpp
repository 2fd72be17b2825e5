// Runs the same small programs in the host's language and in Lua 5.4 and
// prints their times side by side with the ratio (language time / Lua time).
// Lua runs as the `lua5.4` program and times itself with os.clock, so its
// start-up is not counted; each language program is timed around its run.
#include "host/language/interpreter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

using host::language::HostContext;
using host::language::Interpreter;
using host::language::Value;

// A host with nothing but what the programs use; a program reports a wrong
// result with Сообщить.
class QuietHost : public HostContext {
public:
    std::optional<Value> globalValue(const QString &) override { return std::nullopt; }
    Value createObject(const QString &) override { return Value(); }
    void message(const QString &text, const QString &) override { messages << text; }
    void clearMessages() override {}
    void warning(const QString &, int) override {}

    QStringList messages;
};

struct Program {
    const char *name;
    const char16_t *language;
    const char *lua;
};

const Program kPrograms[] = {
    {"recursive Fibonacci (27)",
     u"Функция Фиб(н)\n"
     "  Если н < 2 Тогда Возврат н; КонецЕсли;\n"
     "  Возврат Фиб(н - 1) + Фиб(н - 2);\n"
     "КонецФункции\n"
     "Если Фиб(27) <> 196418 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
     "assert(fib(27) == 196418)"},
    {"counting loop (3 000 000)",
     u"Сумма = 0;\n"
     "Для Н = 1 По 3000000 Цикл Сумма = Сумма + Н; КонецЦикла;\n"
     "Если Сумма <> 4500001500000 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "local sum = 0\n"
     "for n = 1, 3000000 do sum = sum + n end\n"
     "assert(sum == 4500001500000)"},
    {"long string (20 000 appends)",
     u"С = \"\";\n"
     "Для Н = 1 По 20000 Цикл С = С + \"x\"; КонецЦикла;\n"
     "Если СтрДлина(С) <> 20000 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "local s = ''\n"
     "for n = 1, 20000 do s = s .. 'x' end\n"
     "assert(#s == 20000)"},
    {"calls into a host object (300 000)",
     u"Список = СоздатьОбъект(\"СписокЗначений\");\n"
     "Для Н = 1 По 300000 Цикл Список.ДобавитьЗначение(Н); КонецЦикла;\n"
     "Если Список.РазмерСписка() <> 300000 Тогда Сообщить(\"неверный результат\"); КонецЕсли;",
     "local list = {}\n"
     "for n = 1, 300000 do table.insert(list, n) end\n"
     "assert(#list == 300000)"},
};

// Seconds the language takes to run the program; negative when it fails.
double runLanguage(const Program &p)
{
    QuietHost host;
    Interpreter interpreter(host);
    QElapsedTimer timer;
    timer.start();
    try {
        interpreter.execute(QString::fromUtf16(p.language));
    } catch (const host::language::ScriptError &e) {
        std::fprintf(stderr, "%s: %s\n", p.name, e.what());
        return -1;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!host.messages.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", p.name, qPrintable(host.messages.join(u'\n')));
        return -1;
    }
    return seconds;
}

// Seconds Lua takes, measured by the script itself; negative when lua5.4
// is missing or the script fails.
double runLua(const Program &p)
{
    QProcess lua;
    lua.start(QStringLiteral("lua5.4"), {QStringLiteral("-")});
    if (!lua.waitForStarted(5000))
        return -1;
    const QByteArray script = QByteArray("local started = os.clock()\n") + p.lua
        + "\nio.write(string.format('%.6f', os.clock() - started))\n";
    lua.write(script);
    lua.closeWriteChannel();
    if (!lua.waitForFinished(120000) || lua.exitCode() != 0) {
        std::fprintf(stderr, "%s: lua5.4 failed: %s\n", p.name, lua.readAllStandardError().constData());
        return -1;
    }
    bool ok = false;
    const double seconds = lua.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4\n").arg(QStringLiteral("program"), -38)
                                         .arg(QStringLiteral("language, s"), 12)
                                         .arg(QStringLiteral("Lua 5.4, s"), 12)
                                         .arg(QStringLiteral("ratio"), 8);
    bool luaMissing = false;
    for (const Program &p : kPrograms) {
        const double ours = runLanguage(p);
        const double lua = runLua(p);
        luaMissing = luaMissing || lua < 0;
        const QString ratio = (ours > 0 && lua > 0) ? QString::number(ours / lua, 'f', 1) : QStringLiteral("-");
        out << QStringLiteral("%1 %2 %3 %4\n").arg(QString::fromLatin1(p.name), -38)
                                             .arg(ours >= 0 ? QString::number(ours, 'f', 4) : QStringLiteral("failed"), 12)
                                             .arg(lua >= 0 ? QString::number(lua, 'f', 4) : QStringLiteral("-"), 12)
                                             .arg(ratio, 8);
    }
    if (luaMissing)
        out << "lua5.4 is not installed or failed (apt-get install lua5.4): no ratios for those rows\n";
    return 0;
}
