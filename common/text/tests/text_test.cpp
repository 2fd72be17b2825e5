// Character-set trimming, fields, the shared trimming rule and Latin folding.
#include "common/text/text.h"
#include "testing/qt_printers.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace common;
using namespace std::literals;

// Pins the text routines on Cyrillic and Latin samples: trimming by code and by set, Latin
// folding, reversing and field extraction. Table rows are UTF-8 and are converted before each
// call. Empty texts and empty sets appear beside the ordinary cases, since the routines give them
// results of their own.
TEST(Text, TrimRemovesCodesUpTo32Only)
{
    // The sv suffix keeps the final zero character in the view's length; a plain zero-terminated
    // literal would lose it and leave code 0 untested.
    const std::u16string_view padded = u"\t\r\n \x01Код 15\x1f \0"sv;
    EXPECT_EQ(Trim(QString::fromUtf16(padded.data(), padded.size())), QStringLiteral("Код 15"));
    // The no-break space has code 160, above 32, so it stays.
    EXPECT_EQ(Trim(QString::fromUtf16(u"\u00a0Код\u00a0")), QString::fromUtf16(u"\u00a0Код\u00a0"));
    EXPECT_EQ(Trim(QStringLiteral(" \t ")), QString());
    EXPECT_EQ(Trim(QString()), QString());
}

TEST(Text, UpperLatinFoldsOnlyAtoZ)
{
    // The brace follows z directly in the code table, so it catches a range that runs one too far.
    EXPECT_EQ(UpperLatin(QStringLiteral("velmora Число ёж z{")), QStringLiteral("VELMORA Число ёж Z{"));
}

TEST(Text, ReverseText)
{
    EXPECT_EQ(ReverseText(QStringLiteral("Код=15")), QStringLiteral("51=доК"));
    EXPECT_EQ(ReverseText(QString()), QString());
    // The emoji takes two UTF-16 units, which must come out in their old order.
    EXPECT_EQ(ReverseText(QString::fromUtf16(u"a\U0001F600b")), QString::fromUtf16(u"b\U0001F600a"));
}

TEST(Text, TrimCharsOfASet)
{
    struct Case {
        const char *set, *text, *left, *right, *both;
    };
    // In the last row "=" belongs to the set but stands inside the text, so nothing is removed.
    const Case cases[] = {
        {"* ", "**12 *", "12 *", "**12", "12"},
        {" \t", "\t Справочники \t", "Справочники \t", "\t Справочники", "Справочники"},
        {"", "  a  ", "  a  ", "  a  ", "  a  "},
        {"*", "", "", "", ""},
        {"*", "***", "", "", ""},
        {"=|", "a=b", "a=b", "a=b", "a=b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString set = QString::fromUtf8(c.set), text = QString::fromUtf8(c.text);
        EXPECT_EQ(TrimCharsLeft(set, text), QString::fromUtf8(c.left));
        EXPECT_EQ(TrimCharsRight(set, text), QString::fromUtf8(c.right));
        EXPECT_EQ(TrimChars(set, text), QString::fromUtf8(c.both));
        // Ties the two directions together: trimming on the right equals reversing, trimming on
        // the left and reversing back.
        EXPECT_EQ(TrimCharsRight(set, text), ReverseText(TrimCharsLeft(set, ReverseText(text))));
    }
}

TEST(Text, FieldAt)
{
    struct Case {
        const char *set, *text;
        int n;
        const char *field;
    };
    // In "Пол [3]" the blank and the bracket form one separator run, and "]" is not in the set, so
    // field 2 is "3]". The leading bar of the date row opens no empty field, which makes " 15 "
    // field 2 with its blanks kept.
    const Case cases[] = {
        {"=", "Код=15", 1, "Код"},
        {"=", "Код=15", 2, "15"},
        {"=", "Код=15", 3, ""},
        {"=", "==Код", 1, "Код"},
        {"=", "A==B", 2, "B"},
        {"=", "A=", 2, ""},
        {"=", "A=", 1, "A"},
        {" [", "Пол [3]", 1, "Пол"},
        {" [", "Пол [3]", 2, "3]"},
        {"|", "|01.01.2006| 15 |", 2, " 15 "},
        {"=", "Код=15", 0, ""},
        {"=", "Код=15", -1, ""},
        {"", "Код=15", 1, "Код=15"},
        {"", "Код=15", 2, ""},
        {"=", "", 1, ""},
        {"=", "===", 1, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FieldAt(QString::fromUtf8(c.set), QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.field))
            << "set '" << c.set << "', text '" << c.text << "', n " << c.n;
    }
}
