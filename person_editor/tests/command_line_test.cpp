// person_editor --show against the example base: a person with every fixed
// attribute, one without a city or status, a group's name only, a missing
// code and no connection.
#include "testing/host_fixture.h"
#include "testing/program_run.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using testing_host::ProgramRun;

ProgramRun show(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return testing_host::runProgram(QStringLiteral(PERSON_EDITOR_PATH), QStringList{"--show"} + arguments,
                                    environment);
}

class PersonEditorShow : public testing_host::HostTest {};

} // namespace

TEST_F(PersonEditorShow, PrintsTheBoxesAsTheWindowFillsThem)
{
    struct Case {
        const char *code;
        QString out;
    } cases[] = {
        // The long text trimmed, its inner line break written "\n".
        {"1", "Edit_Name\tИванов Иван Иванович\nEdit_DR\t12.03.1975\nEdit_Prof\t1\n"
              "Edit_Addr\tг. Москва, ул. Лесная, д. 5, кв. 12\nEdit_Fam\tЖенат\nEdit_Gorod\tМосква\n"
              "Memo1\tВодительское удостоверение категории B.\\nЗнает английский и немецкий языки.\n"},
        {"9", "Edit_Name\tОрлов Николай Иванович\nEdit_DR\t17.01.1958\nEdit_Prof\t0\nEdit_Addr\t\n"
              "Edit_Fam\t\nEdit_Gorod\t\nMemo1\t\n"},
        {"100", "Edit_Name\tСотрудники\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const ProgramRun r = show({testing_host::kExampleCommandLine, QString::fromUtf8(c.code)});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, QString());
    }
}

TEST_F(PersonEditorShow, AMissingCodeAndNoConnectionExitWithTheirMessages)
{
    ProgramRun r = show({testing_host::kExampleCommandLine, "7"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("Элемент справочника с кодом=7 не найден !\n"));

    // The base refused, and the server not started.
    for (const auto &[commandLine, environment] : testing_host::noConnectionCases()) {
        SCOPED_TRACE(commandLine.toStdString());
        r = show({commandLine, "1"}, environment);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("\nНет соединения с Ostrel\n"))) << r.err.toStdString();
    }
}
