// Integer reading with a fallback and fixed-notation numbers.
#include "common/text/number.h"
#include "common/error.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>
#include <limits>

using namespace common;

// Pins how TextToIntDef, TextToInt and FloatToFixedText turn text into numbers and back. The first
// two tests share the refused inputs "", "1.5" and "2147483648": one function answers them with
// the caller's fallback, the other throws Error. The last test fixes rounding, sign and the number
// of decimals.
TEST(Number, TextToIntDef)
{
    struct Case {
        const char *text;
        int expected;
    };
    // No valid row expects -7, so a fallback can't pass for a parsed value.
    constexpr int fallback = -7;
    // Both ends of the int range are read and one step beyond gives the fallback. "$80000000" is
    // 2147483648, so it must not wrap to a negative number.
    const Case cases[] = {
        {" 42 ", 42},          {"\t-15\r\n", -15},     {"+3", 3},
        {"0", 0},              {"007", 7},             {"$1F", 31},
        {"0x1f", 31},          {"0X10", 16},           {"-$10", -16},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"$7FFFFFFF", 2147483647},
        {"4 2", fallback},     {"", fallback},         {"   ", fallback},
        {"2147483648", fallback}, {"-2147483649", fallback}, {"$80000000", fallback},
        {"99999999999999999999", fallback}, {"12a", fallback}, {"1.5", fallback},
        {"-", fallback},       {"$", fallback},        {"0x", fallback},
        {"x10", fallback},     {"--1", fallback},      {"١٢", fallback},
        {"$G", fallback},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextToIntDef(QString::fromUtf8(c.text), fallback), c.expected) << "'" << c.text << "'";
}

TEST(Number, TextToIntRefusesWhatIsNoInteger)
{
    EXPECT_EQ(TextToInt(QStringLiteral(" -12 ")), -12);
    for (const char *text : {"двадцать", "", "1.5", "2147483648"}) {
        try {
            TextToInt(QString::fromUtf8(text));
            // Reached only when TextToInt returned instead of throwing.
            ADD_FAILURE() << "'" << text << "' taken as an integer";
        } catch (const Error &error) {
            EXPECT_EQ(error.text(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(text)));
        }
    }
}

TEST(Number, FloatToFixedText)
{
    struct Case {
        int decimals;
        double number;
        const char *expected;
    };
    // Exact halves round away from zero: 2.5 gives "3" and 0.125 gives "0.13". The double nearest
    // 2.675 lies just below it, hence "2.67". A result of zero carries no minus sign, and -1
    // decimals counts as 0.
    const Case cases[] = {
        {1, 12.5, "12.5"},      {1, 100, "100.0"},        {2, -3.14159, "-3.14"},
        {0, 2.5, "3"},          {0, -2.5, "-3"},          {2, 0.125, "0.13"},
        {2, 2.675, "2.67"},     {0, 1234567.0, "1234567"}, {2, -0.001, "0.00"},
        {0, -0.4, "0"},         {3, 0, "0.000"},          {-1, 7.6, "8"},
        {2, 1e15, "1000000000000000.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToFixedText(c.decimals, c.number), QString::fromUtf8(c.expected))
            << c.decimals << ", " << c.number;
}
