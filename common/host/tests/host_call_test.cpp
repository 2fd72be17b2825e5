// CallMember and PutMember against a real component created by ProgID:
// every argument kind by value and by reference, every result kind, the
// failures with their texts, and the release of held objects.
#include "common/error.h"
#include "common/host/host_call.h"
#include "common/ui/handler.h"
#include "common/ui/scripted_interaction.h"
#include "platform/com/safearray.h"
#include "platform/com/values.h"
#include "probe_fixture.h"

using namespace common;
using namespace platform::com;

namespace {

// Runs the call and returns the text of the common::Error it throws. A call that throws nothing
// gives "(no error)", which matches no expected text, so the comparison reports it. Other
// exception types pass through.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &e) {
        return e.text();
    }
    return QStringLiteral("(no error)");
}

using HostCall = ProbeTest;

TEST_F(HostCall, ArgumentsArriveAsTheKindGiven)
{
    // The text and the value below are named variables because the by-reference rows keep pointers
    // to them, which must stay valid while the loop makes its calls.
    QString text = QStringLiteral("текст");
    HostValue value(12.5);
    struct Case {
        const char *name;
        HostArgument argument;
        // The type the probe should see in the argument. For a value by reference it is VT_BYREF |
        // VT_VARIANT, not VT_BYREF | VT_R8: the callee gets the whole variant and can change its
        // type too.
        VARTYPE kind;
    } cases[] = {
        {"text", HostArgument(QStringLiteral("текст")), VT_BSTR},
        {"UTF-8 literal", HostArgument("Справочник.Физлица"), VT_BSTR},
        {"integer", HostArgument(42), VT_I4},
        {"value", HostArgument(value), VT_R8},
        {"object value", HostArgument(probe), VT_DISPATCH},
        {"empty value", HostArgument(HostValue()), VT_EMPTY},
        {"text by reference", HostArgument(ByRef(text)), VT_BYREF | VT_BSTR},
        {"value by reference", HostArgument(ByRef(value)), VT_BYREF | VT_VARIANT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValueInt(CallMember(probe, "KindOf", c.argument)), c.kind);
    }
    EXPECT_EQ(ValueInt(CallMember(probe, "ArgumentCount")), 0);
    // An empty text and an empty value still count as arguments; neither is dropped from the end
    // of the list.
    EXPECT_EQ(ValueInt(CallMember(probe, "ArgumentCount", 1, "", HostValue())), 3);
}

TEST_F(HostCall, ResultsComeBackAsTheCalleeGaveThem)
{
    // Midnight, so that the expected text is the date alone.
    const QDateTime day(QDate(2026, 12, 22), QTime(0, 0));
    struct Case {
        const char *name;
        HostValue value;
        // What ValueText makes of the echoed value, which is not always how it was written: the
        // decimal 1234.10 loses its last zero and gets a comma, and true reads "-1".
        QString text;
    } cases[] = {
        {"text", HostValue(QStringLiteral("Иванов")), QStringLiteral("Иванов")},
        {"integer", HostValue(LONG(-17)), QStringLiteral("-17")},
        {"floating number", HostValue(12.5), QStringLiteral("12,5")},
        {"exact decimal", HostValue::fromDecimal(*toDecimalLayout(*platform::decimal::Decimal::parse(u"1234.10"))),
         QStringLiteral("1234,1")},
        {"date", HostValue::fromDate(*toOleDate(day)), QStringLiteral("22.12.2026")},
        {"boolean", HostValue::fromBool(true), QStringLiteral("-1")},
        {"empty", HostValue(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HostValue echoed = CallMember(probe, "Echo", c.value);
        // The type is checked besides the text because different types can share a text: boolean
        // true and the integer -1 both read "-1".
        EXPECT_EQ(echoed.type(), c.value.type());
        EXPECT_EQ(ValueText(echoed), c.text);
    }
    const HostValue object = CallMember(probe, "Echo", probe);
    EXPECT_FALSE(IsEmptyValue(object));
    // Identity is compared, since another probe could have the same default text and still be a
    // different object.
    EXPECT_TRUE(sameObject(object.object().get(), probe.object().get()));
}

TEST_F(HostCall, ByReferenceArgumentsReceiveWhatTheCalleeLeaves)
{
    QString commandLine = QStringLiteral("/DE:\\Ostrel_example.DB");
    CallMember(probe, "Append", ByRef(commandLine), " /M");
    EXPECT_EQ(commandLine, QStringLiteral("/DE:\\Ostrel_example.DB /M"));

    // Starts as an integer and must end as a text, which shows that the callee can replace the
    // type as well as the content.
    HostValue value(LONG(1));
    CallMember(probe, "Replace", ByRef(value), "новое");
    EXPECT_EQ(value.type(), VT_BSTR);
    EXPECT_EQ(ValueText(value), QStringLiteral("новое"));

    // By value, nothing comes back.
    HostValue unchanged(LONG(1));
    CallMember(probe, "Replace", unchanged, "новое");
    EXPECT_EQ(ValueInt(unchanged), 1);
}

TEST_F(HostCall, NamesAreLookedUpWithoutRegardToCase)
{
    EXPECT_EQ(ValueText(CallMember(probe, "eCHO", "а")), QStringLiteral("а"));
    // The assignment and the read below spell the name in different cases, so they meet only if
    // Cyrillic letters are also matched without regard to case.
    PutMember(probe, "значение", "Б");
    EXPECT_EQ(ValueText(CallMember(probe, "ЗНАЧЕНИЕ")), QStringLiteral("Б"));
}

TEST_F(HostCall, PutMemberAssignsObjectsByReference)
{
    HostValue other = newProbe();
    HostValue number(LONG(3));
    struct Case {
        const char *name;
        HostArgument value;
        // The kind of assignment expected, chosen by what the value holds and not by how it is
        // passed: a number by reference is still DISPATCH_PROPERTYPUT, while an object is
        // DISPATCH_PROPERTYPUTREF both ways.
        int flags;
    } cases[] = {
        {"text", HostArgument("22.12.2026"), DISPATCH_PROPERTYPUT},
        {"integer", HostArgument(5), DISPATCH_PROPERTYPUT},
        {"object", HostArgument(other), DISPATCH_PROPERTYPUTREF},
        {"object by reference", HostArgument(ByRef(other)), DISPATCH_PROPERTYPUTREF},
        {"number by reference", HostArgument(ByRef(number)), DISPATCH_PROPERTYPUT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PutMember(probe, "Link", c.value);
        // Read straight after the assignment, as each row assigns the same property again.
        EXPECT_EQ(ValueInt(CallMember(probe, "LinkPutFlags")), c.flags);
    }
    PutMember(probe, "Link", other);
    EXPECT_TRUE(sameObject(CallMember(probe, "Link").object().get(), other.object().get()));
}

TEST_F(HostCall, FailuresRaiseTheTextsTheErrorBoxShows)
{
    struct Case {
        const char *name;
        // Kept as a function so that the call runs, and throws, inside errorOf and not while the
        // table is built.
        std::function<void()> call;
        // The expected text. Assigning a read-only property reads the same as an unknown name; a
        // rejection with a description shows it unchanged; a wrong count or type of arguments
        // names the member in brackets; a call on something that holds no object has its own text.
        QString text;
    } cases[] = {
        {"unknown member", [&] { CallMember(probe, "Записать"); },
         QStringLiteral("Method 'Записать' not supported by automation object")},
        {"unknown property", [&] { PutMember(probe, "Цвет", 1); },
         QStringLiteral("Method 'Цвет' not supported by automation object")},
        {"read-only property", [&] { PutMember(probe, "LiveProbes", 1); },
         QStringLiteral("Method 'LiveProbes' not supported by automation object")},
        {"rejected with a description", [&] { CallMember(probe, "Fail", "Элемент не найден"); },
         QStringLiteral("Элемент не найден")},
        {"rejected with error information", [&] { CallMember(probe, "FailWithErrorInfo", "Нет прав"); },
         QStringLiteral("Нет прав")},
        {"wrong argument count", [&] { CallMember(probe, "Echo"); },
         QStringLiteral("Неверное число параметров метода объекта (Echo)")},
        {"argument of the wrong type", [&] { CallMember(probe, "MakeArray", "много", 1); },
         QStringLiteral("Несоответствие типов параметров метода объекта (MakeArray)")},
        {"call on an empty value", [&] { CallMember(HostValue(), "Метаданные"); },
         QStringLiteral("Не удалось вызвать 'Метаданные': значение не является объектом автоматизации")},
        {"call on a text", [&] { CallMember(HostValue(QStringLiteral("x")), "Метаданные"); },
         QStringLiteral("Не удалось вызвать 'Метаданные': значение не является объектом автоматизации")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.call), c.text);
    }
}

TEST_F(HostCall, AFailedCallInAHandlerEndsItWithTheErrorBox)
{
    common::ui::ScriptedInteraction script;
    bool reachedEnd = false;
    // The error must not leave runHandler: the checks below run only if control comes back here.
    common::ui::runHandler([&] {
        CallMember(probe, "Записать");
        reachedEnd = true;
    });
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(script.texts(common::ui::Shown::Kind::Error),
              QStringList{QStringLiteral("Method 'Записать' not supported by automation object")});
}

TEST_F(HostCall, SettingAHolderEmptyReleasesTheObject)
{
    // A baseline and not a fixed number, because the fixture's own probe is alive as well.
    const int before = ValueInt(CallMember(probe, "LiveProbes"));
    HostValue child = CallMember(probe, "NewProbe");
    // Copying adds a reference to the same probe, not a second probe, so the count below rises by
    // one for two holders.
    HostValue copy = child;
    EXPECT_EQ(ValueInt(CallMember(probe, "LiveProbes")), before + 1);
    child = HostValue();
    EXPECT_EQ(ValueInt(CallMember(probe, "LiveProbes")), before + 1) << "the copy still holds it";
    // The last holder is emptied with clear(), the first by assigning an empty value; both ways
    // must release the reference.
    copy.clear();
    EXPECT_TRUE(IsEmptyValue(copy));
    EXPECT_EQ(ValueInt(CallMember(probe, "LiveProbes")), before);
}

TEST_F(HostCall, SafeArraysTravelByValueAndByReference)
{
    HostValue array = CallMember(probe, "MakeArray", 1, 3);
    // Stops the test here on a wrong type, because the lines below read the array pointer straight
    // from the variant.
    ASSERT_EQ(array.type(), VT_ARRAY | VT_VARIANT);
    LONG lower = 0, upper = 0;
    safeArrayGetLBound(array.raw().parray, &lower);
    safeArrayGetUBound(array.raw().parray, &upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 3);
    // The elements 1, 2 and 3 add up to 6.
    EXPECT_EQ(ValueText(CallMember(probe, "Sum", array)), QStringLiteral("6"));

    // Passed by reference, so the change must show in this same array. The first element has index
    // 1, the lower bound checked above, not 0.
    CallMember(probe, "FillFirst", ByRef(array));
    HostValue first;
    ASSERT_EQ(safeArrayGetElement(array.raw().parray, 1, first.put()), S_OK);
    EXPECT_EQ(ValueText(first), QStringLiteral("2000"));
    HostValue second;
    ASSERT_EQ(safeArrayGetElement(array.raw().parray, 2, second.put()), S_OK);
    EXPECT_EQ(ValueInt(second), 2) << "the other elements stay";
}

} // namespace
