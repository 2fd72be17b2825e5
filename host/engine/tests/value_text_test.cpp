// Number and date texts as users type them.
#include "host/engine/value_text.h"

#include "host/config/tests/qt_printers.h"

#include <gtest/gtest.h>

namespace host::engine {
namespace {

// Tables of typed texts, run case by case against parseNumberText and parseDateText, plus a check
// of dateText in the other direction. Both parsers return an optional: no value means the text was
// refused, which differs from an empty text, read as zero or as the empty date. The name in each
// row becomes part of the test's name.
struct NumberCase {
    const char *name;
    const char16_t *text;
    const char *expected;   // nullptr: refused
};

class NumberText : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, ReadsTheWayAUserTypes)
{
    const auto n = parseNumberText(QString::fromUtf16(GetParam().text));
    // Refused cases end here, because the lines below read the optional's value.
    if (!GetParam().expected) {
        EXPECT_FALSE(n.has_value());
        return;
    }
    ASSERT_TRUE(n.has_value());
    // Compares decimal text rather than a double, so a lost last digit would show.
    EXPECT_EQ(n->toString(), QString::fromLatin1(GetParam().expected));
}

// Comma and point both separate decimals, and the result prints a point: "12,5" gives "12.5".
// Blanks are dropped around the number but refused inside it, so "1 000" is not a thousand. The
// long fraction must survive exactly, while the whole number of 30 digits is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberText,
    testing::Values(NumberCase{"integer", u"42", "42"}, NumberCase{"decimal_comma", u"12,5", "12.5"},
                    NumberCase{"decimal_point", u"-0.25", "-0.25"}, NumberCase{"blanks_around", u"  7 \t", "7"},
                    NumberCase{"plus_sign", u"+3", "3"}, NumberCase{"leading_separator", u",5", "0.5"},
                    NumberCase{"trailing_separator", u"5,", "5"}, NumberCase{"empty_is_zero", u"", "0"},
                    NumberCase{"exact_beyond_double", u"0,1000000000000000000000000001", "0.1000000000000000000000000001"},
                    NumberCase{"two_separators", u"1,2,3", nullptr}, NumberCase{"grouping_blank", u"1 000", nullptr},
                    NumberCase{"exponent", u"1e3", nullptr}, NumberCase{"letters", u"12abc", nullptr},
                    NumberCase{"sign_alone", u"-", nullptr}, NumberCase{"too_many_digits", u"123456789012345678901234567890", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

struct DateCase {
    const char *name;
    const char16_t *text;
    QDate expected;
    // Needed because `expected` is a null QDate both for an accepted empty date and for a refused
    // text.
    bool valid;
};

class DateText : public testing::TestWithParam<DateCase> {};

TEST_P(DateText, ReadsShortDatesAndTheEmptyDate)
{
    const auto d = parseDateText(QString::fromUtf16(GetParam().text));
    // Stops the case when acceptance itself is wrong; the date is compared only if there is one.
    ASSERT_EQ(d.has_value(), GetParam().valid);
    if (d) {
        EXPECT_EQ(*d, GetParam().expected);
    }
}

// Two-digit years fall in the 2000s without exception for high ones, so 99 gives 2099. Empty text,
// zeros and an input mask left blank all mean the empty date. A day missing from the calendar,
// such as 31 April, is refused and not rolled over to 1 May.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateText,
    testing::Values(DateCase{"four_digit_year", u"22.12.2026", QDate(2026, 12, 22), true},
                    DateCase{"two_digit_year_is_2000s", u"01.01.99", QDate(2099, 1, 1), true},
                    DateCase{"single_digits", u"1.2.2024", QDate(2024, 2, 1), true},
                    DateCase{"blanks_around", u" 05.06.2007 ", QDate(2007, 6, 5), true},
                    DateCase{"empty", u"", QDate(), true},
                    DateCase{"zeros", u"00.00.00", QDate(), true},
                    DateCase{"zeros_long", u"00.00.0000", QDate(), true},
                    DateCase{"blank_mask", u"  .  .    ", QDate(), true},
                    DateCase{"no_such_day", u"31.04.2003", QDate(), false},
                    DateCase{"february_30", u"30.02.2024", QDate(), false},
                    DateCase{"iso_form", u"2024-01-02", QDate(), false},
                    DateCase{"words", u"вчера", QDate(), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DateText, WritesDayMonthYearAndZerosForTheEmptyDate)
{
    EXPECT_EQ(dateText(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    // The empty date is written as zeros, a form parseDateText reads back as the empty date (the
    // case "zeros_long").
    EXPECT_EQ(dateText(QDate()), QStringLiteral("00.00.0000"));
}

} // namespace
} // namespace host::engine
