// The catalog object and the element values it gives, on the example base
// through "Marlo.Application": reads, searches, selections, the owner
// filter, empty values that still answer, writes with refusals that write
// nothing, by-reference values, `Выбрать` answered by the chooser script,
// and the value types of attributes that the global module asks for.
#include "host_calls.h"

using namespace host_test;
using common::CallMember;
using common::HostValue;
using common::PutMember;
using common::ValueInt;
using common::ValueText;

namespace {

// Fixture that keeps the connection opened last in host and makes catalog objects from it. A test
// has to call open() before catalog() or at(), because both send CreateObject to that member.
// Values taken from an earlier connection stay in the test's own variables when open() is called
// again.
class Catalog : public testing_host::HostTest {
protected:
    // Replaces host, so later calls of catalog() and at() go to the newly opened base. The default
    // is the example base. The tests of this fixture that call Записать pass freshBase() instead,
    // because the reading tests expect the example data exactly as it is.
    HostValue open(const QString &commandLine = testing_host::kExampleCommandLine)
    {
        host = connect(commandLine);
        return host;
    }
    // Puts the prefix before the kind, so "ФизЛица" becomes "Справочник.ФизЛица". The result is
    // not checked here: for an unknown kind it is an empty value, which UnknownKindCreatesNothing
    // relies on. The object returned has no current element until a search, a selection or a
    // choice sets one.
    HostValue catalog(const char *kind)
    {
        return CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.") + QString::fromUtf8(kind));
    }
    // Makes a new catalog object and moves it to the element with this code, given as a number or
    // as text. A second at() for the same code after Записать therefore reads through another
    // object than the one that wrote. A failed search is reported with EXPECT, since ASSERT cannot
    // be used in a function that returns a value, and the object is returned all the same.
    HostValue at(const char *kind, const HostArgument &code)
    {
        HostValue c = catalog(kind);
        EXPECT_EQ(ValueInt(common::CallMemberWith(c, QStringLiteral("НайтиПоКоду"), std::vector<HostArgument>{code, 0})), 1);
        return c;
    }
    // The connection that open() set last; empty until then.
    HostValue host;
};

// One object at person 1 serves the whole table, because the rows read values and do not move it.
TEST_F(Catalog, ElementReads)
{
    open();
    const HostValue person = at("ФизЛица", 1);
    struct Case {
        const char *what;
        // A path of calls, where the result of one call is the object of the next. For example
        // ГородПроживания gives the city, Владелец its country, and Наименование the text
        // "Россия".
        std::vector<Call> calls;
        QString text;
    } cases[] = {
        {"name", {{"Наименование"}}, "Иванов Иван Иванович"},
        {"code", {{"Код"}}, "1"},
        {"not a group", {{"ЭтоГруппа"}}, "0"},
        {"kind", {{"Вид"}}, "ФизЛица"},
        {"date attribute as a member", {{"ДатаРождения"}}, "12.03.1975"},
        {"number attribute", {{"СостоитВПрофсоюзе"}}, "1"},
        {"string attribute", {{"ДомашнийАдрес"}}, "г. Москва, ул. Лесная, д. 5, кв. 12"},
        {"enumeration value", {{"СемейноеПоложение"}, {"Идентификатор"}}, "Женат"},
        {"element value", {{"ГородПроживания"}, {"Наименование"}}, "Москва"},
        {"its code in small letters", {{"ГородПроживания"}, {"код"}}, "1"},
        {"its owner", {{"ГородПроживания"}, {"Владелец"}, {"Наименование"}}, "Россия"},
        {"attribute by name", {{"ПолучитьАтрибут", {"Примечание"}}}, "Ведущий специалист"},
        {"attribute name in other letter case", {{"получитьатрибут", {"примечание"}}}, "Ведущий специалист"},
        {"document value", {{"ДокументПриема"}, {"НомерДок"}}, "1"},
        {"its date", {{"ДокументПриема"}, {"ДатаДок"}}, "10.01.2020"},
        {"its comment", {{"ДокументПриема"}, {"Комментарий"}}, "Прием сотрудников"},
        {"current element", {{"ТекущийЭлемент"}, {"Наименование"}}, "Иванов Иван Иванович"},
        {"top level", {{"Родитель"}, {"Выбран"}}, "0"},
        {"no owner", {{"ТекущийЭлемент"}, {"Владелец"}, {"Выбран"}}, "0"},
        // A value object as text is its presentation.
        {"enumeration value as text", {{"СпособПолученияЗарплаты"}}, "На банковскую карту"},
        {"element value as text", {{"ГородПроживания"}}, "Москва"},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message, since the expectations of all rows share the same
        // source line.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textOf(person, c.calls), c.text);
    }
}

// Chained reads must work without a check for emptiness first. Выбран answers 0 and names, codes
// and identifiers are "", while Вид still names the kind, so it cannot come from a chosen element.
// The parent row is the contrast: this person does lie in a group, and its name is read as usual.
TEST_F(Catalog, EmptyReferenceValuesStillAnswer)
{
    open();
    const HostValue person = at("ФизЛица", 9);   // no city, no status, no document
    struct Case {
        const char *what;
        std::vector<Call> calls;
        QString text;
    } cases[] = {
        {"element: selected", {{"ГородПроживания"}, {"Выбран"}}, "0"},
        {"element: name", {{"ПолучитьАтрибут", {"ГородПроживания"}}, {"Наименование"}}, ""},
        {"element: code", {{"ГородПроживания"}, {"код"}}, ""},
        {"element: kind", {{"ГородПроживания"}, {"Вид"}}, "ГородаСтранМира"},
        {"element: owner", {{"ГородПроживания"}, {"Владелец"}, {"Выбран"}}, "0"},
        {"enumeration: identifier", {{"СемейноеПоложение"}, {"Идентификатор"}}, ""},
        {"enumeration: kind", {{"СемейноеПоложение"}, {"Вид"}}, "СемейноеПоложение"},
        {"document: selected", {{"ДокументПриема"}, {"Выбран"}}, "0"},
        {"document: number", {{"ДокументПриема"}, {"НомерДок"}}, ""},
        {"document: kind", {{"ДокументПриема"}, {"Вид"}}, "ИзменениеСостоянияФизЛиц"},
        {"parent group", {{"Родитель"}, {"Наименование"}}, "Уволенные"},
        {"element as text", {{"ГородПроживания"}}, ""},
        {"enumeration as text", {{"СемейноеПоложение"}}, ""},
        {"document as text", {{"ДокументПриема"}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textOf(person, c.calls), c.text);
    }
    // An empty reference is an object, not an empty value.
    EXPECT_FALSE(common::IsEmptyValue(CallMember(person, QStringLiteral("ГородПроживания"))));
}

// The rows share one object and depend on their order. A failed search answers 0 and leaves the
// object where it was, so both "missing" rows expect "Сотрудники", the group found by code 100
// just before them. A new row put between them changes the name they must expect.
TEST_F(Catalog, SearchesByCode)
{
    open();
    const HostValue persons = catalog("ФизЛица");
    struct Case {
        const char *what;
        // Holds a number or a text, so that one table covers both ways to pass a code. The text is
        // matched without its outer blanks and without regard to letter case: " 5 " finds 5 and
        // "а7" finds "А7".
        HostArgument code;
        int found;
        QString name;
    } cases[] = {
        {"integer", 2, 1, "Петрова Мария Сергеевна"},
        {"text", "3", 1, "Сидоров Пётр Алексеевич"},
        {"text with blanks", " 5 ", 1, "Кузнецова Анна Львовна = совместитель"},
        {"letters in other case", "а7", 1, "Смирнов Олег Павлович"},
        {"a group", 100, 1, "Сотрудники"},
        {"missing: stays where it was", 4, 0, "Сотрудники"},
        {"missing text", "нет", 0, "Сотрудники"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HostValue found = common::CallMemberWith(persons, QStringLiteral("НайтиПоКоду"),
                                                       std::vector<HostArgument>{c.code, 0});
        // The variant type is checked apart from the number, so an answer of another type fails
        // even when it converts to the same 0 or 1.
        EXPECT_EQ(found.type(), platform::com::VT_I4);
        EXPECT_EQ(ValueInt(found), c.found);
        EXPECT_EQ(ValueText(CallMember(persons, QStringLiteral("Наименование"))), c.name);
    }
    // The last two searches failed, so the object is still at code 100, which is a group.
    EXPECT_EQ(ValueInt(CallMember(persons, QStringLiteral("ЭтоГруппа"))), 1);
}

// Walks a whole catalog with one object, groups included, and then repeats the start of the walk
// on a base where there is nothing to select.
TEST_F(Catalog, SelectionIsOneFlatSequenceInCodeOrder)
{
    open();
    const HostValue persons = catalog("ФизЛица");
    // The order is set before the selection is opened, and the sequence expected below depends on
    // it.
    CallMember(persons, QStringLiteral("ПорядокКодов"));
    // An assertion that ends the test, because the loop below has no meaning without an open
    // selection.
    ASSERT_EQ(ValueInt(CallMember(persons, QStringLiteral("ВыбратьЭлементы"), 0)), 1);
    QStringList codes;
    // ПолучитьЭлемент moves the same object to the next element and answers 0 at the end, so Код
    // must be read inside the loop, before the next step.
    while (ValueInt(CallMember(persons, QStringLiteral("ПолучитьЭлемент"), 0)) > 0)
        codes << ValueText(CallMember(persons, QStringLiteral("Код")));
    // Codes made of digits are ordered by their number: 9 stands before 10, which plain text order
    // would reverse. The code with a letter, "А7", comes after 300. The groups 100, 200 and 300
    // stand in the same sequence as the elements.
    EXPECT_EQ(codes.join(u' '), u"1 2 3 5 6 8 9 10 100 200 300 А7");

    // From here host is the second base, so the new catalog object belongs to it. ВыбратьЭлементы
    // answers 0 when there is nothing to select.
    open(testing_host::baseWithoutPersons());
    EXPECT_EQ(ValueInt(CallMember(catalog("ФизЛица"), QStringLiteral("ВыбратьЭлементы"), 0)), 0);
}

// The filter is tried with a city of another country, with a city of the chosen country, and with
// the first city again after the filter is lifted.
TEST_F(Catalog, OwnerLimitsSearches)
{
    open();
    // The filter takes an element value, so ТекущийЭлемент is asked of the country catalog instead
    // of passing the catalog object itself.
    const HostValue belarus = CallMember(at("СтраныМира", 2), QStringLiteral("ТекущийЭлемент"));
    const HostValue cities = catalog("ГородаСтранМира");
    CallMember(cities, QStringLiteral("ИспользоватьВладельца"), belarus, 0);
    // City 1 is Москва, whose owner is Россия, so it is not found while the owner is Беларусь's
    // element, country 2. City 4, Минск, belongs to that country and is found.
    EXPECT_EQ(ValueInt(CallMember(cities, QStringLiteral("НайтиПоКоду"), 1, 0)), 0);
    EXPECT_EQ(ValueInt(CallMember(cities, QStringLiteral("НайтиПоКоду"), "4", 1)), 1);
    EXPECT_EQ(ValueText(CallMember(cities, QStringLiteral("Наименование"))), u"Минск");
    // An empty owner lifts the limit.
    CallMember(cities, QStringLiteral("ИспользоватьВладельца"), HostValue(), 0);
    // The same search that answered 0 above now answers 1, which shows that the owner was the
    // reason and not the code.
    EXPECT_EQ(ValueInt(CallMember(cities, QStringLiteral("НайтиПоКоду"), 1, 0)), 1);
}

// Covers both ways to set a value, assigning a member and calling УстановитьАтрибут with a name,
// for text, date, number and reference attributes. They are stored by one Записать.
TEST_F(Catalog, WritesAreStoredAndReadBack)
{
    open(testing_host::freshBase());
    HostValue person = at("ФизЛица", 2);
    PutMember(person, QStringLiteral("Наименование"), QStringLiteral("Петрова-Соколова Мария Сергеевна"));
    // Dates and numbers are given as text and converted for the attribute. Text that does not
    // convert is refused, as RefusedValuesWriteNothing shows.
    CallMember(person, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ДатаРождения"), QStringLiteral("06.11.1988"));
    CallMember(person, QStringLiteral("УстановитьАтрибут"), QStringLiteral("СостоитВПрофсоюзе"), QStringLiteral("1"));
    // The city is kept in a named variable because ByRef refers to it during the call, and because
    // it is read again at the end of the test.
    HostValue city = CallMember(at("ГородаСтранМира", 2), QStringLiteral("ТекущийЭлемент"));
    CallMember(person, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ГородПроживания"), common::ByRef(city));
    PutMember(person, QStringLiteral("Примечание"), QStringLiteral("Переведена"));
    CallMember(person, QStringLiteral("Записать"));

    // A separate object, so the values below come from what Записать stored and not from the state
    // of the object that set them.
    const HostValue again = at("ФизЛица", 2);
    EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("Наименование"))), u"Петрова-Соколова Мария Сергеевна");
    EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("ДатаРождения"))), u"06.11.1988");
    EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("СостоитВПрофсоюзе"))), u"1");
    EXPECT_EQ(textOf(again, {{"ГородПроживания"}, {"Наименование"}}), u"Санкт-Петербург");
    EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("Примечание"))), u"Переведена");
    // The by-reference element is left as it was.
    EXPECT_EQ(textOf(city, {{"Наименование"}}), u"Санкт-Петербург");
}

// After each refusal the element is written all the same. This shows that a refused value leaves
// nothing behind in the object that a later Записать could store.
TEST_F(Catalog, RefusedValuesWriteNothing)
{
    open(testing_host::freshBase());
    struct Case {
        // The first three rows fail on the value and the last on the attribute name. The value 12
        // is a proper number but has two digits before the point, where СостоитВПрофсоюзе has room
        // for one.
        const char *attribute;
        const char *value;
        QString error;
    } cases[] = {
        {"ДатаРождения", "32.13.1990", "Реквизит \"ДатаРождения\": \"32.13.1990\" не является датой"},
        {"СостоитВПрофсоюзе", "да", "Реквизит \"СостоитВПрофсоюзе\": \"да\" не является числом"},
        {"СостоитВПрофсоюзе", "12", "Реквизит \"СостоитВПрофсоюзе\": значение 12 не помещается в 1 знаков до запятой"},
        {"НетТакого", "1", "Реквизит \"НетТакого\" не найден в справочнике ФизЛица"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attribute);
        // Each row starts from a new object at element 3, so a row does not depend on the state
        // that the previous refusal left.
        const HostValue person = at("ФизЛица", 3);
        const QString error = errorOf([&] {
            CallMember(person, QStringLiteral("УстановитьАтрибут"), QString::fromUtf8(c.attribute), QString::fromUtf8(c.value));
        });
        EXPECT_EQ(error, c.error);
        CallMember(person, QStringLiteral("Записать"));
        const HostValue again = at("ФизЛица", 3);
        // Both attributes are compared in each row, whichever of them was refused, so a change to
        // the wrong one is noticed too.
        EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("ДатаРождения"))), u"30.07.1969");
        EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("СостоитВПрофсоюзе"))), u"1");
    }
}

// An element value belongs to the connection it came from. The target base has cities as well, but
// its city must not be stored as a reference in this one.
TEST_F(Catalog, ValueOfAnotherBaseIsRefused)
{
    open(testing_host::freshBase());
    // Uses connect() and not open(), so host stays with the fresh base and at() below still finds
    // the person there while both connections are in use.
    const HostValue other = connect(testing_host::kTargetCommandLine);
    HostValue cities = CallMember(other, QStringLiteral("CreateObject"), QStringLiteral("Справочник.ГородаСтранМира"));
    CallMember(cities, QStringLiteral("НайтиПоКоду"), 2, 0);
    HostValue foreignCity = CallMember(cities, QStringLiteral("ТекущийЭлемент"));
    const HostValue person = at("ФизЛица", 1);
    EXPECT_EQ(errorOf([&] {
                  CallMember(person, QStringLiteral("УстановитьАтрибут"), QStringLiteral("ГородПроживания"),
                             common::ByRef(foreignCity));
              }),
              u"Реквизит \"ГородПроживания\": значение принадлежит другой базе");
    // Written after the refusal on purpose: the city read back must still be Москва, the value
    // person 1 had before.
    CallMember(person, QStringLiteral("Записать"));
    EXPECT_EQ(textOf(at("ФизЛица", 1), {{"ГородПроживания"}, {"Наименование"}}), u"Москва");
}

// One catalog object creates a group and then an element inside it. Новый and НоваяГруппа start an
// unsaved entry on that object, the members are then set, and Записать stores it.
TEST_F(Catalog, NewElementsAndGroups)
{
    open(testing_host::freshBase());
    HostValue persons = catalog("ФизЛица");
    CallMember(persons, QStringLiteral("НоваяГруппа"));
    PutMember(persons, QStringLiteral("Код"), QStringLiteral("400"));
    PutMember(persons, QStringLiteral("Наименование"), QStringLiteral("Стажёры"));
    CallMember(persons, QStringLiteral("Записать"));
    // Taken before Новый moves the catalog object on to another entry. The value goes on referring
    // to group 400 and serves as the parent below.
    HostValue group = CallMember(persons, QStringLiteral("ТекущийЭлемент"));

    CallMember(persons, QStringLiteral("Новый"));
    PutMember(persons, QStringLiteral("Код"), QStringLiteral("11"));
    PutMember(persons, QStringLiteral("Наименование"), QStringLiteral("Белов Антон"));
    PutMember(persons, QStringLiteral("Родитель"), common::ByRef(group));
    CallMember(persons, QStringLiteral("Записать"));

    // The code was written as the text "11" and is found here by the number 11.
    const HostValue again = at("ФизЛица", 11);
    EXPECT_EQ(ValueText(CallMember(again, QStringLiteral("Наименование"))), u"Белов Антон");
    EXPECT_EQ(textOf(again, {{"Родитель"}, {"Код"}}), u"400");
    EXPECT_EQ(textOf(again, {{"Родитель"}, {"ЭтоГруппа"}}), u"1");
    // "" puts an element at the top level.
    PutMember(again, QStringLiteral("Родитель"), QString());
    // The new parent reaches the base with this call; the check below reads it through a new
    // object.
    CallMember(again, QStringLiteral("Записать"));
    EXPECT_EQ(textOf(at("ФизЛица", 11), {{"Родитель"}, {"Выбран"}}), u"0");
}

// The rows share one object, so a row that chooses nothing must show the element of the row before
// it.
TEST_F(Catalog, ChoiceFollowsTheScript)
{
    open();
    HostValue persons = catalog("ФизЛица");
    // Must be set before the first Выбрать. One answer is used for each call, "" cancels, and four
    // answers for five rows leave the last call with none, which counts as cancelled too.
    testing_host::scriptHostChoices({"3", "", "100", "а7"});
    struct Case {
        const char *what;
        // Выбрать answers 1 when an element was taken and 0 otherwise. Code 100 exists, but it is
        // a group, so the answer is 0 and the object stays at person 3.
        int chosen;
        QString name;
    } cases[] = {
        {"an element", 1, "Сидоров Пётр Алексеевич"},
        {"cancelled: stays", 0, "Сидоров Пётр Алексеевич"},
        {"a group is never chosen", 0, "Сидоров Пётр Алексеевич"},
        {"code in other letter case", 1, "Смирнов Олег Павлович"},
        {"script used up: cancelled", 0, "Смирнов Олег Павлович"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HostValue chosen = CallMember(persons, QStringLiteral("Выбрать"), QStringLiteral("Выберите элемент справочника"), "");
        EXPECT_EQ(chosen.type(), platform::com::VT_I4);
        EXPECT_EQ(ValueInt(chosen), c.chosen);
        EXPECT_EQ(textOf(persons, {{"ТекущийЭлемент"}, {"Наименование"}}), c.name);
    }
}

// The owner filter holds for Выбрать as well as for searches by code.
TEST_F(Catalog, ChoiceKeepsTheOwnerFilter)
{
    open();
    const HostValue russia = CallMember(at("СтраныМира", 1), QStringLiteral("ТекущийЭлемент"));
    HostValue cities = catalog("ГородаСтранМира");
    CallMember(cities, QStringLiteral("ИспользоватьВладельца"), russia, 0);
    // City 4 belongs to country 2 and is outside the filter, so the first call answers 0. That
    // call has still used up its answer, and the second call gets "2", a city of country 1.
    testing_host::scriptHostChoices({"4", "2"});
    EXPECT_EQ(ValueInt(CallMember(cities, QStringLiteral("Выбрать"), QStringLiteral("Выберите элемент справочника"), "")), 0);
    EXPECT_EQ(ValueInt(CallMember(cities, QStringLiteral("Выбрать"), QStringLiteral("Выберите элемент справочника"), "")), 1);
    EXPECT_EQ(textOf(cities, {{"ТекущийЭлемент"}, {"Наименование"}}), u"Санкт-Петербург");
}

// The type of an open attribute is stored with the element. It is set through one object and then
// asked for through the global module of the same base.
TEST_F(Catalog, AssignedTypeIsWrittenAndReportedBack)
{
    open(testing_host::freshBase());
    const QString kind = QStringLiteral("СправочникСНеопределеннымиРеквизитами");
    const QString attribute = QStringLiteral("Реквизит_Неопределенный");
    // Evaluates a function of the global module for element 8, the code that the loop below also
    // uses; the two must stay the same. The expression is a named variable because ByRef needs one
    // to refer to.
    const auto typeCode = [&] {
        QString expression = QStringLiteral("гл9_ТипЗначения_ДляЗначРеквизитаСправочника(\"%1\",\"%2\",8,\"\",0)").arg(kind, attribute);
        return ValueInt(CallMember(host, QStringLiteral("EvalExpr"), common::ByRef(expression)));
    };
    // The rows work on the same element in order, and a refused type leaves the one stored before.
    // That is why the last three rows expect 11, the code of "Справочник.ФизЛица" assigned just
    // above them. A new row before the refusals changes their expected code.
    struct Case {
        const char *type;
        int length;
        // It may not be greater than the length: 7 with length 5 is refused. The value -1 with
        // length 10 is accepted.
        int precision;
        QString error;
        int code;
    } cases[] = {
        {"Число", 10, 2, "(no error)", 1},
        {"Строка", 25, 0, "(no error)", 2},
        {"число", 0, 0, "(no error)", 1},
        {"Число", 10, -1, "(no error)", 1},
        {"Справочник.ФизЛица", 0, 0, "(no error)", 11},
        {"Число", 5, 7, "Тип \"Число\": точность 7 больше длины 5", 11},
        {"Число", 30, 2, "Тип \"Число\": длина 30 больше 29", 11},
        {"Календарь", 0, 0, "Неизвестный тип \"Календарь\"", 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.length) + " " + std::to_string(c.precision));
        const HostValue element = at("СправочникСНеопределеннымиРеквизитами", 8);
        // Covers both calls, so "(no error)" means that neither НазначитьТип nor Записать was
        // refused.
        EXPECT_EQ(errorOf([&] {
                      CallMember(element, QStringLiteral("НазначитьТип"), attribute, QString::fromUtf8(c.type), c.length,
                                 c.precision);
                      CallMember(element, QStringLiteral("Записать"));
                  }),
                  c.error);
        EXPECT_EQ(typeCode(), c.code);
    }
}

// The answer depends on the element, and for a periodic attribute on the date too. Element 5 gives
// four types on its dates from 2021 to 2024, and "" on 15.06.2020. A reference without a fixed
// kind answers the bare word, such as "Справочник".
TEST_F(Catalog, ValueTypeOfAnAttributeAsATypeText)
{
    open();
    struct Case {
        const char *kind;
        int code;
        const char *date;   // "" for the object's own date, today
        const char *attribute;
        QString type;
    } cases[] = {
        {"СправочникСНеопределеннымиРеквизитами", 1, "", "Реквизит_Неопределенный", "Число"},
        {"СправочникСНеопределеннымиРеквизитами", 2, "", "Реквизит_Неопределенный", "Строка"},
        {"СправочникСНеопределеннымиРеквизитами", 3, "", "Реквизит_Неопределенный", "Дата"},
        {"СправочникСНеопределеннымиРеквизитами", 5, "", "Реквизит_Неопределенный", "Перечисление.СемейноеПоложение"},
        {"СправочникСНеопределеннымиРеквизитами", 6, "", "Реквизит_Неопределенный", "Справочник.ГородаСтранМира"},
        {"СправочникСНеопределеннымиРеквизитами", 7, "", "Реквизит_Неопределенный", "Документ.ВыплатыФизЛицам"},
        {"СправочникСНеопределеннымиРеквизитами", 8, "", "Реквизит_Неопределенный", ""},
        {"СправочникСНеопределеннымиРеквизитами", 1, "", "Реквизит_СправочникНеопределенный", "Справочник.ФизЛица"},
        {"СправочникСНеопределеннымиРеквизитами", 2, "", "Реквизит_СправочникНеопределенный", "Справочник"},
        {"СправочникСНеопределеннымиРеквизитами", 2, "", "Реквизит_ДокументНеопределенный", "Документ"},
        {"СправочникСНеопределеннымиРеквизитами", 8, "", "примечание", "Строка"},
        {"СправочникСНеопределеннымиРеквизитами", 8, "", "Наименование", "Строка"},
        // Periodic attributes on the date the object uses.
        {"СправПериодРекв", 5, "15.06.2021", "Тип_Неопределенный", "Число"},
        {"СправПериодРекв", 5, "15.06.2022", "Тип_Неопределенный", "Справочник.ФизЛица"},
        {"СправПериодРекв", 5, "15.06.2023", "Тип_Неопределенный", "Перечисление.СемейноеПоложение"},
        {"СправПериодРекв", 5, "15.06.2024", "Тип_Неопределенный", "Документ.ИзменениеСостоянияФизЛиц"},
        {"СправПериодРекв", 5, "15.06.2020", "Тип_Неопределенный", ""},
        {"СправПериодРекв", 1, "01.07.2024", "Тип_Неопределенный", "Строка"},
        {"СправПериодРекв", 1, "", "Тип_Неопределенный", "Дата"},
        {"СправПериодРекв", 1, "01.07.2024", "Тип_Справочник", "Справочник"},
        {"СправПериодРекв", 1, "", "Тип_Справочник", "Справочник.ФизЛица"},
        {"СправПериодРекв", 1, "01.07.2024", "Тип_Документ", "Документ"},
        {"СправПериодРекв", 1, "", "Тип_Документ", "Документ.ИзменениеСостоянияФизЛиц"},
        // A fixed kind is the declared one even for an empty value stored without it.
        {"СправПериодРекв", 1, "01.07.2024", "Тип_Переч_СемейноеПоложение", "Перечисление.СемейноеПоложение"},
        {"СправПериодРекв", 4, "", "Тип_Дата", "Дата"},
        {"СправПериодРекв", 4, "", "Тип_Число", "Число"},
        {"СправПериодРекв", 4, "", "Тип_Справ_ФизЛица", "Справочник.ФизЛица"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.code) + " " + c.date + " " + c.attribute);
        // A new object for each row, so the date set by one row does not carry over to the next.
        const HostValue element = at(c.kind, c.code);
        // Without this call the object keeps its own date, which is what the rows with "" test.
        if (*c.date)
            CallMember(element, QStringLiteral("ИспользоватьДату"), QString::fromUtf8(c.date), 1);
        EXPECT_EQ(ValueText(CallMember(element, QStringLiteral("ТипЗначенияРеквизита"), QString::fromUtf8(c.attribute))),
                  c.type);
    }
    // An unknown attribute name is an error, whereas an attribute without a type answers "", as
    // element 8 shows in the table.
    EXPECT_EQ(errorOf([&] {
                  CallMember(at("СправПериодРекв", 1), QStringLiteral("ТипЗначенияРеквизита"), QStringLiteral("НетТакого"));
              }),
              u"Реквизит \"НетТакого\" не найден в справочнике СправПериодРекв");
    // Made with catalog() and not at(), so there is no current element. Тип_Дата does exist in
    // this catalog, so the error is about the missing element and not about the name.
    EXPECT_EQ(errorOf([&] {
                  CallMember(catalog("СправПериодРекв"), QStringLiteral("ТипЗначенияРеквизита"), QStringLiteral("Тип_Дата"));
              }),
              u"Справочник СправПериодРекв: нет текущего элемента");
}

// The editors read the type anew after НазначитьТип and Записать: an empty
// value of the assigned type, a date included, is reported with that type.
TEST_F(Catalog, AssignedTypeOfAPeriodicOpenTypeAttributeReachesTheGlobalModule)
{
    open(testing_host::freshBase());
    // Puts the function name and the last arguments into one expression with the kind, attribute
    // and element code 4 fixed. The tail is a parameter because the type text function takes one
    // argument more than the other two: "0,1" instead of "0".
    const auto eval = [&](const char *function, const char *tail) {
        QString expression = QStringLiteral("%1(\"СправПериодРекв\",\"Тип_Неопределенный\",4,\"\",%2)")
                                 .arg(QString::fromUtf8(function), QString::fromUtf8(tail));
        return ValueText(CallMember(host, QStringLiteral("EvalExpr"), common::ByRef(expression)));
    };
    // Asks the global module three things about the same stored value: its short text, the number
    // of its type and the type as text. The number is compared as text, since eval() returns the
    // result that way.
    const auto expectReported = [&](const QString &shortText, const QString &code, const QString &typeText) {
        EXPECT_EQ(eval("гл9_СокрЛПдляЗначРеквизитаСправочника", "0"), shortText);
        EXPECT_EQ(eval("гл9_ТипЗначения_ДляЗначРеквизитаСправочника", "0"), code);
        EXPECT_EQ(eval("гл9_ТипЗначенияСтр_ДляЗначРеквизитаСправочника", "0,1"), typeText);
    };
    {
        // Has to run before the loop, which assigns a type to this same element. An attribute
        // without a type reports "0" and an empty type text.
        SCOPED_TRACE("no type yet");
        expectReported("", "0", "");
    }
    // The values stay empty, so the short text is "" except for a number, which shows "0". A
    // catalog type reports 11 with or without a kind, so the two are told apart by the type text
    // alone.
    struct Case {
        const char *type;
        int length;
        int precision;
        QString shortText;
        QString code;
    } cases[] = {
        {"Дата", 0, 0, "", "3"},
        {"Число", 10, 2, "0", "1"},
        {"Строка", 25, 0, "", "2"},
        {"Перечисление.СемейноеПоложение", 0, 0, "", "10"},
        {"Справочник.ФизЛица", 0, 0, "", "11"},
        {"Документ.ИзменениеСостоянияФизЛиц", 0, 0, "", "12"},
        {"Справочник", 0, 0, "", "11"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // The element is the same in each row, so a row also shows that a new type replaces the
        // one assigned before it.
        const HostValue element = at("СправПериодРекв", 4);
        CallMember(element, QStringLiteral("НазначитьТип"), QStringLiteral("Тип_Неопределенный"), QString::fromUtf8(c.type),
                   c.length, c.precision);
        // The global module is asked through host and not through this object, so the type has to
        // be stored first.
        CallMember(element, QStringLiteral("Записать"));
        expectReported(c.shortText, c.code, QString::fromUtf8(c.type));
    }
}

TEST_F(Catalog, BothBasesHaveAnOrdinaryEnumerationAttributeToCopy)
{
    // The synchroniser copies an ordinary enumeration value by its identifier,
    // which the enumeration of the base to be synchronised also has.
    struct Case {
        const char *what;
        QString commandLine;
        QString identifier;
    } cases[] = {
        {"reference", testing_host::kReferenceCommandLine, "НаКарту"},
        {"target", testing_host::kTargetCommandLine, "ПочтовымПереводом"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces host in each round, so the description, the person and the enumeration below
        // all come from the base of this row.
        open(c.commandLine);
        // Goes from the metadata to the catalog and on to its attribute, and keeps the description
        // for the three checks below. The attribute and its enumeration have different names:
        // СпособПолученияЗарплаты holds a value of СпособВыплатыФизЛицам.
        const HostValue description = chain(host, {{"Метаданные"}, {"Справочник", {"ФизЛица"}}, {"Реквизит", {"СпособПолученияЗарплаты"}}});
        EXPECT_EQ(textOf(description, {{"Тип"}}), u"Перечисление");
        EXPECT_EQ(textOf(description, {{"Вид"}}), u"СпособВыплатыФизЛицам");
        EXPECT_EQ(intOf(description, {{"Периодический"}}), 0);
        // The bases hold different values for person 1, so there is something to copy.
        EXPECT_EQ(textOf(at("ФизЛица", 1), {{"СпособПолученияЗарплаты"}, {"Идентификатор"}}), c.identifier);
        // Looks up the reference base's identifier in the enumeration itself, without the person.
        // In the target base this shows that НаКарту exists although person 1 has
        // ПочтовымПереводом there.
        EXPECT_EQ(textOf(host, {{"Перечисление"}, {"ПолучитьАтрибут", {"СпособВыплатыФизЛицам"}},
                                {"ЗначениеПоИдентификатору", {"НаКарту"}}, {"Идентификатор"}}),
                  u"НаКарту");
    }
}

// CreateObject answers an empty value for an unknown name, with the catalog prefix or without it,
// and a kind is found whatever the case of its letters: "Физлица" stands for "ФизЛица".
TEST_F(Catalog, UnknownKindCreatesNothing)
{
    open();
    EXPECT_TRUE(common::IsEmptyValue(catalog("НетТакого")));
    EXPECT_TRUE(common::IsEmptyValue(CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("НетТакого"))));
    EXPECT_FALSE(common::IsEmptyValue(catalog("Физлица")));
}

} // namespace
