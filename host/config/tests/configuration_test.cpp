// The configuration model: lookups that ignore letter case, the properties
// and types derived from the description, and the faults a description
// is refused for.
#include "host/config/configuration.h"
#include "host/config/identifier.h"
#include "host/config/node_text.h"

#include "host/config/tests/qt_printers.h"

#include <gtest/gtest.h>

namespace host::config {
namespace {

// Shared by the first three Configuration tests, so a change here touches all of them. References
// are written in another letter case than the declarations ("страны", "цвет", "перепись") to show
// that they are resolved. The posting hangs together: "Город" is a table attribute of kind
// "Города", and that catalog's "Цвет" is periodic, which a move needs. The empty block of "Страны"
// leaves every catalog key at its default.
const char16_t kDescription[] = uR"(
Конфигурация "Проба" { Синоним = "Проба" }
ОбщийРеквизитДокумента "Комментарий" { Тип = "Строка"; Длина = 50 }
Перечисление "Цвет" {
    Значение "Красный" { Представление = "красный"; СистемныйИдентификатор = "C1" }
    Значение "Синий" { }
}
Справочник "Страны" { }
Справочник "Города" {
    Владелец = "страны"
    ТипКода = "Текстовый"
    КоличествоУровней = 2
    Реквизит "Цвет" { Тип = "Перечисление"; Вид = "цвет"; Периодический = 1; Неотрицательный = 1 }
    Реквизит "Площадь" { Тип = "Число"; Длина = 10; Точность = 3 }
    Реквизит "Любой" { Тип = "Неопределенный" }
    Реквизит "Примечание" { Тип = "строка" }
}
Документ "Перепись" {
    РеквизитШапки "Город" { Тип = "Справочник"; Вид = "Города" }
    РеквизитТабличнойЧасти "Город" { Тип = "Справочник"; Вид = "Города" }
    РеквизитТабличнойЧасти "Цвет" { Тип = "Перечисление"; Вид = "Цвет" }
    ВводимыйНаОсновании "перепись" { Представление = "Повтор" }
    Проведение "Город" { Движение "Цвет" { Источник = "Цвет" } }
}
)";

// Covers each kind of lookup with a spelling that differs from the declaration, and a few with
// names that are not there.
TEST(Configuration, LooksUpObjectsWithoutRegardToLetterCase)
{
    const Configuration c = readConfiguration(QString::fromUtf16(kDescription));
    EXPECT_EQ(c.identifier, QStringLiteral("Проба"));
    // ASSERT rather than EXPECT, because the next line dereferences the same lookup.
    ASSERT_NE(c.catalog(u"ГОРОДА"), nullptr);
    // Spaces around the name are ignored as well, and the object found carries the spelling of its
    // declaration, not that of the request.
    EXPECT_EQ(c.catalog(u"  города ")->identifier, QStringLiteral("Города"));
    EXPECT_EQ(c.catalog(u"Деревни"), nullptr);
    EXPECT_NE(c.document(u"перепись"), nullptr);
    EXPECT_NE(c.enumeration(u"ЦВЕТ"), nullptr);
    EXPECT_NE(c.commonAttribute(u"комментарий"), nullptr);
    // Values are counted from 0 in the order of the description: "Красный" is 0 and "Синий" 1. An
    // unknown value gives -1, not an error.
    EXPECT_EQ(c.enumeration(u"Цвет")->indexOf(u"синий"), 1);
    EXPECT_EQ(c.enumeration(u"Цвет")->indexOf(u"Зелёный"), -1);
}

TEST(Configuration, DerivesTypesAndCanonicalKindsFromTheProperties)
{
    const Configuration c = readConfiguration(QString::fromUtf16(kDescription));
    const CatalogDef &cities = *c.catalog(u"Города");
    // The description says "страны"; the owner is expected in the spelling of the catalog it
    // refers to, so later code can use it as the catalog's own name.
    EXPECT_EQ(cities.owner, QStringLiteral("Страны"));
    EXPECT_FALSE(cities.numericCodes);
    EXPECT_EQ(cities.levels, 2);

    const AttributeDef &colour = *cities.attribute(u"цвет");
    // The derived type takes the enumeration's declared spelling "Цвет", while the property
    // checked below keeps "цвет" as given. Both have to survive: one identifies the object, the
    // other is what the description said.
    EXPECT_EQ(colour.type, (ValueType{BaseType::Enumeration, QStringLiteral("Цвет"), 0, 0}));
    EXPECT_TRUE(colour.periodic);
    // Written "Неотрицательный" in the description, the same spelling the list of catalog
    // attributes uses; header attributes spell it "НеОтрицательный".
    EXPECT_TRUE(colour.nonNegative);
    EXPECT_EQ(colour.properties.text(u"Вид"), QStringLiteral("цвет"));
    // Length and precision pass from the properties into the type: 10 digits, 3 of them after the
    // point.
    EXPECT_EQ(cities.attribute(u"Площадь")->type, (ValueType{BaseType::Number, {}, 10, 3}));
    EXPECT_EQ(cities.attribute(u"Любой")->type.base, BaseType::Undefined);
    // The type text is kept as written, while its meaning ignores case.
    EXPECT_EQ(cities.attribute(u"Примечание")->properties.text(u"Тип"), QStringLiteral("строка"));
    EXPECT_EQ(cities.attribute(u"Примечание")->type.base, BaseType::String);

    const DocumentDef &census = *c.document(u"Перепись");
    // The document names itself as its own basis, in lower case; this is allowed and resolved to
    // the declared spelling.
    EXPECT_EQ(census.basedOn.front().identifier, QStringLiteral("Перепись"));
    // Stops the test before the optional is dereferenced.
    ASSERT_TRUE(census.posting.has_value());
    EXPECT_EQ(census.posting->elementAttribute, QStringLiteral("Город"));
    EXPECT_EQ(census.posting->moves.front().attribute, QStringLiteral("Цвет"));
}

// Reads objects whose blocks give few or no properties, so most answers come from the class lists.
TEST(Configuration, AnswersEveryKeyOfItsClassWithDefaultsAndBothSpellings)
{
    const Configuration c = readConfiguration(QString::fromUtf16(kDescription));
    const PropertySet &p = c.catalog(u"Страны")->properties;
    EXPECT_EQ(p.text(u"ТипКода"), QStringLiteral("Числовой"));
    EXPECT_EQ(p.find(u"АвтоНумерация")->kind, PropertyKind::Flag);
    // A catalog's list has "АвтоНумерация", so this spelling misses the exact pass and is found by
    // the one that ignores case. The flag's text is "1", its default.
    EXPECT_EQ(p.text(u"Автонумерация"), QStringLiteral("1"));
    // "Периодический" belongs to catalog attributes, not to catalogs. A key foreign to the class
    // gives null rather than some default.
    EXPECT_EQ(p.find(u"Периодический"), nullptr);
    const PropertySet &header = c.document(u"Перепись")->header.front().properties;
    // Compares addresses, not values: both spellings have to lead to the same Property. No value
    // is set between the two calls, so the pointers stay comparable.
    EXPECT_EQ(header.find(u"Неотрицательный"), header.find(u"НеОтрицательный"));
    // The general block gives only "Синоним", so the language comes from the defaults.
    EXPECT_EQ(c.general.text(u"Язык"), QStringLiteral("Русский"));
}

TEST(PropertySet, KeepsNumbersInCanonicalDigitsAndTheClassDefaultsUnchanged)
{
    // One value given to a catalog key, whether it is accepted, and the text and number the key
    // has afterwards. For a refused value these are the class defaults.
    struct Case {
        const char16_t *key;
        const char16_t *given;
        bool accepted;
        const char16_t *text;   // the value afterwards
        int number;
    };
    const Case cases[] = {
        {u"ДлинаКода", u"42", true, u"42", 42},
        {u"ДлинаКода", u" 007 ", true, u"7", 7},
        {u"ДлинаКода", u"+12", true, u"12", 12},
        {u"ДлинаКода", u"-0", true, u"0", 0},
        {u"ДлинаКода", u"-3", true, u"-3", -3},
        {u"ДлинаКода", u"99999999999", false, u"5", 5},
        {u"КонтрольУникальности", u" 0 ", true, u"0", 0},
        {u"КонтрольУникальности", u"2", false, u"1", 1},
        {u"Синоним", u" как написано ", true, u" как написано ", 0},
    };
    // Each row starts from a fresh set, so no value leaks into the next. "99999999999" overflows
    // int and leaves the default 5; "2" is no flag and leaves 1. The text row keeps its outer
    // spaces and reads as 0, being no number.
    for (const Case &c : cases) {
        PropertySet set = PropertySet::defaults(ObjectClass::Catalog);
        EXPECT_EQ(set.set(c.key, QString::fromUtf16(c.given)), c.accepted) << QString::fromUtf16(c.given).toStdString();
        EXPECT_EQ(set.text(c.key), QString::fromUtf16(c.text)) << QString::fromUtf16(c.given).toStdString();
        EXPECT_EQ(set.integer(c.key), c.number) << QString::fromUtf16(c.given).toStdString();
    }
    PropertySet set = PropertySet::defaults(ObjectClass::Catalog);
    // Two spellings of one key must write the same entry, so the later 9 replaces 8 instead of
    // standing beside it.
    ASSERT_TRUE(set.set(u"длинакода", QStringLiteral("8")));
    ASSERT_TRUE(set.set(u"ДлинаКода", QStringLiteral("9")));
    EXPECT_EQ(set.text(u"ДлинаКода"), QStringLiteral("9"));
    EXPECT_EQ(set.at(set.indexOf(u"ДлинаКода")).number, 9);
    // Values go into the set's own list, so a new set still has the default 5 after the writes
    // above.
    EXPECT_EQ(PropertySet::defaults(ObjectClass::Catalog).text(u"ДлинаКода"), QStringLiteral("5"));
    // Giving one value does not shorten the key list: the set still shows all 14 keys of a
    // catalog.
    EXPECT_EQ(set.keys().size(), PropertySet::keysOf(ObjectClass::Catalog).size());
    // A set without a class has no keys, and a lookup in it gives null rather than failing.
    EXPECT_EQ(PropertySet().find(u"Синоним"), nullptr);
}

// identifierKey is the measure here: the direct comparison and the hash have to agree with it, for
// equal and for different texts.
TEST(Identifier, KeysCompareAsTheirUpperCaseDoes)
{
    // Two texts to compare. "Straße" and "STRASSE" have 6 and 7 letters yet one key, so unequal
    // lengths do not prove a difference; "STRASE" has the same length as "Straße" and another key.
    // "Σ" and "ς" share an upper case, while "Ё" and "Е" stay two letters.
    struct Case {
        const char16_t *a;
        const char16_t *b;
    };
    // Pairs of basic letters, of letters beyond them and of texts whose upper
    // case has another length.
    const Case cases[] = {
        {u"Реквизит00001", u"РЕКВИЗИТ00001"}, {u"Реквизит00001", u"Реквизит00002"}, {u"ёлка", u"ЁЛКА"},
        {u"Ёлка", u"Елка"},                   {u"Straße", u"STRASSE"},              {u"Straße", u"strasse"},
        {u"Straße", u"STRASE"},               {u"ǆ_1", u"Ǆ_1"},                     {u"Σ", u"ς"},
        {u"", u""},                           {u"a", u""},
    };
    for (const Case &c : cases) {
        const QStringView a(c.a), b(c.b);
        const bool same = identifierKey(a) == identifierKey(b);
        EXPECT_EQ(sameIdentifierKey(a, b), same) << a.toString().toStdString() << " " << b.toString().toStdString();
        // Only equal keys must have equal hashes. Different ones may collide, so nothing is
        // expected of them.
        if (same) {
            EXPECT_EQ(identifierKeyHash(a), identifierKeyHash(b)) << a.toString().toStdString();
        }
    }
    // The loop only checks the functions against each other; these two lines fix what the key
    // actually is.
    EXPECT_EQ(identifierKey(u"ёжик_Ab1"), QStringLiteral("ЁЖИК_AB1"));
    EXPECT_EQ(identifierKey(u"Straße"), QStringLiteral("STRASSE"));
}

TEST(TypeText, ReadsBaseTypesAndKinds)
{
    EXPECT_EQ(parseTypeText(u" число ", 10, 2), (ValueType{BaseType::Number, {}, 10, 2}));
    // A string keeps its length of 25 but has no precision: the 4 passed in comes out as 0.
    EXPECT_EQ(parseTypeText(u"Строка", 25, 4), (ValueType{BaseType::String, {}, 25, 0}));
    // The part after the dot is the kind. Without a dot, as in the next line, the type stands for
    // any document and the kind is empty.
    EXPECT_EQ(parseTypeText(u"Справочник.ФизЛица"), (ValueType{BaseType::Catalog, QStringLiteral("ФизЛица"), 0, 0}));
    EXPECT_EQ(parseTypeText(u"Документ"), (ValueType{BaseType::Document, {}, 0, 0}));
    // Refused texts give a result that tests false: a kind on a simple type, a dot with nothing
    // after it, an unknown word, and a precision of 5 over a length of 2.
    EXPECT_FALSE(parseTypeText(u"Число.Целое"));
    EXPECT_FALSE(parseTypeText(u"Справочник."));
    EXPECT_FALSE(parseTypeText(u"Календарь"));
    EXPECT_FALSE(parseTypeText(u"Число", 2, 5));
    // The reverse way: a kind is joined to its base type by a dot, and a default ValueType writes
    // itself as undefined.
    EXPECT_EQ((ValueType{BaseType::Enumeration, QStringLiteral("Цвет"), 0, 0}).text(), QStringLiteral("Перечисление.Цвет"));
    EXPECT_EQ(ValueType{}.text(), QStringLiteral("Неопределенный"));
}

// One faulty description and the exact message expected. The name becomes part of the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct FaultCase {
    const char *name;
    const char16_t *text;
    const char16_t *message;
};

class ConfigurationFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ConfigurationFault, IsRefusedWithItsLine)
{
    const QString text = QStringLiteral("Конфигурация \"К\" { }\n") + QString::fromUtf16(GetParam().text);
    try {
        readConfiguration(text);
        // Reached when the faulty text is accepted.
        FAIL() << "no error";
    } catch (const FormatError &e) {
        // The line number is part of the message, so this comparison checks it too.
        EXPECT_EQ(e.message(), QString::fromUtf16(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConfigurationFault,
    testing::Values(
        FaultCase{"unknown_block", u"Календарь \"К\" { }", u"строка 2: неизвестный блок \"Календарь\""},
        FaultCase{"unknown_property", u"Справочник \"С\" {\n Цвет = 1 }", u"строка 3: неизвестное свойство \"Цвет\" у блока \"Справочник\""},
        FaultCase{"property_twice", u"Справочник \"С\" { ДлинаКода = 2\nдлинакода = 3 }", u"строка 3: свойство \"длинакода\" задано дважды"},
        FaultCase{"flag_not_0_or_1", u"Справочник \"С\" { АвтоНумерация = 2 }", u"строка 2: недопустимое значение \"2\" свойства \"АвтоНумерация\""},
        FaultCase{"integer_not_a_number", u"Справочник \"С\" { ДлинаКода = пять }", u"строка 2: недопустимое значение \"пять\" свойства \"ДлинаКода\""},
        FaultCase{"bad_identifier", u"Справочник \"9Код\" { }", u"строка 2: недопустимый идентификатор \"9Код\" у блока \"Справочник\""},
        FaultCase{"duplicate_catalog", u"Справочник \"С\" { }\nСправочник \"с\" { }", u"строка 3: справочник \"с\" описан дважды"},
        FaultCase{"duplicate_attribute", u"Справочник \"С\" {\n Реквизит \"Р\" { }\n Реквизит \"р\" { } }", u"строка 4: реквизит справочника С \"р\" описан дважды"},
        FaultCase{"duplicate_attribute_by_full_upper_case", u"Справочник \"С\" {\n Реквизит \"Straße\" { }\n Реквизит \"STRASSE\" { } }", u"строка 4: реквизит справочника С \"STRASSE\" описан дважды"},
        FaultCase{"unknown_type", u"Справочник \"С\" {\n Реквизит \"Р\" { Тип = \"Счет\" } }", u"строка 3: неизвестный тип \"Счет\" у \"Р\""},
        FaultCase{"kind_of_simple_type", u"Справочник \"С\" {\n Реквизит \"Р\" { Тип = \"Число\"; Вид = \"С\" } }", u"строка 3: у типа \"Число\" не бывает вида"},
        FaultCase{"kind_not_described", u"Справочник \"С\" {\n Реквизит \"Р\" { Тип = \"Справочник\"; Вид = \"Нет\" } }", u"строка 3: Справочник.С.Р: вид \"Нет\" типа \"Справочник\" не описан"},
        FaultCase{"number_too_long", u"Константа \"К\" { Тип = \"Число\"; Длина = 30 }", u"строка 2: недопустимые длина 30 и точность 0 у \"К\""},
        FaultCase{"precision_over_length", u"Константа \"К\" { Тип = \"Число\"; Длина = 3; Точность = 4 }", u"строка 2: недопустимые длина 3 и точность 4 у \"К\""},
        FaultCase{"owner_not_described", u"Справочник \"С\" { Владелец = \"Нет\" }", u"строка 2: владелец \"Нет\" справочника \"С\" не описан"},
        FaultCase{"owner_cycle", u"Справочник \"А\" { Владелец = \"Б\" }\nСправочник \"Б\" { Владелец = \"А\" }", u"строка 2: справочник \"А\" подчинён сам себе"},
        FaultCase{"block_in_wrong_place", u"Справочник \"С\" {\n РеквизитШапки \"Р\" { } }", u"строка 3: блок \"РеквизитШапки\" не может стоять в \"Справочник\""},
        FaultCase{"second_general_block", u"Конфигурация \"Д\" { }", u"строка 2: второй блок \"Конфигурация\""},
        FaultCase{"posting_without_catalog_attribute", u"Документ \"Д\" {\n Проведение \"Р\" { } }", u"строка 3: Документ.Д: проведение по \"Р\" требует реквизита табличной части типа Справочник с видом"},
        FaultCase{"posting_to_ordinary_attribute",
                  u"Справочник \"С\" { Реквизит \"Р\" { } }\nДокумент \"Д\" {\n РеквизитТабличнойЧасти \"Э\" { Тип = \"Справочник\"; Вид = \"С\" }\n Проведение \"Э\" { Движение \"Р\" { Источник = \"Э\" } } }",
                  u"строка 5: Документ.Д: \"Р\" не периодический реквизит справочника \"С\""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Configuration, WithoutGeneralInformationIsRefused)
{
    try {
        readConfiguration(QStringLiteral("Справочник \"С\" { }"));
        FAIL() << "no error";
    } catch (const FormatError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("строка 1: нет блока \"Конфигурация\""));
    }
}

} // namespace
} // namespace host::config
