// periodic_editor's command-line form, run as a program against the
// substitute host: one attribute's history, the sections of all nine, and
// the exit codes.
#include "testing/host_fixture.h"
#include "testing/program_run.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// Runs the program at PERIODIC_EDITOR_PATH with --history placed before the test's own arguments,
// then compares the exit code, the output and the error text. The tests go through runEditor,
// which passes on the system environment unless a test gives another. A printed history ends with
// 0, a missing connection with 1, and an unknown element, an unknown attribute or missing
// arguments with 2.
testing_host::ProgramRun runEditor(const QStringList &arguments,
                                   const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return testing_host::runProgram(QStringLiteral(PERIODIC_EDITOR_PATH), QStringList{"--history"} + arguments,
                                    environment);
}

class HistoryCommandLine : public testing_host::HostTest {};

} // namespace

TEST_F(HistoryCommandLine, PrintsOneAttributesLinesAsTheDialogListsThem)
{
    // The code goes in as " 1 " and must still find element 1, so blanks around a code are
    // accepted.
    const testing_host::ProgramRun r = runEditor({testing_host::kExampleCommandLine, " 1 ", "Тип_Строка"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only the first " | " parts the date from the value: the value of 01.06.2024 holds the same
    // separator and is printed unescaped.
    EXPECT_EQ(r.out, QStringLiteral("10.01.2020 | Значение из документа <- ИзменениеСостоянияФизЛиц  N 1 [10.01.2020] Прием сотрудников\n"
                                    "01.01.2023 | Первое значение\n"
                                    "01.06.2024 | Значение | с чертой\n"
                                    "01.01.2099 | Будущее значение\n"));
    EXPECT_EQ(r.err, QString());
}

TEST_F(HistoryCommandLine, PrintsASectionPerAttributeWithoutOne)
{
    const testing_host::ProgramRun r = runEditor({testing_host::kExampleCommandLine, "5"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A section is the attribute's name, its lines and a blank line, so an attribute without
    // values gives the name and "\n\n". Element 5 has values in the open-type attribute alone.
    EXPECT_EQ(r.out, QStringLiteral("Тип_Строка\n\nТип_Число\n\nТип_Дата\n\nТип_Переч_СемейноеПоложение\n\n"
                                    "Тип_Справ_ФизЛица\n\nТип_Док_ИзмСостФизЛица\n\n"
                                    "Тип_Неопределенный\n"
                                    "01.01.2021 | 1\n"
                                    "01.01.2022 | Петрова Мария Сергеевна\n"
                                    "01.01.2023 | Разведен\n"
                                    "01.01.2024 | ИзменениеСостоянияФизЛиц № 2 от 01.03.2023\n"
                                    "\n"
                                    "Тип_Справочник\n\nТип_Документ\n\n"));
}

TEST_F(HistoryCommandLine, ExitCodesTellWhatWentWrong)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        QString err;
    };
    const Case cases[] = {
        {{"/DE:\\Нет_такой_базы", "1"}, 1, "Нет соединения с Ostrel\n"},
        {{testing_host::kExampleCommandLine, "3"}, 2, "Элемент справочника с кодом=3 не найден !\n"},
        {{testing_host::kExampleCommandLine, "1", "Тип_Нет"}, 2, "Реквизит Тип_Нет не найден в справочнике СправПериодРекв\n"},
    };
    for (const Case &c : cases) {
        const testing_host::ProgramRun r = runEditor(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // The host may say why before the program does.
        EXPECT_TRUE(r.err.endsWith(c.err)) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    // A host server that does not start ends as a refused base does.
    const testing_host::ProgramRun noServer =
        runEditor({testing_host::kExampleCommandLine, "1"}, testing_host::environmentWithoutServers());
    // The same code 1 as for a refused base, so a caller of the program can't tell the two apart
    // by the exit code.
    EXPECT_EQ(noServer.exitCode, 1);
    EXPECT_EQ(noServer.out, QString());
    // The newline that opens the expected ending demands at least one line of error text before
    // the program's own message.
    EXPECT_TRUE(noServer.err.endsWith(QStringLiteral("\nНет соединения с Ostrel\n"))) << noServer.err.toStdString();

    const testing_host::ProgramRun usage = runEditor({});
    // Code 2 is shared with the not-found cases above; the usage text is what tells them apart.
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.startsWith(QStringLiteral("usage: periodic_editor --history"))) << usage.err.toStdString();
}
