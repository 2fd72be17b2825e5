// The command-line forms of expr_runner and batch_runner, run as programs
// against the substitute host: what they print, where, and their exit codes.
#include "testing/host_fixture.h"
#include "testing/program_run.h"
#include "testing/qt_printers.h"

#include "platform/codepage/codepage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testing_host::ProgramRun;

// Starts the runner programs as processes of their own and compares exit code, standard output and
// standard error with fixed texts. The tests pass their arguments through run, whose environment
// parameter lets a case replace the inherited one; batch cases first write their program with the
// fixture's programFile. The expected codes are 0 for success, 1 for a missing connection or a
// program the host rejects, and 2 for a failed evaluation, wrong arguments or an unreadable file.
ProgramRun run(const char *program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return testing_host::runProgram(QString::fromUtf8(program), arguments, environment);
}

class RunnerCommandLine : public testing_host::HostTest {
protected:
    // Writes the bytes as they are and returns the path. The counter gives program-1.txt,
    // program-2.txt and so on, so several files in one test do not overwrite one another. Leaving
    // the function closes the file, which flushes it before a runner opens it.
    QString programFile(const QByteArray &bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("program-%1.txt").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Text is stored as Windows-1251; a test that needs another encoding passes the bytes itself.
    QString programFile(const QString &text) { return programFile(platform::codepage::toCp1251(text)); }

    // Deleted with its contents when the fixture is destroyed, after each test.
    QTemporaryDir m_folder;
    int m_files = 0;
};

const QString kConnect = QStringLiteral("--connect");

} // namespace

TEST_F(RunnerCommandLine, EvalPrintsTheThreeLogLines)
{
    // Both arguments carry outer blanks: the connection must still succeed, and the log line shows
    // "2 + 3" without them.
    const ProgramRun r = run(EXPR_RUNNER_PATH, {kConnect, "  " + testing_host::kExampleCommandLine + " ",
                                         "--eval", " 2 + 3 "});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("-----------------------------\nEvalExpr = 2 + 3\nResult = 5\n"));
    EXPECT_EQ(r.err, QString());
}

TEST_F(RunnerCommandLine, EvalOfBlanksPrintsNothing)
{
    const ProgramRun r = run(EXPR_RUNNER_PATH, {kConnect, testing_host::kExampleCommandLine, "--eval", "  "});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QString());
}

TEST_F(RunnerCommandLine, EvalFailureExitsTwoWithTheErrorText)
{
    const ProgramRun r = run(EXPR_RUNNER_PATH, {kConnect, testing_host::kExampleCommandLine, "--eval", "1/0"});
    EXPECT_EQ(r.exitCode, 2);
    // The log lines, EvalExpr included, are absent when the evaluation fails; the error goes to
    // standard error alone.
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("Строка 1: Деление на ноль\n1/0\n"));
}

TEST_F(RunnerCommandLine, NoConnectionExitsOne)
{
    const char *programs[] = {EXPR_RUNNER_PATH, BATCH_RUNNER_PATH};
    for (const char *program : programs) {
        // Compares pointers, not text, which is enough because program is copied from this very
        // array.
        const bool batch = program == programs[1];
        for (const auto &[commandLine, environment] : testing_host::noConnectionCases()) {
            SCOPED_TRACE(std::string(program) + " " + commandLine.toStdString());
            // The batch file exists and is empty, and the expression is valid, so the connection
            // is the one thing that can fail.
            const ProgramRun r = run(program, {kConnect, commandLine, batch ? "--batch" : "--eval",
                                               batch ? programFile(QString()) : QStringLiteral("1")}, environment);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(r.out, QString());
            // The leading newline demands some text before the message; what it says is left open
            // because it may differ from case to case.
            EXPECT_TRUE(r.err.endsWith(QStringLiteral("\nНет соединения с Ostrel\n"))) << r.err.toStdString();
        }
    }
}

TEST_F(RunnerCommandLine, BatchRunsTheFileAndPrintsTheHostsMessages)
{
    const QString program = QStringLiteral("Сообщить(\"Привет\");\r\nА = 2 * 3;\r\nСообщить(А);\r\n");
    const std::pair<const char *, QByteArray> encodings[] = {
        {"Windows-1251", platform::codepage::toCp1251(program)},
        {"UTF-8", program.toUtf8()},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + program.toUtf8()},
    };
    // All three encodings must print the same two lines, so the encoding has to be recognised and
    // the byte-order mark must not reach the program.
    for (const auto &[encoding, bytes] : encodings) {
        SCOPED_TRACE(encoding);
        const ProgramRun r = run(BATCH_RUNNER_PATH, {kConnect, testing_host::kExampleCommandLine, "--batch",
                                                     programFile(bytes)});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, QStringLiteral("Привет\n6\n"));
        EXPECT_EQ(r.err, QString());
    }
}

TEST_F(RunnerCommandLine, BatchTheHostRejectsExitsOneAfterTheMessage)
{
    // The division by zero stands between two messages: the first must be printed, the last must
    // not, which shows that the program ran up to the error and stopped there.
    const QString file = programFile(QStringLiteral("Сообщить(\"до\");\r\nА = 1 / 0;\r\nСообщить(\"после\");"));
    const ProgramRun r = run(BATCH_RUNNER_PATH, {kConnect, testing_host::kExampleCommandLine, "--batch", file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("до\n"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("после"))) << r.out.toStdString();
    EXPECT_EQ(r.err, QStringLiteral("Ошибка выполнения метода ExecuteBatch\n"));
}

TEST_F(RunnerCommandLine, WrongArgumentsAndAMissingFileExitTwo)
{
    struct Case {
        const char *name;
        const char *program;
        QStringList arguments;
        QString err;
    };
    // UTF-8 but for one Windows-1251 byte ("ё") on the second line.
    const QString mixed = programFile(QByteArray("\xD0\x90 = 1;\n\xD0\x91 = \"\xB8\";\n"));
    // The batch cases give no --connect, yet those with a bad file expect the file's error, so the
    // file is judged without a connection. The unknown option gives the usage line although x.txt
    // was never created.
    const Case cases[] = {
        {"batch of a file in two encodings", BATCH_RUNNER_PATH, {"--batch", mixed},
         "Не удалось прочитать файл " + mixed + ": строка 2 не в кодировке UTF-8, в которой записан остальной текст\n"},
        {"eval without an expression", EXPR_RUNNER_PATH, {kConnect, testing_host::kExampleCommandLine},
         "usage: expr_runner --connect COMMANDLINE --eval EXPRESSION\n"},
        {"batch with an unknown option", BATCH_RUNNER_PATH, {"--batch", "x.txt", "--verbose"},
         "usage: batch_runner --connect COMMANDLINE --batch FILE\n"},
        {"batch of a missing file", BATCH_RUNNER_PATH, {"--batch", m_folder.filePath("нет.txt")},
         "Не удалось прочитать файл " + m_folder.filePath("нет.txt") + ": нет такого файла или папки\n"},
        {"batch of a device, refused before it is read", BATCH_RUNNER_PATH, {"--batch", "/dev/zero"},
         "Не удалось прочитать файл /dev/zero: это не обычный файл (устройство, канал или папка)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run(c.program, c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
    }
}
