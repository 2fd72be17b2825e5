// catalog_editor --show against the example base: the boxes of an element of
// every open type, a group's name only, a missing code, no connection and
// wrong arguments.
#include "testing/host_fixture.h"
#include "testing/program_run.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using testing_host::ProgramRun;

// Runs the built program as a process of its own and compares its exit code, its output and its
// error text. The cases hold only what follows --show, which is added here. A found element gives
// exit code 0 and one line per box; a missing code or wrong arguments give 2, and a failed
// connection gives 1, each with nothing but an error text. The environment can be replaced for the
// cases where the server must not start.
ProgramRun show(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return testing_host::runProgram(QStringLiteral(CATALOG_EDITOR_PATH), QStringList{"--show"} + arguments,
                                    environment);
}

class CatalogEditorShow : public testing_host::HostTest {};

} // namespace

TEST_F(CatalogEditorShow, PrintsTheBoxesOfEachElementAsTheWindowFillsThem)
{
    // Each line is the box name, a tab and the text, with the name box first and the others in the
    // order AttributeBoxes returns them. An empty attribute still prints its line, as for code 8,
    // while a zero prints "0", as for code 21. The group prints its name alone, and the spaces
    // around its code are accepted.
    struct Case {
        const char *code;
        QString out;
    } cases[] = {
        {"1", "Edit_Name\tЧисло\nEdit_N\t125,75\nEdit_NR\tИванов Иван Иванович\n"
              "Edit_ND\tИзменениеСостоянияФизЛиц № 1 от 10.01.2020\nEdit_Prim\tПервый элемент: число\n"},
        {"2", "Edit_Name\tСтрока\nEdit_N\tПроизвольный текст\nEdit_NR\t\nEdit_ND\t\nEdit_Prim\tСсылки без вида\n"},
        {"3", "Edit_Name\tДата\nEdit_N\t01.04.2024\nEdit_NR\t\nEdit_ND\t\nEdit_Prim\tДата\n"},
        {"5", "Edit_Name\tПеречисление\nEdit_N\tЖенат\nEdit_NR\t\nEdit_ND\t\nEdit_Prim\t\n"},
        {"6", "Edit_Name\tСправочник\nEdit_N\tСанкт-Петербург\nEdit_NR\t\nEdit_ND\t\nEdit_Prim\t\n"},
        {"7", "Edit_Name\tДокумент\nEdit_N\tВыплатыФизЛицам № 1 от 31.01.2024\nEdit_NR\t\nEdit_ND\t\nEdit_Prim\t\n"},
        {"8", "Edit_Name\tБез типа\nEdit_N\t\nEdit_NR\t\nEdit_ND\t\nEdit_Prim\tТип еще не назначен\n"},
        {"21", "Edit_Name\tНоль в группе\nEdit_N\t0\nEdit_NR\t\nEdit_ND\t\nEdit_Prim\t\n"},
        {" 20 ", "Edit_Name\tГруппа\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const ProgramRun r = show({testing_host::kExampleCommandLine, QString::fromUtf8(c.code)});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, QString());
    }
}

TEST_F(CatalogEditorShow, FailuresExitWithTheirCodeAndMessage)
{
    // These cases share exit code 2, so only the error text tells a missing element from a wrong
    // call. A code with a letter in it counts as a wrong call and is not searched for.
    struct Case {
        const char *what;
        QStringList arguments;
        int exitCode;
        QString err;
    } cases[] = {
        {"missing code", {testing_host::kExampleCommandLine, "4"}, 2, "Элемент справочника с кодом=4 не найден !\n"},
        {"code that is no number", {testing_host::kExampleCommandLine, "А7"}, 2,
         "usage: catalog_editor --show COMMANDLINE CODE\n"},
        {"no code", {testing_host::kExampleCommandLine}, 2, "usage: catalog_editor --show COMMANDLINE CODE\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun r = show(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // A failed run must leave the output empty, so a reader of it never gets part of an
        // element.
        EXPECT_EQ(r.out, QString());
        EXPECT_EQ(r.err, c.err);
    }

    // After the host's own reason for refusing the base, or the reason the
    // server did not start.
    for (const auto &[commandLine, environment] : testing_host::noConnectionCases()) {
        SCOPED_TRACE(commandLine.toStdString());
        const ProgramRun r = show({commandLine, "1"}, environment);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        // Only the end is compared, because the reason before it differs from case to case. The
        // leading line break demands that some line does come before the program's own message.
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("\nНет соединения с Ostrel\n"))) << r.err.toStdString();
    }
}
