// What an attribute holds when it is given a value: typed text converted,
// numbers fitted to length and precision, strings cut to their length,
// references checked against the declared kind, open types following the
// current value; and the refusal texts when a value does not fit.
#include "host/engine/conversion.h"

#include "host/engine/refusal.h"
#include "test_base.h"

#include <functional>
#include <gtest/gtest.h>

namespace host::engine {
namespace {

using testing::num;
using testing::text;

// Parsed on the first call and kept until the process ends, so the references that attr() hands
// out into it stay valid for every test.
const config::Configuration &configuration()
{
    static const config::Configuration c = config::readConfiguration(QString::fromUtf16(testing::kTestConfiguration));
    return c;
}

// Looks only in the catalog "Люди" and dereferences the result unchecked, so a case must name an
// attribute which the test configuration declares there.
const config::AttributeDef &attr(const char16_t *name)
{
    return *configuration().catalog(u"Люди")->attribute(QString::fromUtf16(name));
}

// Converts with no base behind the target (the nullptr), so these cases exercise types and kinds
// but not which base a reference belongs to. The current value defaults to undefined and matters
// mostly for open attributes, whose type follows it.
Value convert(const char16_t *name, const Value &given, const Value &current = Value())
{
    return convertForTarget({configuration(), attr(name), nullptr, current}, given);
}

// Takes a literal with a decimal point and dereferences the parse result unchecked, so the text
// must be a valid number. Typed input with a comma goes through text() instead, to exercise the
// conversion itself.
Value decimal(const char *text) { return Value::number(*Decimal::parse(QString::fromLatin1(text))); }

// The values are held as functions so that they are built while the test runs, not while the cases
// are being registered.
struct ConversionCase {
    const char *name;
    const char16_t *attribute;
    std::function<Value()> given;
    // Left empty, the current value is undefined. It decides the outcome for open attributes:
    // "abc" stays text when nothing is held, but is refused as a bad number when the attribute
    // holds 1.
    std::function<Value()> current;
    std::function<Value()> expected;   // empty: refused with `refusal`
    // Read only when `expected` is empty, so accepted cases leave it nullptr and refused ones must
    // give the full text.
    const char16_t *refusal;
};

// Instantiated below under the prefix Values, which makes the suite Values/Conversion. The plain
// tests named Conversion therefore form a suite of their own.
class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesTheHeldValueOrRefuses)
{
    const ConversionCase &c = GetParam();
    const Value current = c.current ? c.current() : Value();
    if (c.expected) {
        const Value v = convert(c.attribute, c.given(), current);
        const Value expected = c.expected();
        EXPECT_EQ(v, expected);
        // The type is compared apart from the value, so a case also pins the type that the result
        // carries and not just its content.
        EXPECT_EQ(v.type().text(), expected.type().text());
        return;
    }
    // Only a Refusal counts as the expected outcome; another exception escapes and fails the test.
    // If nothing is thrown, FAIL records the failure and leaves the function.
    try {
        convert(c.attribute, c.given(), current);
        FAIL() << "not refused";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.text(), QString::fromUtf16(c.refusal));
    }
}

// Length and precision are zero because they have no meaning for a reference. The cases build the
// typed empty values of these kinds from the two constants.
const config::ValueType kColour{config::BaseType::Enumeration, QStringLiteral("Цвет"), 0, 0};
const config::ValueType kCity{config::BaseType::Catalog, QStringLiteral("Города"), 0, 0};

// "Рост" keeps two decimals, so 1,755 becomes 1.76, and three digits before the comma, so 1000 is
// refused. Strings differ: the 13 characters given to "Адрес" are silently cut to 10. A negative
// is refused even when as small as -0.005. Empty text clears a number, a date or an enumeration,
// while "Синий" as text is not looked up as an enumeration value. An open attribute holding a
// number of length 5 and precision 2 turns "3,14159" into 3.14 and keeps that type, but a
// reference replaces the held number together with its type.
INSTANTIATE_TEST_SUITE_P(
    Values, Conversion,
    ::testing::Values(
        ConversionCase{"number_text_with_comma", u"Рост", [] { return text(QStringLiteral("1,755")); }, {}, [] { return decimal("1.76"); }, nullptr},
        ConversionCase{"negative_refused_when_non_negative", u"Рост", [] { return decimal("-0.005"); }, {}, {}, u"Реквизит \"Рост\": значение не может быть отрицательным"},
        ConversionCase{"number_too_big", u"Рост", [] { return text(QStringLiteral("1000")); }, {}, {}, u"Реквизит \"Рост\": значение 1000 не помещается в 3 знаков до запятой"},
        ConversionCase{"number_bad_text", u"Рост", [] { return text(QStringLiteral("1.2.3")); }, {}, {}, u"Реквизит \"Рост\": \"1.2.3\" не является числом"},
        ConversionCase{"number_empty_text_is_zero", u"Рост", [] { return text(QString()); }, {}, [] { return num(0); }, nullptr},
        ConversionCase{"date_text", u"Рождение", [] { return text(QStringLiteral("05.06.1990")); }, {}, [] { return Value::date(QDate(1990, 6, 5)); }, nullptr},
        ConversionCase{"date_empty_text", u"Рождение", [] { return text(QStringLiteral("00.00.00")); }, {}, [] { return Value::date(QDate()); }, nullptr},
        ConversionCase{"date_malformed", u"Рождение", [] { return text(QStringLiteral("31.02.1990")); }, {}, {}, u"Реквизит \"Рождение\": \"31.02.1990\" не является датой"},
        ConversionCase{"date_given_number", u"Рождение", [] { return num(5); }, {}, {}, u"Реквизит \"Рождение\" типа Дата не принимает значение типа Число"},
        ConversionCase{"string_cut_to_length", u"Адрес", [] { return text(QStringLiteral("0123456789abc")); }, {}, [] { return text(QStringLiteral("0123456789")); }, nullptr},
        ConversionCase{"string_from_number", u"Адрес", [] { return decimal("2.5"); }, {}, [] { return text(QStringLiteral("2,5")); }, nullptr},
        ConversionCase{"string_given_reference", u"Адрес", [] { return Value::enumValue(QStringLiteral("Цвет"), QStringLiteral("Синий")); }, {}, {}, u"Реквизит \"Адрес\" типа Строка не принимает значение типа Перечисление.Цвет"},
        ConversionCase{"enumeration_of_its_kind", u"Цвет", [] { return Value::enumValue(QStringLiteral("Цвет"), QStringLiteral("Синий")); }, {}, [] { return Value::enumValue(QStringLiteral("Цвет"), QStringLiteral("Синий")); }, nullptr},
        ConversionCase{"enumeration_of_another_kind", u"Цвет", [] { return Value::enumValue(QStringLiteral("Размер"), QStringLiteral("Малый")); }, {}, {}, u"Реквизит \"Цвет\" типа Перечисление.Цвет не принимает значение типа Перечисление.Размер"},
        ConversionCase{"enumeration_empty_text", u"Цвет", [] { return text(QString()); }, {}, [] { return Value::emptyOf(kColour); }, nullptr},
        ConversionCase{"enumeration_empty_without_kind_takes_the_kind", u"Цвет", [] { return Value::emptyOf({config::BaseType::Enumeration, {}, 0, 0}); }, {}, [] { return Value::emptyOf(kColour); }, nullptr},
        ConversionCase{"enumeration_from_text", u"Цвет", [] { return text(QStringLiteral("Синий")); }, {}, {}, u"Реквизит \"Цвет\" типа Перечисление.Цвет не принимает значение типа Строка"},
        ConversionCase{"catalog_of_another_kind", u"Город", [] { return Value::element(QStringLiteral("Страны"), 1); }, {}, {}, u"Реквизит \"Город\" типа Справочник.Города не принимает значение типа Справочник.Страны"},
        ConversionCase{"any_catalog_takes_any_kind", u"ЛюбойСправочник", [] { return Value::element(QStringLiteral("Страны"), 3); }, {}, [] { return Value::element(QStringLiteral("Страны"), 3); }, nullptr},
        ConversionCase{"any_catalog_refuses_a_document", u"ЛюбойСправочник", [] { return Value::document(QStringLiteral("Приказ"), 3); }, {}, {}, u"Реквизит \"ЛюбойСправочник\" типа Справочник не принимает значение типа Документ.Приказ"},
        ConversionCase{"open_text_follows_current_number", u"Любой", [] { return text(QStringLiteral("3,14159")); }, [] { return Value::number(0, {config::BaseType::Number, {}, 5, 2}); }, [] { return Value::number(*Decimal::parse(QStringLiteral("3.14")), {config::BaseType::Number, {}, 5, 2}); }, nullptr},
        ConversionCase{"open_text_follows_current_date", u"Любой", [] { return text(QStringLiteral("01.02.2003")); }, [] { return Value::date(QDate()); }, [] { return Value::date(QDate(2003, 2, 1)); }, nullptr},
        ConversionCase{"open_bad_text_for_current_number", u"Любой", [] { return text(QStringLiteral("abc")); }, [] { return num(1); }, {}, u"Реквизит \"Любой\": \"abc\" не является числом"},
        ConversionCase{"open_text_without_type_stays_text", u"Любой", [] { return text(QStringLiteral("abc")); }, {}, [] { return text(QStringLiteral("abc")); }, nullptr},
        ConversionCase{"open_takes_a_reference_of_its_own_type", u"Любой", [] { return Value::element(QStringLiteral("Города"), 2); }, [] { return num(1); }, [] { return Value::element(QStringLiteral("Города"), 2); }, nullptr},
        ConversionCase{"undefined_clears_a_number", u"Рост", [] { return Value(); }, [] { return num(5); }, [] { return num(0); }, nullptr},
        ConversionCase{"undefined_clears_a_reference", u"Город", [] { return Value(); }, {}, [] { return Value::emptyOf(kCity); }, nullptr},
        ConversionCase{"undefined_clears_an_open_type", u"Любой", [] { return Value(); }, [] { return num(5); }, [] { return Value(); }, nullptr},
        ConversionCase{"open_takes_an_empty_typed_reference", u"Любой", [] { return Value::emptyOf(kCity); }, {}, [] { return Value::emptyOf(kCity); }, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Conversion, RefusesAReferenceFromAnotherBase)
{
    // Declared before the bases, so it is destroyed after them and the folder is removed once both
    // are gone.
    QTemporaryDir dir;
    auto a = testing::createTestBase(dir.filePath(QStringLiteral("a")));
    auto b = testing::createTestBase(dir.filePath(QStringLiteral("b")));
    // own() ties the element to base a. Its kind matches what "Город" declares, so the kind check
    // cannot be the cause of the refusal.
    const Value city = a->own(Value::element(QStringLiteral("Города"), 1));
    try {
        // Calls convertForTarget directly because convert() passes no base, and without one there
        // is nothing to compare the owner of the value with.
        convertForTarget({b->configuration(), attr(u"Город"), b.get(), Value()}, city);
        FAIL() << "not refused";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.text(), QStringLiteral("Реквизит \"Город\": значение принадлежит другой базе"));
    }
}

TEST(AssignedType, IsTheEmptyValueOfATypeTheAttributeAdmits)
{
    const config::Configuration &c = configuration();
    // An open attribute takes the length and precision from the call, so the empty number carries
    // 10 and 2.
    EXPECT_EQ(valueForAssignedType(c, attr(u"Любой"), QStringLiteral("Число"), 10, 2).type(),
              (config::ValueType{config::BaseType::Number, {}, 10, 2}));
    // The type name is given in small letters and still finds the kind "Города".
    EXPECT_EQ(valueForAssignedType(c, attr(u"Любой"), QStringLiteral("справочник.города"), 0, 0),
              Value::emptyOf(kCity));
    EXPECT_EQ(valueForAssignedType(c, attr(u"ЛюбойСправочник"), QStringLiteral("Справочник.Страны"), 0, 0).kind(),
              QStringLiteral("Страны"));
    // Returns the text of the refusal raised by the call, with length and precision left at zero,
    // since the type name alone causes these refusals.
    const auto refusal = [&](const char16_t *a, const char16_t *type) {
        return testing::refusalOf([&] { valueForAssignedType(c, attr(a), QString::fromUtf16(type), 0, 0); });
    };
    // Three separate reasons follow: a type name that is not known, a known type with an
    // undeclared kind, and a valid type that the attribute does not admit. The last one is tried
    // on an attribute open to any catalog and on one with a fixed type.
    EXPECT_EQ(refusal(u"Любой", u"Календарь"), QStringLiteral("Неизвестный тип \"Календарь\""));
    EXPECT_EQ(refusal(u"Любой", u"Справочник.Нет"), QStringLiteral("Вид \"Справочник.Нет\" не описан в конфигурации"));
    EXPECT_EQ(refusal(u"ЛюбойСправочник", u"Документ.Приказ"),
              QStringLiteral("Реквизиту \"ЛюбойСправочник\" типа Справочник нельзя назначить тип Документ.Приказ"));
    EXPECT_EQ(refusal(u"Адрес", u"Число"), QStringLiteral("Реквизиту \"Адрес\" типа Строка нельзя назначить тип Число"));
}

TEST(AssignedKind, TurnsAReferenceIntoTheEmptyValueOfAnotherKind)
{
    Value v = Value::element(QStringLiteral("Города"), 7);
    // Changes v in place. The reference to element 7 is lost, because an element of one catalog
    // means nothing in another, and the kind is found despite the small first letter.
    assignKind(configuration(), v, QStringLiteral("люди"));
    EXPECT_EQ(v, Value::emptyOf({config::BaseType::Catalog, QStringLiteral("Люди"), 0, 0}));
    // An empty name removes the kind but not the base type: the refusal checked next still speaks
    // of "Справочник.Нет", so v is still a catalog value.
    assignKind(configuration(), v, QString());
    EXPECT_EQ(v.kind(), QString());
    EXPECT_EQ(testing::refusalOf([&] { assignKind(configuration(), v, QStringLiteral("Нет")); }),
              QStringLiteral("Вид \"Справочник.Нет\" не описан в конфигурации"));
    // "Люди" is a declared kind, so the refusal here comes from the value itself: a number has no
    // kind to change.
    Value n = num(1);
    EXPECT_EQ(testing::refusalOf([&] { assignKind(configuration(), n, QStringLiteral("Люди")); }),
              QStringLiteral("НазначитьВид: значение типа Число не имеет вида"));
}

} // namespace
} // namespace host::engine
