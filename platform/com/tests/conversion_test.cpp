// Change of type under the Russian locale the test main pins: text forms,
// numbers from text, integers with their errors, exact decimals and dates.
#include "platform/com/strings.h"
#include "platform/com/values.h"
#include "platform/com/variant.h"

#include <gtest/gtest.h>

using namespace platform::com;
using platform::decimal::Decimal;

namespace {

Variant decimalOf(const char *text)
{
    return Variant::fromDecimal(*toDecimalLayout(*Decimal::parse(QString::fromLatin1(text))));
}

Variant dateOf(QDate date, QTime time = QTime(0, 0))
{
    return Variant::fromDate(*toOleDate(QDateTime(date, time)));
}

struct TextCase {
    const char *name;
    Variant value;
    const char *text; // null: the conversion fails with `status`
    HRESULT status = S_OK;
};

TEST(ChangeType, ToTextInTheUserLocale)
{
    const TextCase cases[] = {
        {"integer", Variant(LONG(42)), "42"},
        {"short integer", Variant::fromInt16(-7), "-7"},
        {"double with the locale's separator", Variant(12.5), "12,5"},
        {"tenth", Variant(0.1), "0,1"},
        {"no grouping", Variant(1234567.25), "1234567,25"},
        {"negative zero", Variant(-0.0), "0"},
        {"fifteen digits", Variant(2.0 / 3.0), "0,666666666666667"},
        {"large exponent", Variant(1.5e20), "1,5E+20"},
        {"small exponent", Variant(1e-5), "1E-05"},
        {"decimal drops trailing zeros", decimalOf("0.10"), "0,1"},
        {"decimal keeps every digit", decimalOf("12345678901234567890.123"), "12345678901234567890,123"},
        {"negative decimal", decimalOf("-3.05"), "-3,05"},
        {"true", Variant::fromBool(true), "-1"},
        {"false", Variant::fromBool(false), "0"},
        {"empty", Variant(), ""},
        {"date", dateOf(QDate(2026, 12, 22)), "22.12.2026"},
        {"date and time", dateOf(QDate(2026, 12, 22), QTime(13, 5, 9)), "22.12.2026 13:05:09"},
        {"null", Variant::null(), nullptr, DISP_E_TYPEMISMATCH},
        {"error", Variant::fromError(E_FAIL), nullptr, DISP_E_TYPEMISMATCH},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        Variant out;
        const HRESULT status = c.value.convertTo(VT_BSTR, &out);
        if (!c.text) {
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(out.type(), VT_EMPTY);
            continue;
        }
        ASSERT_EQ(status, S_OK);
        EXPECT_EQ(stringToQString(out.raw().bstrVal), QString::fromUtf8(c.text));
    }
}

struct IntegerCase {
    const char *name;
    Variant value;
    LONG expected;
    HRESULT status = S_OK;
};

TEST(ChangeType, ToInt32RoundsHalvesToEvenAndReportsFailures)
{
    const IntegerCase cases[] = {
        {"numeric text", Variant(QStringLiteral("42")), 42},
        {"blanks around", Variant(QStringLiteral(" 42 ")), 42},
        {"locale fraction, half down to even", Variant(QStringLiteral("12,5")), 12},
        {"half up to even", Variant(QStringLiteral("13,5")), 14},
        {"negative half", Variant(QStringLiteral("-2,5")), -2},
        {"point fraction", Variant(QStringLiteral("12.7")), 13},
        {"double half", Variant(2.5), 2},
        {"double above half", Variant(2.51), 3},
        {"true", Variant::fromBool(true), -1},
        {"empty", Variant(), 0},
        {"largest", Variant(QStringLiteral("2147483647")), 2147483647},
        {"smallest", Variant(QStringLiteral("-2147483648")), -2147483647 - 1},
        {"decimal just below the limit", decimalOf("2147483647.4"), 2147483647},
        {"decimal rounding past the limit", decimalOf("2147483647.5"), 0, DISP_E_OVERFLOW},
        {"text too large", Variant(QStringLiteral("3000000000")), 0, DISP_E_OVERFLOW},
        {"double too large", Variant(1e10), 0, DISP_E_OVERFLOW},
        {"not a number", Variant(QStringLiteral("abc")), 0, DISP_E_TYPEMISMATCH},
        {"the word nan", Variant(QStringLiteral("nan")), 0, DISP_E_TYPEMISMATCH},
        {"the word inf", Variant(QStringLiteral("-inf")), 0, DISP_E_TYPEMISMATCH},
        {"empty text", Variant(QStringLiteral("")), 0, DISP_E_TYPEMISMATCH},
        {"number with trailing letters", Variant(QStringLiteral("12abc")), 0, DISP_E_TYPEMISMATCH},
        {"null", Variant::null(), 0, DISP_E_TYPEMISMATCH},
    };
    for (const IntegerCase &c : cases) {
        SCOPED_TRACE(c.name);
        Variant out;
        ASSERT_EQ(c.value.convertTo(VT_I4, &out), c.status);
        if (c.status == S_OK) {
            EXPECT_EQ(out.type(), VT_I4);
            EXPECT_EQ(out.raw().lVal, c.expected);
        }
    }
    Variant out;
    EXPECT_EQ(Variant(LONG(40000)).convertTo(VT_I2, &out), DISP_E_OVERFLOW);
}

TEST(ChangeType, NumericTextBecomesANumber)
{
    struct Case {
        const char *name;
        QString text;
        double expected;
    } cases[] = {
        {"locale fraction", QStringLiteral("12,5"), 12.5},
        {"grouped with no-break spaces", QStringLiteral("1\u00A0234,5"), 1234.5},
        {"exponent", QStringLiteral("1e3"), 1000},
        {"negative", QStringLiteral("-0,25"), -0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Variant(c.text).toDouble(), std::optional<double>(c.expected));
    }
    for (const char *word : {"nan", "inf", "-infinity"})
        EXPECT_EQ(Variant(QString::fromLatin1(word)).toDouble(), std::nullopt) << word;
}

TEST(ChangeType, DecimalsStayExact)
{
    Variant out;
    ASSERT_EQ(Variant(QStringLiteral("0,1")).convertTo(VT_DECIMAL, &out), S_OK);
    EXPECT_EQ(out.raw().decVal.lo64, 1u);
    EXPECT_EQ(out.raw().decVal.scale, 1);

    // A double takes the decimal it shows, not its binary error.
    ASSERT_EQ(Variant(0.1 + 0.2).convertTo(VT_DECIMAL, &out), S_OK);
    EXPECT_EQ(fromDecimalLayout(out.raw().decVal)->toString(), QStringLiteral("0.3"));

    // 2^96 does not fit the 96-bit mantissa.
    EXPECT_EQ(Variant(QStringLiteral("79228162514264337593543950336")).convertTo(VT_DECIMAL, &out),
              DISP_E_OVERFLOW);
    ASSERT_EQ(Variant(QStringLiteral("-79228162514264337593543950335")).convertTo(VT_DECIMAL, &out), S_OK);
    EXPECT_EQ(out.raw().decVal.sign, DECIMAL_NEG);
    EXPECT_EQ(out.raw().decVal.hi32, 0xFFFFFFFFu);
}

TEST(ChangeType, DatesFromTextAndNumbers)
{
    Variant out;
    ASSERT_EQ(Variant(QStringLiteral("22.12.2026")).convertTo(VT_DATE, &out), S_OK);
    EXPECT_EQ(fromOleDate(out.raw().date), QDateTime(QDate(2026, 12, 22), QTime(0, 0)));
    ASSERT_EQ(Variant(QStringLiteral("22.12.2026 13:05:09")).convertTo(VT_DATE, &out), S_OK);
    EXPECT_EQ(fromOleDate(out.raw().date), QDateTime(QDate(2026, 12, 22), QTime(13, 5, 9)));
    EXPECT_EQ(Variant(QStringLiteral("31.02.2026")).convertTo(VT_DATE, &out), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant(1e9).convertTo(VT_DATE, &out), DISP_E_OVERFLOW);
}

TEST(OleDate, CountsDaysFromTheOriginOnBothSides)
{
    struct Case {
        const char *name;
        QDateTime value;
        DATE date;
    } cases[] = {
        {"origin", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {"noon after", QDateTime(QDate(1899, 12, 31), QTime(12, 0)), 1.5},
        {"six in the morning, day before", QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {"first day", QDateTime(QDate(100, 1, 1), QTime(0, 0)), kMinimumDate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toOleDate(c.value), std::optional<DATE>(c.date));
        EXPECT_EQ(fromOleDate(c.date), c.value);
    }
    EXPECT_EQ(toOleDate(QDateTime(QDate(99, 12, 31), QTime(0, 0))), std::nullopt);
    EXPECT_EQ(fromOleDate(kMaximumDate), std::nullopt);
}

TEST(ChangeType, ByReferenceSourcesConvertWhatTheyPointAt)
{
    Variant target(QStringLiteral("7"));
    Variant reference = Variant::referenceTo(&target.raw());
    EXPECT_EQ(reference.toInt(), std::optional<LONG>(7));

    // Converting in place replaces the reference, never the target.
    VARIANT &raw = reference.raw();
    ASSERT_EQ(variantChangeType(&raw, &raw, VT_I4), S_OK);
    EXPECT_EQ(raw.vt, VT_I4);
    EXPECT_EQ(stringToQString(target.raw().bstrVal), QStringLiteral("7"));

    VARIANT out;
    variantInit(&out);
    EXPECT_EQ(variantChangeType(&out, &target.raw(), VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
}

} // namespace
