// The metadata objects of the example base through "Marlo.Application":
// counts, items by number and by identifier, property keys in their text
// form, flags as the integers 1 and 0, and lookups that find nothing.
#include "host_calls.h"

using namespace host_test;
using common::HostValue;

namespace {

// Fixture with one host on the shared example base. The tests only read metadata, so they need no
// fresh copy of the base.
class Metadata : public testing_host::HostTest {
protected:
    // A failed open is recorded by connect but does not stop the test, so later errors in the same
    // test may only follow from it.
    void SetUp() override { host = connect(testing_host::kExampleCommandLine); }
    // Asks the host for the root object each time, so no chain of calls starts from where an
    // earlier one ended.
    HostValue metadata() { return common::CallMember(host, QStringLiteral("Метаданные")); }
    HostValue host;
};

// One row of a table test: a label for failure messages, the members to call one after another
// from the metadata root, and the expected text of the last result.
struct Read {
    const char *what;
    std::vector<Call> calls;
    QString text;
};

// Reads everything as text, numbers and flags included; the integer type behind them is checked in
// a separate test.
TEST_F(Metadata, MembersAnswerInTheirTextForm)
{
    // The argument decides what a collection member returns. With none it gives the count, as "17"
    // for the attributes of ФизЛица; with a number it gives the item at that place, counted from
    // 1; with a text it gives the item of that identifier. Letter case does not matter in
    // identifiers or keys, but the identifier read back has the spelling of the configuration.
    const Read reads[] = {
        {"identifier", {{"Идентификатор"}}, "Ostrel_example"},
        {"general key", {{"ПолныйИдентификатор"}}, "Ostrel_example_1_0"},
        {"general flag", {{"НепосредственноеУдалениеОбъектов"}}, "0"},
        {"catalog by number", {{"Справочник", {2}}, {"Идентификатор"}}, "СтраныМира"},
        {"catalog key", {{"Справочник", {"ФизЛица"}}, {"ТипКода"}}, "Текстовый"},
        {"catalog integer key", {{"Справочник", {"ФизЛица"}}, {"ДлинаКода"}}, "5"},
        {"catalog key in other letter case", {{"Справочник", {"ФизЛица"}}, {"автонумерация"}}, "1"},
        {"identifier in other letter case", {{"Справочник", {"Физлица"}}, {"Идентификатор"}}, "ФизЛица"},
        {"attribute count", {{"Справочник", {"ФизЛица"}}, {"Реквизит"}}, "17"},
        {"attribute by number", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {1}}, {"Идентификатор"}}, "ДатаРождения"},
        {"attribute type", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"СемейноеПоложение"}}, {"Тип"}}, "Перечисление"},
        {"attribute kind", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"СемейноеПоложение"}}, {"Вид"}}, "СемейноеПоложение"},
        {"periodic flag", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"СемейноеПоложение"}}, {"Периодический"}}, "1"},
        {"type as written", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"Примечание"}}, {"Тип"}}, "строка"},
        {"open kind", {{"Справочник", {"СправПериодРекв"}}, {"Реквизит", {"Тип_Справочник"}}, {"Вид"}}, ""},
        {"owner", {{"Справочник", {"ГородаСтранМира"}}, {"Владелец"}, {"Идентификатор"}}, "СтраныМира"},
        {"no owner", {{"Справочник", {"ФизЛица"}}, {"Владелец"}, {"Выбран"}}, "0"},
        {"document kind", {{"Документ", {2}}, {"Идентификатор"}}, "ИзменениеСостоянияФизЛиц"},
        {"header attributes", {{"Документ", {"ВыплатыФизЛицам"}}, {"РеквизитШапки", {1}}, {"Идентификатор"}}, "Город"},
        {"table attribute kind", {{"Документ", {"ВыплатыФизЛицам"}}, {"РеквизитТабличнойЧасти", {"ВидВыплат"}}, {"Вид"}}, "ВидВыплатФизЛицам"},
        {"based-on count", {{"Документ", {"ИзменениеСостоянияФизЛиц"}}, {"ВводимыеНаОснованииДокументы"}, {"Количество"}}, "1"},
        {"based-on entry", {{"Документ", {"ИзменениеСостоянияФизЛиц"}}, {"ВводимыеНаОснованииДокументы"}, {"Получить", {1}}, {"Идентификатор"}}, "ВыплатыФизЛицам"},
        {"register", {{"Регистр", {1}}, {"Идентификатор"}}, "ВзаиморасчетыСФизЛицами"},
        {"register dimension", {{"Регистр", {1}}, {"Измерение", {1}}, {"Идентификатор"}}, "ФизЛицо"},
        {"constant flag", {{"Константа", {"СтавкаНалога"}}, {"НеОтрицательный"}}, "1"},
        {"constant flag, other spelling", {{"Константа", {"СтавкаНалога"}}, {"Неотрицательный"}}, "1"},
        {"enumeration", {{"Перечисление", {2}}, {"Идентификатор"}}, "ВидВыплатФизЛицам"},
        {"common attribute", {{"ОбщийРеквизитДокумента", {"комментарий"}}, {"Длина"}}, "100"},
        {"common attribute count", {{"ОбщийРеквизитДокумента"}}, "2"},
    };
    // The label is attached to the failure, since the compared texts alone, often "0" or "1",
    // would not tell which row failed.
    for (const Read &r : reads) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(textOf(metadata(), r.calls), r.text);
    }
}

// The text of an integer 1 and of a string "1" is the same, so the table above cannot tell them
// apart. Here the type is checked on the raw result, before any conversion.
TEST_F(Metadata, FlagsAndCountsAreIntegers)
{
    const HostValue periodic = chain(metadata(), {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"Оклад"}}, {"Периодический"}});
    EXPECT_EQ(periodic.type(), platform::com::VT_I4);
    EXPECT_EQ(common::ValueInt(periodic), 1);
    // The selected flag is the one callers test after a lookup, so it has to be a number like the
    // other flags.
    const HostValue selected = chain(metadata(), {{"Справочник", {"ФизЛица"}}, {"Выбран"}});
    EXPECT_EQ(selected.type(), platform::com::VT_I4);
    EXPECT_EQ(common::ValueInt(selected), 1);
    // A collection called without an argument gives its count as an integer too.
    EXPECT_EQ(chain(metadata(), {{"Справочник"}}).type(), platform::com::VT_I4);
}

// A lookup by an unknown identifier returns an object that is not selected, instead of raising an
// error. Callers can go on along the chain and test the flag at the end.
TEST_F(Metadata, LookupsThatFindNothingStillAnswer)
{
    // Everything below a missing object is missing too: texts are empty, counts and selected flags
    // are 0. Two rows look for something that exists elsewhere: Город is a header attribute and is
    // not found in the table part, and the text "1" is taken as an identifier although the number
    // 1 would give the first catalog.
    const Read reads[] = {
        {"catalog", {{"Справочник", {"НетТакого"}}, {"Выбран"}}, "0"},
        {"its identifier", {{"Справочник", {"НетТакого"}}, {"Идентификатор"}}, ""},
        {"its key", {{"Справочник", {"НетТакого"}}, {"ТипКода"}}, ""},
        {"its attributes", {{"Справочник", {"НетТакого"}}, {"Реквизит"}}, "0"},
        {"its attribute", {{"Справочник", {"НетТакого"}}, {"Реквизит", {"Код"}}, {"Выбран"}}, "0"},
        {"its owner", {{"Справочник", {"НетТакого"}}, {"Владелец"}, {"Выбран"}}, "0"},
        {"attribute", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"НетТакого"}}, {"Выбран"}}, "0"},
        {"its type", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"НетТакого"}}, {"Тип"}}, ""},
        {"its kind", {{"Справочник", {"ФизЛица"}}, {"Реквизит", {"НетТакого"}}, {"Вид"}}, ""},
        {"document kind", {{"Документ", {"НетТакого"}}, {"Выбран"}}, "0"},
        {"header attribute", {{"Документ", {"ВыплатыФизЛицам"}}, {"РеквизитШапки", {"НетТакого"}}, {"Выбран"}}, "0"},
        {"table attribute", {{"Документ", {"ВыплатыФизЛицам"}}, {"РеквизитТабличнойЧасти", {"Город"}}, {"Выбран"}}, "0"},
        {"based-on of an unknown kind", {{"Документ", {"НетТакого"}}, {"ВводимыеНаОснованииДокументы"}, {"Количество"}}, "0"},
        {"common attribute", {{"ОбщийРеквизитДокумента", {"НетТакого"}}, {"Выбран"}}, "0"},
        {"a numeric text is an identifier", {{"Справочник", {"1"}}, {"Выбран"}}, "0"},
    };
    for (const Read &r : reads) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(textOf(metadata(), r.calls), r.text);
    }
}

// Numbers are stricter than identifiers: one outside the range raises an error naming the member,
// the number and the allowed range.
TEST_F(Metadata, NumberOutOfRangeIsRefused)
{
    // The example base has six catalogs, so 7 is the first number past the end.
    EXPECT_EQ(errorOf([&] { chain(metadata(), {{"Справочник", {7}}}); }),
              u"Справочник: номер 7 вне диапазона от 1 до 6");
    // Numbering starts at 1, so 0 is refused as well. The range is that of the header attributes
    // of this one document kind, two in number.
    EXPECT_EQ(errorOf([&] { chain(metadata(), {{"Документ", {"ВыплатыФизЛицам"}}, {"РеквизитШапки", {0}}}); }),
              u"РеквизитШапки: номер 0 вне диапазона от 1 до 2");
}

// An unknown member name is an error even on an object that was found, unlike an unknown
// identifier passed to a known member.
TEST_F(Metadata, UnknownMemberIsNotSupported)
{
    EXPECT_EQ(errorOf([&] { chain(metadata(), {{"Справочник", {1}}, {"НетТакогоКлюча"}}); }),
              u"Method 'НетТакогоКлюча' not supported by automation object");
}

TEST_F(Metadata, EmptyConfigurationHasNothing)
{
    // A second host, opened beside the fixture's one on the example base.
    const HostValue empty = connect(testing_host::emptyConfigurationBase());
    // Taken from the new host directly, because metadata() would answer for the example base.
    const HostValue md = common::CallMember(empty, QStringLiteral("Метаданные"));
    EXPECT_EQ(intOf(md, {{"Справочник"}}), 0);
    EXPECT_EQ(intOf(md, {{"ОбщийРеквизитДокумента"}}), 0);
    // ФизЛица exists in the example base, so finding it here would mean that the two hosts share
    // their metadata.
    EXPECT_EQ(intOf(md, {{"Справочник", {"ФизЛица"}}, {"Выбран"}}), 0);
}

} // namespace
