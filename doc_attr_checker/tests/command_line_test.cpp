// doc_attr_checker's command-line form, run as a program against the
// substitute host: the list after a read, the message of a check, and the
// exit codes.
#include "testing/host_fixture.h"
#include "testing/program_run.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using testing_host::ProgramRun;

// Runs the checker as a separate process and compares its exit code and its output streams with
// fixed text. The tests go through runChecker, which starts the program at DOC_ATTR_CHECKER_PATH
// and returns a ProgramRun to assert on. The environment is the system's unless a test passes its
// own, as the no-connection test does to go with each command line. The codes expected are 0 for a
// list or a classification, 1 without a connection and 2 for wrong arguments.
ProgramRun runChecker(const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return testing_host::runProgram(QStringLiteral(DOC_ATTR_CHECKER_PATH), arguments, environment);
}

class CheckerCommandLine : public testing_host::HostTest {};

const QString kConnect = QStringLiteral("--connect");

} // namespace

TEST_F(CheckerCommandLine, PrintsTheListBoxLinesOfTheDefaultKind)
{
    // Without --kind the program picks the kind itself; the classification cases below show that
    // it is ИзменениеСостоянияФизЛиц.
    const ProgramRun r = runChecker({kConnect, testing_host::kExampleCommandLine});
    EXPECT_EQ(r.exitCode, 0);
    // The whole text is compared, so the order of the groups counts too, as do the dashes, which
    // stand between groups but not after the last. Основание is listed twice because the header
    // and the table each have one.
    EXPECT_EQ(r.out, QStringLiteral("Общие реквзиты :\n"
                                    "Комментарий=Вид:;  Тип:Строка\n"
                                    "Ответственный=Вид:ФизЛица;  Тип:Справочник\n"
                                    "-------\n"
                                    "Реквизиты шапки :\n"
                                    "Основание=Вид:;  Тип:Строка\n"
                                    "Подразделение=Вид:Подразделения;  Тип:Справочник\n"
                                    "-------\n"
                                    "Реквизиты табличной части :\n"
                                    "ФизЛицо=Вид:ФизЛица;  Тип:Справочник\n"
                                    "Должность=Вид:;  Тип:Строка\n"
                                    "Оклад=Вид:;  Тип:Число\n"
                                    "НовоеПодразделение=Вид:Подразделения;  Тип:Справочник\n"
                                    "Основание=Вид:;  Тип:Строка\n"));
    EXPECT_EQ(r.err, QString());
}

TEST_F(CheckerCommandLine, ReadsTheKindGiven)
{
    const ProgramRun r = runChecker({kConnect, testing_host::kExampleCommandLine, "--kind", "ВыплатыФизЛицам"});
    EXPECT_EQ(r.exitCode, 0);
    // The dashes at the end of the fragment prove that the header of this kind has these two
    // attributes and no third.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Реквизиты шапки :\nГород=Вид:ГородаСтранМира;  Тип:Справочник\n"
                                              "Ответственный=Вид:ФизЛица;  Тип:Справочник\n-------\n")))
        << r.out.toStdString();
}

TEST_F(CheckerCommandLine, ClassifyPrintsTheMessageOfTheCheck)
{
    struct Case {
        QStringList arguments;
        QString out;
    };
    // The first case pads the name with spaces, which the message must drop. An unknown kind gives
    // the "не корректен" message rather than an error, and a name of blanks prints nothing.
    const Case cases[] = {
        {{"--classify", " Ответственный "}, "Реквизит <Ответственный> относится к общим реквизитам документов\n"},
        // Also a header attribute of this kind: the common attributes are asked first.
        {{"--kind", "ВыплатыФизЛицам", "--classify", "Ответственный"},
         "Реквизит <Ответственный> относится к общим реквизитам документов\n"},
        {{"--classify", "Подразделение"},
         "Реквизит <Подразделение> принадлежит шапке документа типа <ИзменениеСостоянияФизЛиц>\n"},
        {{"--kind", "ВыплатыФизЛицам", "--classify", "СуммаУдержано"},
         "Реквизит <СуммаУдержано> принадлежит табличной части документа типа <ВыплатыФизЛицам>\n"},
        {{"--kind", "НетТакогоДокумента", "--classify", "Город"},
         "Реквизит <Город> не корректен для документа типа <НетТакогоДокумента>\n"},
        {{"--classify", "  "}, ""},
    };
    for (const Case &c : cases) {
        // The cases share the same assertion lines, so the trace tells which arguments failed.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramRun r = runChecker(QStringList{kConnect, testing_host::kExampleCommandLine} + c.arguments);
        // An attribute that belongs nowhere still exits with 0; the answer is in the text.
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(CheckerCommandLine, NoConnectionExitsOne)
{
    for (const auto &[commandLine, environment] : testing_host::noConnectionCases()) {
        SCOPED_TRACE(commandLine.toStdString());
        const ProgramRun r = runChecker({kConnect, commandLine, "--classify", "Город"}, environment);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        // The leading line break requires an earlier line on standard error, whose wording is left
        // open.
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("\nНет соединения с Ostrel\n"))) << r.err.toStdString();
    }
}

TEST_F(CheckerCommandLine, WrongArgumentsExitTwo)
{
    // The extra word follows no option, so the program must refuse it with the usage line.
    const ProgramRun r = runChecker({kConnect, testing_host::kExampleCommandLine, "лишнее"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, QStringLiteral(
        "usage: doc_attr_checker --connect COMMANDLINE [--kind KIND] [--classify IDENTIFIER]\n"));
}
