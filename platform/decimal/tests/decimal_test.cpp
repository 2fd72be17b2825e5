/*
 * Pins down the results of decimal arithmetic as exact text. Operands are parsed from literals by
 * D, and S turns results back into text, with an empty optional shown as the word overflow, so
 * that a failed operation and a value are compared in the same way. The tests share no state and
 * need no order. Since operands come from the parser and many results go through the printer, a
 * mistake in either shows up in the arithmetic tests as well.
 */
#include "platform/decimal/decimal.h"

#include <gtest/gtest.h>

using platform::decimal::Decimal;

namespace {

// Text that does not parse fails the test without stopping it: EXPECT_TRUE is not fatal, and
// value_or puts a default Decimal in place of the missing value.
Decimal D(const char *text)
{
    auto d = Decimal::parse(QString::fromUtf8(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

// An empty optional gives "overflow" whatever its cause, so a division by zero reads the same as a
// result that is too large.
std::string S(const std::optional<Decimal> &d)
{
    return d ? d->toString().toStdString() : std::string("overflow");
}

} // namespace

TEST(Decimal, ParseAndPrint)
{
    // Either a comma or a point is read, but a point is printed and trailing zeros are dropped.
    // The last row has 29 decimals, one more than is kept: its final 5 rounds ...678 up to ...679.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "0"},           {"-0", "0"},          {"12.5", "12.5"},
        {"12,50", "12.5"},    {"-3", "-3"},         {"+7", "7"},
        {"0.001", "0.001"},   {".5", "0.5"},        {"5.", "5"},
        {"007", "7"},         {"1e3", "1000"},      {"1.5E-2", "0.015"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
        {"0.12345678901234567890123456785", "0.1234567890123456789012345679"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(S(Decimal::parse(QString::fromUtf8(in))), out) << in;
}

TEST(Decimal, ParseRejects)
{
    for (const char *bad : {"", " 1", "1 ", "-", "1.2.3", "1,2,3", "12a", "e5", "1e", "--1",
                            "100000000000000000000000000000"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ(S(Decimal::add(D("0.1"), D("0.2"))), "0.3");
    EXPECT_EQ(S(Decimal::subtract(D("1"), D("1.01"))), "-0.01");
    EXPECT_EQ(S(Decimal::subtract(D("2.5"), D("2.5"))), "0");
    EXPECT_EQ(S(Decimal::multiply(D("1.5"), D("-0.2"))), "-0.3");
    EXPECT_EQ(S(Decimal::divide(D("1"), D("4"))), "0.25");
    EXPECT_EQ(S(Decimal::divide(D("1"), D("3"))), "0.3333333333333333333333333333");
    // The 28th decimal is the last one kept: the sixes after it round it up to 7, while the threes
    // of 1/3 leave it as it is.
    EXPECT_EQ(S(Decimal::divide(D("2"), D("3"))), "0.6666666666666666666666666667");
    EXPECT_EQ(S(Decimal::divide(D("-10"), D("0.001"))), "-10000");
    EXPECT_EQ(S(Decimal::divide(D("1"), D("0"))), "overflow");
    EXPECT_EQ(S(Decimal::remainder(D("7"), D("3"))), "1");
    // The remainder takes the sign of the dividend: -7 = 3 * -2 - 1.
    EXPECT_EQ(S(Decimal::remainder(D("-7"), D("3"))), "-1");
    EXPECT_EQ(S(Decimal::remainder(D("7.5"), D("2"))), "1.5");
    EXPECT_EQ(S(Decimal::multiply(D("79228162514264337593543950335"), D("10"))), "overflow");
    // The exact product is 10^-32, far below the last place of 10^-28, so it becomes zero and not
    // a failure.
    EXPECT_EQ(S(Decimal::multiply(D("0.0000000000000001"), D("0.0000000000000001"))), "0");
    EXPECT_EQ(S(Decimal::multiply(D("12345678901234.5678"), D("98765.4321"))),
              "1219326311248285312.22374638");
}

// Operands of one scale take a shorter path; at the edge of the mantissa the
// result must be what the general path gives: a place dropped, or overflow.
TEST(Decimal, OneScaleArithmeticAtTheEdgeOfTheMantissa)
{
    // 9999999999999999999999999999.9 + 0.2 would need 30 digits, so its one decimal is dropped and
    // 10^28 remains. A whole number has no decimal to give up, so 29 nines plus 1 overflows. The
    // last two products lie on both sides of the smallest place: 10^-29 vanishes, 10^-28 stays.
    const std::pair<std::optional<Decimal>, const char *> cases[] = {
        {Decimal::add(D("99999999999999999999999999998"), D("1")), "99999999999999999999999999999"},
        {Decimal::add(D("99999999999999999999999999999"), D("1")), "overflow"},
        {Decimal::subtract(D("-99999999999999999999999999999"), D("1")), "overflow"},
        {Decimal::add(D("9999999999999999999999999999.9"), D("0.1")), "10000000000000000000000000000"},
        {Decimal::add(D("9999999999999999999999999999.5"), D("0.1")), "9999999999999999999999999999.6"},
        {Decimal::add(D("9999999999999999999999999999.9"), D("0.2")), "10000000000000000000000000000"},
        {Decimal::subtract(D("1.5"), D("1.5")), "0"},
        {Decimal::multiply(D("9223372036854775807"), D("9223372036854775807")), "overflow"},
        {Decimal::multiply(D("3037000499"), D("3037000499")), "9223372030926249001"},
        {Decimal::multiply(D("-0.5"), D("0")), "0"},
        {Decimal::multiply(D("0.00000000000001"), D("0.000000000000001")), "0"},
        {Decimal::multiply(D("0.00000000000001"), D("0.00000000000001")), "0.0000000000000000000000000001"},
    };
    for (const auto &[result, expected] : cases)
        EXPECT_EQ(S(result), expected);
    EXPECT_EQ(Decimal::compare(D("-3"), D("2")), -1);
    EXPECT_EQ(Decimal::compare(D("2.50"), D("2.5")), 0);
    EXPECT_EQ(Decimal::compare(D("99999999999999999999999999999"), D("99999999999999999999999999998")), 1);
}

TEST(Decimal, RoundingHalfAwayFromZero)
{
    EXPECT_EQ(D("2.5").rounded(0).toString(), "3");
    EXPECT_EQ(D("-2.5").rounded(0).toString(), "-3");
    // Rounding is done in one step from the full value; going through 2.45 first would give 2.5.
    EXPECT_EQ(D("2.449").rounded(1).toString(), "2.4");
    // A negative count of places rounds to the left of the point: -2 means hundreds, so 1234.5
    // gives 1200 and the tie 1250 goes up to 1300.
    EXPECT_EQ(D("1234.5").rounded(-2).toString(), "1200");
    EXPECT_EQ(D("1250").rounded(-2).toString(), "1300");
    EXPECT_EQ(D("-2.99").truncated(0).toString(), "-2");
    EXPECT_EQ(D("12.5").toFixed(1), "12.5");
    EXPECT_EQ(D("100").toFixed(1), "100.0");
    EXPECT_EQ(D("0.05").toFixed(1, u','), "0,1");
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(D("-0.04").toFixed(1), "0.0");
}

TEST(Decimal, CompareAndConvert)
{
    EXPECT_TRUE(D("1.10") == D("1.1"));
    EXPECT_TRUE(D("-2") < D("-1.5"));
    EXPECT_TRUE(D("0.001") < D("0.01"));
    EXPECT_EQ(D("12.5").toString(u','), "12,5");
    // The fraction is cut off towards zero; rounding would give -13.
    EXPECT_EQ(D("-12.99").toInt64(), -12);
    EXPECT_TRUE(D("3.000").isInteger());
    EXPECT_FALSE(D("3.001").isInteger());
    EXPECT_DOUBLE_EQ(D("0.1").toDouble(), 0.1);
    // The double nearest to 0.1 is not exactly 0.1; the short decimal is expected, not the long
    // binary expansion.
    EXPECT_EQ(S(Decimal::fromDouble(0.1)), "0.1");
    EXPECT_EQ(S(Decimal::fromDouble(-1234.5)), "-1234.5");
    // With IEEE doubles 1.0 / 0.0 is infinity, which has no decimal value.
    EXPECT_FALSE(Decimal::fromDouble(1.0 / 0.0).has_value());
}
