// ConnectHost and the metadata counts against the substitute host, created
// by its ProgID from a temporary class registry and opening the example
// bases of the test fixture.
#include "common/error.h"
#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "testing/host_fixture.h"

#include <QApplication>
#include <QWidget>

using namespace common;

namespace {

class Connection : public testing_host::HostTest {};

// The host's main windows alive in this process, one for each open base.
int hostWindows()
{
    int count = 0;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->windowTitle().startsWith(u"Velmora"))
            ++count;
    return count;
}

TEST_F(Connection, OpensTheBaseItsCommandLineNames)
{
    const HostConnection connection = ConnectHost(kHostServerName, testing_host::kExampleCommandLine);
    ASSERT_FALSE(IsEmptyValue(connection));
    EXPECT_EQ(ValueText(CallMember(CallMember(connection, QStringLiteral("Метаданные")), QStringLiteral("Идентификатор"))),
              u"Ostrel_example");
    EXPECT_EQ(hostWindows(), 1);
}

TEST_F(Connection, CommandLineReachesTheHostAsGiven)
{
    // The callers that trim do so themselves; the routine passes the text on,
    // and the host reads the base's path without the blanks around it.
    const QString withBlanks = QStringLiteral("  ") + testing_host::kReferenceCommandLine + QStringLiteral("  ");
    const HostConnection connection = ConnectHost(kHostServerName, withBlanks);
    ASSERT_FALSE(IsEmptyValue(connection));
    EXPECT_EQ(ValueText(CallMember(connection, QStringLiteral("CommandLine"))), withBlanks);
}

TEST_F(Connection, RefusedInitializeGivesNoConnection)
{
    const char *const refused[] = {"/DE:\\Нет_такой_базы", "", "/N Пользователь", "/D"};
    for (const char *line : refused) {
        SCOPED_TRACE(line);
        const HostConnection connection = ConnectHost(kHostServerName, QString::fromUtf8(line));
        EXPECT_TRUE(IsEmptyValue(connection));
        EXPECT_EQ(hostWindows(), 0);
    }
}

TEST_F(Connection, ServerThatCannotBeCreatedRaises)
{
    try {
        ConnectHost(QStringLiteral("Marlo.NoSuchServer"), testing_host::kExampleCommandLine);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(u"Marlo.NoSuchServer")) << e.text().toStdString();
    }
}

TEST_F(Connection, ReconnectingReleasesTheOldHostFirst)
{
    HostConnection connection = ConnectHost(kHostServerName, testing_host::kExampleCommandLine);
    ASSERT_FALSE(IsEmptyValue(connection));
    HostValue metadata = CallMember(connection, QStringLiteral("Метаданные"));
    ASSERT_EQ(hostWindows(), 1);

    // As every caller does: the connection and what was obtained through it
    // are emptied first, which closes the old host and its window.
    metadata = HostValue();
    connection = HostValue();
    EXPECT_EQ(hostWindows(), 0);
    connection = ConnectHost(kHostServerName, testing_host::kTargetCommandLine);
    ASSERT_FALSE(IsEmptyValue(connection));
    EXPECT_EQ(hostWindows(), 1);
}

TEST_F(Connection, TwoConnectionsAreTwoHosts)
{
    const HostConnection reference = ConnectHost(kHostServerName, testing_host::kReferenceCommandLine);
    const HostConnection target = ConnectHost(kHostServerName, testing_host::kTargetCommandLine);
    ASSERT_FALSE(IsEmptyValue(reference));
    ASSERT_FALSE(IsEmptyValue(target));
    EXPECT_EQ(hostWindows(), 2);
    // Each answers from its own base: "ИНН" is an attribute of ФизЛица in
    // the reference base only.
    const auto hasInn = [](const HostConnection &c) {
        const HostValue persons = CallMember(CallMember(c, QStringLiteral("Метаданные")), QStringLiteral("Справочник"),
                                             QStringLiteral("ФизЛица"));
        return ValueInt(CallMember(CallMember(persons, QStringLiteral("Реквизит"), QStringLiteral("ИНН")),
                                   QStringLiteral("Выбран")));
    };
    EXPECT_EQ(hasInn(reference), 1);
    EXPECT_EQ(hasInn(target), 0);
}

TEST_F(Connection, CountsOfTheExampleConfiguration)
{
    const HostConnection connection = ConnectHost(kHostServerName, testing_host::kExampleCommandLine);
    ASSERT_FALSE(IsEmptyValue(connection));
    EXPECT_EQ(CountCatalogKinds(connection), 6);
    EXPECT_EQ(CountDocumentKinds(connection), 4);
    EXPECT_EQ(CountRegisterKinds(connection), 2);
    EXPECT_EQ(CountConstants(connection), 3);
    EXPECT_EQ(CountEnumerationKinds(connection), 4);
    EXPECT_EQ(CountCatalogAttributes(connection, QStringLiteral("ФизЛица")), 17);
    // Identifiers are found without regard to letter case and blanks around.
    EXPECT_EQ(CountCatalogAttributes(connection, QStringLiteral(" Физлица ")), 17);
    EXPECT_EQ(CountCatalogAttributes(connection, QStringLiteral("НетТакогоСправочника")), 0);
    EXPECT_EQ(CountCatalogAttributes(connection, QStringLiteral(" \t ")), 0);
}

TEST_F(Connection, CountsOfNoConnectionAreZero)
{
    const HostConnection none;
    EXPECT_EQ(CountCatalogKinds(none), 0);
    EXPECT_EQ(CountDocumentKinds(none), 0);
    EXPECT_EQ(CountRegisterKinds(none), 0);
    EXPECT_EQ(CountConstants(none), 0);
    EXPECT_EQ(CountEnumerationKinds(none), 0);
    EXPECT_EQ(CountCatalogAttributes(none, QStringLiteral("ФизЛица")), 0);
}

TEST(CountValue, MakesTheValueANumberFirst)
{
    EXPECT_EQ(CountValue(HostValue(platform::com::LONG(7))), 7);
    EXPECT_EQ(CountValue(HostValue(QStringLiteral(" 12 "))), 12);
    EXPECT_EQ(CountValue(HostValue(2.0)), 2);
    EXPECT_EQ(CountValue(HostValue()), 0);
    try {
        CountValue(HostValue(QStringLiteral("много")));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), u"Не удалось преобразовать \"много\" в число");
    }
}

// The success test of ExecuteBatch (negative), the yes of the selection
// members and the checker's counts (greater than 0) compare the value as a
// number: no fraction is cut off and no size is out of range.
TEST(NumberSign, ComparesTheValueMadeANumberWithZero)
{
    struct Case {
        const char *name;
        HostValue value;
        int sign;
    };
    const Case cases[] = {
        {"true", HostValue::fromBool(true), -1},
        {"false", HostValue::fromBool(false), 0},
        {"a negative fraction", HostValue(-0.4), -1},
        {"a positive fraction", HostValue(0.4), 1},
        {"zero", HostValue(0.0), 0},
        {"beyond the 32-bit range, negative", HostValue(-1e12), -1},
        {"beyond the 32-bit range, positive", HostValue(1e12), 1},
        {"an integer", HostValue(platform::com::LONG(-7)), -1},
        {"nothing", HostValue(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberSign(c.value), c.sign);
        EXPECT_EQ(AnswersYes(c.value), c.sign > 0);
    }
    EXPECT_THROW(NumberSign(HostValue(QStringLiteral("много"))), Error);
}

} // namespace
