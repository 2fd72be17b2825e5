// catalog_sync's command-line forms, run as the program against the two
// example bases: the structure lists after "Контроль", transfers with their
// messages, the copy list without some attributes, and the exit codes.
#include "catalog_sync/tests/target_reading.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "testing/host_fixture.h"
#include "testing/program_run.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using catalog_sync_testing::kControlMessages;

// A run with its standard output as lines, the empty ones left out.
struct ProgramRun {
    // Starts outside 0 to 3, the codes these tests expect, so a run that was not filled in cannot
    // pass for a finished one.
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Runs the program, in another locale when one is named, with the
// variables of `variables` set.
ProgramRun runSync(const QStringList &arguments, const QString &locale = QString(),
                   const QList<std::pair<QString, QString>> &variables = {})
{
    // The child inherits the whole environment of the test process; the inserts below replace
    // single variables in this copy and leave the test's own environment alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!locale.isEmpty()) {
        // LC_ALL overrides the separate locale categories as well as LANG, so a locale set on the
        // test machine cannot win over the requested one.
        environment.insert(QStringLiteral("LC_ALL"), locale);
        environment.insert(QStringLiteral("LANG"), locale);
    }
    // Applied after the locale, so an entry named LC_ALL or LANG here would replace it.
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    const testing_host::ProgramRun run = testing_host::runProgram(QStringLiteral(CATALOG_SYNC_PATH), arguments, environment);
    // Standard error stays one unsplit string because a test below checks the line break in front
    // of its last message.
    return {run.exitCode, run.out.split(u'\n', Qt::SkipEmptyParts), run.err};
}

class SyncCommandLine : public testing_host::HostTest {
protected:
    // The reference base is the same in each call and only the target varies. The result holds no
    // action yet, so callers append --structure or --transfer; passing it alone is itself one of
    // the usage cases below.
    QStringList sides(const QString &target) const
    {
        return {QStringLiteral("--reference"), testing_host::kReferenceCommandLine, QStringLiteral("--target"), target};
    }
};

} // namespace

TEST_F(SyncCommandLine, StructurePrintsTheControlMessagesAndBothListsAfterIt)
{
    const ProgramRun run = runSync(sides(testing_host::kTargetCommandLine) + QStringList{"--structure"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The output is 4 messages, a caption, 16 reference lines, a caption and 16 target lines, 38
    // in all. The assertion stops the test before the fixed indexes below could run past a shorter
    // list.
    ASSERT_EQ(run.out.size(), 4 + 1 + 16 + 1 + 16);
    EXPECT_EQ(run.out.mid(0, 4), kControlMessages);
    EXPECT_EQ(run.out[4], QStringLiteral("Ostrel_example.DB - эталон"));
    EXPECT_EQ(run.out[5], QStringLiteral("ДатаРождения=Дата. | 0"));
    EXPECT_EQ(run.out[20], QStringLiteral("Примечание=строка. | 0"));
    EXPECT_EQ(run.out[21], QStringLiteral("Ostrel_example.DB_synhro"));
    // The target's lines start at index 22, after its caption at 21, so 34 is its thirteenth
    // attribute (22 + 12).
    EXPECT_EQ(run.out[34], QStringLiteral("Гражданство=Справочник.ГородаСтранМира | 0"));
    // This attribute exists only in the target. "Контроль" drops it without a message, so its
    // absence from the output is the only sign of the removal.
    EXPECT_FALSE(run.out.join(u'\n').contains(QStringLiteral("ЛичныйКод=")));
}

TEST_F(SyncCommandLine, TransferPrintsEveryMessageAndTheOutcomeOfEachCode)
{
    // One fresh copy serves all three runs, so each run finds what the earlier ones wrote and
    // their order matters.
    const QStringList target = sides(testing_host::freshTargetBase());
    const QString parentMissing = QStringLiteral(
        "Внимание! Этот элемент имеет в Родителя в эталонной Базе, но этот Родитель не обнаружен в синхронизируемой Базе ! "
        "Т.е., сначала синхронизируйте Родителя !");

    // Element 5 belongs to group 300, which the target does not have yet, so the transfer fails
    // with exit code 3.
    ProgramRun run = runSync(target + QStringList{"--transfer", "5"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, (kControlMessages + QStringList{parentMissing, "Неудачно ..."}));

    // Codes are carried out in the order given: group 300 has to come before its member 5. The
    // blank after the first comma is ignored, and each of the three codes reports its own outcome.
    run = runSync(target + QStringList{"--transfer", "300, 5,1", "--without", "ГородПроживания"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, (kControlMessages + QStringList{"Готово", "Готово", "Готово"})) << "no city, no city messages";

    // The same element that failed in the first run now succeeds because its parent exists. The
    // city is no longer excluded, so its three messages appear before the outcome.
    run = runSync(target + QStringList{"--transfer", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, (kControlMessages + QStringList{"oleVal.Вид=ГородаСтранМира", "ИспользоватьВладельца = 1",
                                                       "oleRef2.НайтиПоКоду=2", "Готово"}));
}

TEST_F(SyncCommandLine, ExitCodesForNoConnectionWrongArgumentsAndFailedCalls)
{
    struct Case {
        QStringList arguments;
        // In these cases 1 goes with a missing connection or catalog, and 2 with arguments the
        // program cannot use.
        int exitCode;
        QString error;  // what standard error says, after what the host may say
    };
    const QString noBase = QStringLiteral("/DD:\\Нет_такой_базы");
    // А7 is the code of a reference element, yet the command line takes integer codes only. A list
    // made of blanks and commas holds no code and counts as wrong usage, as do no action and two
    // actions at once.
    const Case cases[] = {
        {sides(noBase) + QStringList{"--structure"}, 1, "Нет соединения с Ostrel"},
        {{"--reference", noBase, "--transfer", "1"}, 1, "Нет соединения с Ostrel"},
        {sides(testing_host::emptyConfigurationBase()) + QStringList{"--structure"}, 1,
         "В этой конфигурации нет справочника <ФизЛица>"},
        {sides(testing_host::kTargetCommandLine) + QStringList{"--transfer", "А7"}, 2, "'А7' is not a valid integer value"},
        {sides(testing_host::kTargetCommandLine) + QStringList{"--transfer", "1", "--without", "ИНН"}, 2,
         "Реквизита <ИНН> нет в списке эталона"},
        {sides(testing_host::kTargetCommandLine), 2, "usage: catalog_sync"},
        {sides(testing_host::kTargetCommandLine) + QStringList{"--structure", "--transfer", "1"}, 2, "usage: catalog_sync"},
        {sides(testing_host::kTargetCommandLine) + QStringList{"--transfer", " , "}, 2, "usage: catalog_sync"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramRun run = runSync(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.error)) << run.err.toStdString();
    }

    // The host's server is not registered: its reason, then the message.
    const ProgramRun run = runSync(sides(testing_host::kTargetCommandLine) + QStringList{"--structure"}, QString(),
                                   {{QStringLiteral("OSTREL_COM_REGISTRY"), QStringLiteral("/nonexistent/com-classes.json")}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringList());
    // The leading line break requires some text before the message: the message alone would not
    // match.
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("\nНет соединения с Ostrel\n"))) << run.err.toStdString();
}

TEST_F(SyncCommandLine, UnderAnotherDateAndNumberFormatTheTransferCopiesTheSameHistory)
{
    // A value with decimals in the reference history, written here in the
    // tests' Russian locale.
    const QString reference = testing_host::freshBase();
    {
        const common::HostValue host = common::ConnectHost(common::kHostServerName, reference);
        const common::HostValue person = catalog_sync_testing::findElement(host, QStringLiteral("8"));
        // The date is set before the value so that the value is stored under it; the history read
        // back at the end shows 01.02.2022 for this amount.
        common::CallMember(person, QStringLiteral("ИспользоватьДату"), QStringLiteral("01.02.2022"));
        common::CallMember(person, QStringLiteral("УстановитьАтрибут"), QStringLiteral("Оклад"), QStringLiteral("45000,50"));
        common::CallMember(person, QStringLiteral("Записать"));
    }
    const QString target = testing_host::freshTargetBase();
    // American conventions read 01.02.2022 as the second of January and the comma in 45000,50 as a
    // digit separator, so a conversion through the locale would change the copied history.
    const ProgramRun run = runSync({"--reference", reference, "--target", target, "--transfer", "1,8", "--without",
                                    "ГородПроживания"},
                                   QStringLiteral("en_US.UTF-8"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.mid(run.out.size() - 2), (QStringList{"Готово", "Готово"}));

    // The reading is done by the test process in its own locale, which is why the expected amount
    // has a decimal comma. It comes back as a number, so 45000,50 reads 45000,5.
    const common::HostValue host = common::ConnectHost(common::kHostServerName, target);
    EXPECT_EQ(catalog_sync_testing::history(host, QStringLiteral("1"), QStringLiteral("Должность")),
              (QStringList{"01.01.2019 Стажёр", "10.01.2020 Инженер", "05.02.2021 Ведущий инженер (документ)",
                           "01.03.2023 Старший инженер"}));
    EXPECT_EQ(catalog_sync_testing::history(host, QStringLiteral("8"), QStringLiteral("Оклад")),
              QStringList{"01.02.2022 45000,5"});
    // Day 23 cannot be a month, so an exchange of day and month would show here.
    EXPECT_EQ(catalog_sync_testing::attributeTexts(host, QStringLiteral("8"), {"ДатаРождения", "ТабельныйНомер"}),
              (QStringList{"23.04.1995", "108"}));
}
