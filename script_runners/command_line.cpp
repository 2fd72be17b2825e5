// The runners' command-line forms.
#include "script_runners/command_line.h"

#include "script_runners/host_script.h"
#include "script_runners/messages.h"

#include "common/host/connection.h"
#include "common/host/host_value.h"
#include "common/text/console.h"
#include "common/text/text.h"
#include "common/ui/handler.h"
#include "common/ui/program_start.h"
#include "platform/codepage/codepage.h"
#include "platform/file/regular_file.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>
#include <optional>

namespace script_runners {
namespace {

// The parser hands this back as the value of --connect when that option is absent, so a form given
// only its own option still has a command line to connect with.
const QString kDefaultCommandLine = QStringLiteral("/DE:\\Ostrel_example.DB");

// Exit codes: done; no connection, or ExecuteBatch reported failure; a host
// error or wrong arguments.
enum ExitCode { Done = 0, NotDone = 1, Failed = 2 };

// Both strings are kept as given: connect() trims the command line and RunEvalForm trims the
// expression, while the file name is used untrimmed.
struct Options {
    QString commandLine;
    QString value; // the expression or the file name
};

// The options of a form whose own option is `option`; nothing (after a
// note on standard error) when the arguments do not fit.
std::optional<Options> parse(const QStringList &arguments, const QString &option, const QString &usage)
{
    QCommandLineParser parser;
    const QCommandLineOption connect(QStringLiteral("connect"), QString(), QStringLiteral("COMMANDLINE"), kDefaultCommandLine);
    const QCommandLineOption own(option, QString(), QStringLiteral("VALUE"));
    parser.addOptions({connect, own});
    // QCommandLineParser skips the first element as the program name, and the arguments arrive
    // without one. The placeholder fills that place; without it, the first real option would be
    // dropped. Unlike process(), parse() returns false on unknown options or missing values
    // instead of ending the program, so the caller picks the exit code.
    if (!parser.parse(QStringList{QStringLiteral("runner")} + arguments) || !parser.isSet(own)
        || !parser.positionalArguments().isEmpty()) {
        common::PrintLine(stderr, QStringLiteral("usage: ") + usage);
        return std::nullopt;
    }
    return Options{parser.value(connect), parser.value(own)};
}

// The connection, or the exit code when there is none.
std::optional<common::HostValue> connect(const QString &commandLine, int *exitCode)
{
    // Writes *exitCode only when there is no connection; the callers set it to Done beforehand.
    common::HostValue connection = common::ConnectForCommandLine(common::Trim(commandLine));
    if (!common::IsEmptyValue(connection))
        return connection;
    *exitCode = NotDone;
    return std::nullopt;
}

} // namespace

bool IsEvalForm(const QStringList &arguments)
{
    // Because connect is listed too, --connect without --eval counts as this form; parse() then
    // refuses it with the usage line and the run ends with Failed.
    return common::ui::namesAnOption(arguments, {QStringLiteral("connect"), QStringLiteral("eval")});
}

bool IsBatchForm(const QStringList &arguments)
{
    return common::ui::namesAnOption(arguments, {QStringLiteral("connect"), QStringLiteral("batch")});
}

int RunEvalForm(const QStringList &arguments)
{
    const std::optional<Options> options =
        parse(arguments, QStringLiteral("eval"), QStringLiteral("expr_runner --connect COMMANDLINE --eval EXPRESSION"));
    if (!options)
        return Failed;
    int exitCode = Done;
    const std::optional<common::HostValue> connection = connect(options->commandLine, &exitCode);
    if (!connection)
        return exitCode;
    const QString expression = common::Trim(options->value);
    // Tested after connecting, so a blank expression prints nothing and ends with 0, but a missing
    // connection still gives 1.
    if (expression.isEmpty())
        return Done;
    try {
        // Evaluate passes the expression to the host by reference, so the printed EvalExpr line
        // shows the text as the call left it.
        for (const QString &line : EvaluationLogLines(Evaluate(*connection, expression)))
            common::PrintLine(stdout, line);
    } catch (const std::exception &error) {
        common::PrintLine(stderr, common::ui::errorText(error));
        return Failed;
    }
    return Done;
}

int RunBatchForm(const QStringList &arguments)
{
    const std::optional<Options> options =
        parse(arguments, QStringLiteral("batch"), QStringLiteral("batch_runner --connect COMMANDLINE --batch FILE"));
    if (!options)
        return Failed;
    // The file is read and decoded before connecting, so an unreadable file ends with 2 without
    // starting a connection.
    QFile file(options->value);
    if (const std::optional<QString> refused = platform::file::openForReading(file)) {
        common::PrintLine(stderr, QStringLiteral("Не удалось прочитать файл %1: %2").arg(options->value, *refused));
        return Failed;
    }
    // Read as the host's own --batch form reads a program file.
    QString mixed;
    const std::optional<QString> program = platform::codepage::fromUtf8OrCp1251(file.readAll(), &mixed);
    if (!program) {
        common::PrintLine(stderr, QStringLiteral("Не удалось прочитать файл %1: %2").arg(options->value, mixed));
        return Failed;
    }
    int exitCode = Done;
    const std::optional<common::HostValue> connection = connect(options->commandLine, &exitCode);
    if (!connection)
        return exitCode;
    try {
        // Success means a negative result from the host: -1 gives exit code 0, while 0 or 1 gives
        // NotDone. An exception gives Failed instead.
        if (!ExecuteProgram(*connection, *program)) {
            common::PrintLine(stderr, ExecuteBatchFailedMessage);
            return NotDone;
        }
    } catch (const std::exception &error) {
        common::PrintLine(stderr, common::ui::errorText(error));
        return Failed;
    }
    return Done;
}

} // namespace script_runners
