// The periodic object on the example base through "Marlo.Application":
// binding by reference, the values in date order with the documents that
// set them, the present value on the catalog object's date, deleting while
// stepping, and writing a value without a document.
#include "host_calls.h"

using namespace host_test;
using common::CallMember;
using common::HostValue;
using common::PutMember;
using common::ValueInt;
using common::ValueText;

namespace {

// Fixture for the periodic object. Each test opens its own base: those that only read, or expect a
// refusal, use the shared example, and those that delete or write take a fresh copy so that the
// example stays as the other tests expect it.
class Periodic : public testing_host::HostTest {
protected:
    void open(const QString &commandLine = testing_host::kExampleCommandLine) { host = connect(commandLine); }
    // Returns the element found, not the catalog object used to find it, because the element is
    // what the periodic object is bound to.
    HostValue element(const char *kind, int code)
    {
        HostValue c = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.") + QString::fromUtf8(kind));
        EXPECT_EQ(ValueInt(CallMember(c, QStringLiteral("НайтиПоКоду"), code, 0)), 1);
        return CallMember(c, QStringLiteral("ТекущийЭлемент"));
    }
    // Binds a new periodic object to one attribute of one element. The element is taken by value
    // so that ByRef has a named variable to refer to during the call.
    HostValue bound(const char *attribute, HostValue element)
    {
        HostValue p = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
        EXPECT_EQ(ValueInt(CallMember(p, QStringLiteral("ИспользоватьОбъект"), QString::fromUtf8(attribute),
                                      common::ByRef(element))), 1);
        return p;
    }
    // "date | value | document number" for every value, in the host's order.
    QStringList history(const HostValue &p, const std::vector<Call> &value = {{"Значение"}})
    {
        // Steps through the values from the first one. The last part of a line is empty for a
        // value that no document set. The chain in the second parameter picks what to show of each
        // value, such as its code or kind instead of its text.
        QStringList lines;
        // Starts the stepping anew, so the object may have been used before.
        CallMember(p, QStringLiteral("ВыбратьЗначения"));
        while (ValueInt(CallMember(p, QStringLiteral("ПолучитьЗначение"))) > 0)
            lines << ValueText(CallMember(p, QStringLiteral("ДатаЗнач"))) + QStringLiteral(" | ") + textOf(p, value) + QStringLiteral(" | ") +
                         textOf(p, {{"ТекущийДокумент"}, {"НомерДок"}});
        return lines;
    }
    HostValue host;
};

// The third value contains the separator itself, which is why the lines are compared whole and
// never split.
TEST_F(Periodic, ValuesInDateOrderWithTheirDocuments)
{
    open();
    const HostValue p = bound("Тип_Строка", element("СправПериодРекв", 1));
    EXPECT_EQ(history(p), (QStringList{
                              "10.01.2020 | Значение из документа | 1",
                              "01.01.2023 | Первое значение | ",
                              "01.06.2024 | Значение | с чертой | ",
                              "01.01.2099 | Будущее значение | ",
                          }));
}

// The attribute is declared as a catalog reference without naming the catalog, so each value
// brings its own kind. The middle one has none and must still appear, with an empty kind, instead
// of being skipped.
TEST_F(Periodic, EmptyValuesWithoutAKind)
{
    open();
    const HostValue p = bound("Тип_Справочник", element("СправПериодРекв", 1));
    EXPECT_EQ(history(p, {{"Значение"}, {"Вид"}}), (QStringList{
                                                        "01.01.2023 | ГородаСтранМира | ",
                                                        "01.06.2024 |  | ",
                                                        "01.09.2025 | ФизЛица | ",
                                                    }));
}

// Tells apart two cases: an attribute that cannot be bound, and one that can be bound but has no
// values yet.
TEST_F(Periodic, BindingFailsForWhatHasNoDatedValues)
{
    open();
    HostValue p = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
    const HostValue person = element("ФизЛица", 1);
    // ДатаРождения exists but keeps no dated values, and the next name does not exist at all. Both
    // give 0 and raise no error.
    EXPECT_EQ(ValueInt(CallMember(p, QStringLiteral("ИспользоватьОбъект"), QStringLiteral("ДатаРождения"), person)), 0);
    EXPECT_EQ(ValueInt(CallMember(p, QStringLiteral("ИспользоватьОбъект"), QStringLiteral("НетТакого"), person)), 0);
    // Here the binding succeeds, as bound checks, and only the selection of values reports that
    // there are none.
    const HostValue noValues = bound("Тип_Строка", element("СправПериодРекв", 4));
    EXPECT_EQ(ValueInt(CallMember(noValues, QStringLiteral("ВыбратьЗначения"))), 0);
    // Before any value is current, the value is the empty one of the declared type.
    EXPECT_EQ(textOf(bound("Тип_Переч_СемейноеПоложение", element("СправПериодРекв", 4)), {{"Значение"}, {"Вид"}}),
              u"СемейноеПоложение");
}

// Before binding, reading and stepping give empty or zero results, while searching by date,
// setting the value, deleting and writing raise one common error.
TEST_F(Periodic, AnObjectNotYetBoundAnswersAndRefusesWrites)
{
    open();
    const HostValue p = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
    EXPECT_TRUE(common::IsEmptyValue(CallMember(p, QStringLiteral("Значение"))));
    EXPECT_EQ(intOf(p, {{"ВыбратьЗначения"}}), 0);
    EXPECT_EQ(intOf(p, {{"ПолучитьЗначение"}}), 0);
    EXPECT_EQ(textOf(p, {{"ДатаЗнач"}}), u"");
    EXPECT_EQ(intOf(p, {{"ТекущийДокумент"}, {"Выбран"}}), 0);
    // The text names the member to call first, so the caller learns what is missing from the
    // message.
    const QString unbound = QStringLiteral("Периодический: объект не задан (ИспользоватьОбъект)");
    EXPECT_EQ(errorOf([&] { CallMember(p, QStringLiteral("НайтиЗначение"), QStringLiteral("01.01.2024"), 0); }), unbound);
    EXPECT_EQ(errorOf([&] { PutMember(p, QStringLiteral("Значение"), QStringLiteral("1")); }), unbound);
    EXPECT_EQ(errorOf([&] { CallMember(p, QStringLiteral("Удалить")); }), unbound);
    EXPECT_EQ(errorOf([&] { CallMember(p, QStringLiteral("Записать")); }), unbound);
}

// The value in force is the latest one dated no later than the object's date, so moving that date
// back walks through the history.
TEST_F(Periodic, CatalogObjectReadsOnItsDate)
{
    open();
    HostValue c = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.СправПериодРекв"));
    CallMember(c, QStringLiteral("НайтиПоКоду"), 1, 0);
    // With no date set the value of 01.06.2024 is read. The one dated 01.01.2099 is stored already
    // but must not be taken.
    EXPECT_EQ(textOf(c, {{"ПолучитьАтрибут", {"Тип_Строка"}}}), u"Значение | с чертой");
    // On 31.12.2023 the value of 01.01.2023 still holds, as the next one starts in June 2024.
    CallMember(c, QStringLiteral("ИспользоватьДату"), QStringLiteral("31.12.2023"), 1);
    EXPECT_EQ(textOf(c, {{"ПолучитьАтрибут", {"Тип_Строка"}}}), u"Первое значение");
    // The two-digit year is read as 2019, before the first value of 10.01.2020, so the result is
    // empty.
    CallMember(c, QStringLiteral("ИспользоватьДату"), QStringLiteral("01.01.19"), 1);
    EXPECT_EQ(textOf(c, {{"ПолучитьАтрибут", {"Тип_Строка"}}}), u"");
}

// Deletes the current value in the middle of a pass, which must not move the stepping past the
// value after it.
TEST_F(Periodic, DeletingWhileSteppingSkipsNothing)
{
    open(testing_host::freshBase());
    HostValue p = bound("Тип_Строка", element("СправПериодРекв", 1));
    QStringList seen;
    ASSERT_EQ(ValueInt(CallMember(p, QStringLiteral("ВыбратьЗначения"))), 1);
    while (ValueInt(CallMember(p, QStringLiteral("ПолучитьЗначение"))) > 0) {
        // The date is noted before the value may be deleted, while it is still the current one.
        seen << ValueText(CallMember(p, QStringLiteral("ДатаЗнач")));
        // Only values without a document are deleted. Of the four, the one from 10.01.2020 has a
        // document and stays.
        if (ValueInt(CallMember(CallMember(p, QStringLiteral("ТекущийДокумент")), QStringLiteral("Выбран"))) <= 0)
            CallMember(p, QStringLiteral("Удалить"));
    }
    // All four dates must be seen. Had deleting shifted the position, the value after each deleted
    // one would be missing here.
    EXPECT_EQ(seen.join(u' '), u"10.01.2020 01.01.2023 01.06.2024 01.01.2099");
    // A newly bound object reads the values again, so the check does not rest on the list that was
    // stepped through.
    EXPECT_EQ(history(bound("Тип_Строка", element("СправПериодРекв", 1))),
              QStringList{"10.01.2020 | Значение из документа | 1"});
}

// Writes two values through one object, one on a new date and one on a date that must end up with
// a single value.
TEST_F(Periodic, WrittenValueCarriesNoDocument)
{
    open(testing_host::freshBase());
    HostValue p = bound("Тип_Справ_ФизЛица", element("СправПериодРекв", 2));
    HostValue person = element("ФизЛица", 6);
    // Date and value are set first and stored together by the write call. The same object is then
    // given the next pair.
    PutMember(p, QStringLiteral("ДатаЗнач"), QStringLiteral("05.05.2025"));
    PutMember(p, QStringLiteral("Значение"), common::ByRef(person));
    CallMember(p, QStringLiteral("Записать"));
    // The same date written again replaces its value.
    PutMember(p, QStringLiteral("ДатаЗнач"), QStringLiteral("01.03.2024"));
    // The person is passed directly here and by reference above; the value accepts both forms.
    PutMember(p, QStringLiteral("Значение"), element("ФизЛица", 1));
    CallMember(p, QStringLiteral("Записать"));
    // The lines come in date order, not in the order of writing, and the empty last part shows
    // that no document is attached.
    EXPECT_EQ(history(bound("Тип_Справ_ФизЛица", element("СправПериодРекв", 2)), {{"Значение"}, {"Код"}}),
              (QStringList{"01.03.2024 | 1 | ", "05.05.2025 | 6 | "}));
}

// Bad input is refused when it is assigned, before any write call, so the stored value 7 must
// still be there at the end.
TEST_F(Periodic, RefusedValueWritesNothing)
{
    open(testing_host::freshBase());
    HostValue p = bound("Тип_Число", element("СправПериодРекв", 2));
    PutMember(p, QStringLiteral("ДатаЗнач"), QStringLiteral("01.03.2024"));
    EXPECT_EQ(errorOf([&] { PutMember(p, QStringLiteral("Значение"), QStringLiteral("семь")); }),
              u"Реквизит \"Тип_Число\": \"семь\" не является числом");
    // The text has the form of a date, but April has 30 days, so it is refused instead of rolling
    // over to 1 May.
    EXPECT_EQ(errorOf([&] { PutMember(p, QStringLiteral("ДатаЗнач"), QStringLiteral("31.04.2003")); }),
              u"Реквизит \"ДатаЗнач\": \"31.04.2003\" не является датой");
    EXPECT_EQ(history(bound("Тип_Число", element("СправПериодРекв", 2))), QStringList{"01.03.2024 | 7 | "});
}

// The value handed out is a shared object: a kind assigned through one handle is seen through the
// others. Nothing is written, so the example base can be used.
TEST_F(Periodic, AssignKindChangesTheValueItWasGiven)
{
    open();
    HostValue p = bound("Тип_Справочник", element("СправПериодРекв", 1));
    // Moves to the value of 01.06.2024, the one without a kind, so that the assigned kind can be
    // seen.
    ASSERT_EQ(ValueInt(CallMember(p, QStringLiteral("НайтиЗначение"), QStringLiteral("01.06.2024"), 0)), 1);
    HostValue value = CallMember(p, QStringLiteral("Значение"));
    EXPECT_EQ(textOf(value, {{"Вид"}}), u"");
    // Passes a newly fetched value, not the one kept above. The kind must then show both in the
    // periodic object and in the earlier handle.
    CallMember(host, QStringLiteral("НазначитьВид"), CallMember(p, QStringLiteral("Значение")), QStringLiteral("ФизЛица"));
    EXPECT_EQ(textOf(p, {{"Значение"}, {"Вид"}}), u"ФизЛица");
    EXPECT_EQ(textOf(value, {{"Вид"}}), u"ФизЛица");
    // An unknown catalog name is refused, and the message gives the full type name and not just
    // the word passed in.
    EXPECT_EQ(errorOf([&] { CallMember(host, QStringLiteral("НазначитьВид"), value, QStringLiteral("НетТакого")); }),
              u"Вид \"Справочник.НетТакого\" не описан в конфигурации");
}

} // namespace
