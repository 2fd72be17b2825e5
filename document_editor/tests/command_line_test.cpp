// document_editor's command-line form, run as a program against the
// substitute host: a document with several lines and one without, a number
// the kind lacks, a refused connection and wrong arguments.
#include "testing/host_fixture.h"
#include "testing/program_run.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using testing_host::ProgramRun;

// Runs the built program as a separate process for each case and checks its exit code, standard
// output and standard error. Code 0 goes with a printed document, 1 with a failed connection, and
// 2 with a number not found or with wrong arguments. Cases that need a special environment pass
// their own; the others inherit that of the test process.
ProgramRun runEditor(const QStringList &arguments, const QProcessEnvironment &environment =
                                                         QProcessEnvironment::systemEnvironment())
{
    return testing_host::runProgram(QStringLiteral(DOCUMENT_EDITOR_PATH), arguments, environment);
}

class EditorCommandLine : public testing_host::HostTest {};

const QString kShow = QStringLiteral("--show");

} // namespace

TEST_F(EditorCommandLine, PrintsTheHeaderAndOneLineATableLine)
{
    struct Case {
        QString number;
        QString out;
    };
    // The second number has spaces around it and must still find document 2. That document has no
    // lines, so the output ends after a total of 0, while the first case prints its total of 3 and
    // then three tab-separated lines.
    const Case cases[] = {
        {"1", "Дата\t31.01.2024\n"
              "Город\tМосква\n"
              "Комментарий\tЗаработная плата за январь\n"
              "Всего\t3\n"
              "Иванов Иван Иванович\t65000\t8450\t56550\tЗарплата\tНаКарту\n"
              "Петрова Мария Сергеевна\t45000,5\t5850,07\t39150,43\tАванс\tНаличными\n"
              "Морозов Дмитрий Олегович\t52000\t6760\t45240\tПремия\tПочтовымПереводом\n"},
        {" 2 ", "Дата\t29.02.2024\n"
                "Город\tМинск\n"
                "Комментарий\tВедомость без строк\n"
                "Всего\t0\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        const ProgramRun r = runEditor({kShow, testing_host::kExampleCommandLine, c.number});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, QString());
    }
}

TEST_F(EditorCommandLine, ANumberTheKindLacksExitsTwoWithTheMessage)
{
    const ProgramRun r = runEditor({kShow, testing_host::kExampleCommandLine, "3"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("Документ с номером=3 не найден !\n"));
}

TEST_F(EditorCommandLine, NoConnectionExitsOneWithTheMessage)
{
    // The host refuses the base; the host's server is not registered.
    for (const auto &[commandLine, environment] : testing_host::noConnectionCases()) {
        SCOPED_TRACE(commandLine.toStdString());
        const ProgramRun r = runEditor({kShow, commandLine, "1"}, environment);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        // Only the end of the error text is compared, because the two failures may word their
        // beginning differently. The leading line break requires the message to stand on a line of
        // its own, after other text.
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("\nНет соединения с Ostrel\n"))) << r.err.toStdString();
    }
}

TEST_F(EditorCommandLine, WrongArgumentsExitTwo)
{
    // The three cases are a missing number, a number that is not numeric and one argument too
    // many. All of them get the usage text instead of a connection attempt's message.
    for (const QStringList &arguments : {QStringList{kShow, testing_host::kExampleCommandLine},
                                         QStringList{kShow, testing_host::kExampleCommandLine, "первый"},
                                         QStringList{kShow, testing_host::kExampleCommandLine, "1", "2"}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ProgramRun r = runEditor(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, QStringLiteral("usage: document_editor --show COMMANDLINE NUMBER\n"));
    }
}
