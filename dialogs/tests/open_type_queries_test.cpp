// The global-module expressions of the open-type logic, letter for letter,
// the guard on what goes into them, and the value type codes by name.
#include "dialogs/open_type_queries.h"
#include "dialogs/value_type_code.h"

#include "testing/qt_printers.h"

#include <gtest/gtest.h>

using namespace dialogs;

// Checks the expressions sent to the host's global module, the guard in front of them and the
// table of type names, all without a connection. A builder returns the finished expression, or
// nothing when a piece does not fit; the functions that ask the host turn that nothing into an
// empty text or a 0.
TEST(OpenTypeQueries, ExpressionsAreBuiltPieceByPiece)
{
    EXPECT_EQ(ShortValueTextExpression("СправПериодРекв", "Тип_Неопределенный", "1", ""),
              QStringLiteral("гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Тип_Неопределенный\",1,\"\",0)"));
    // Names and dates go in as quoted strings, but the code goes in as a bare number with its sign
    // kept, as "-12" here and "+5" below.
    EXPECT_EQ(ShortValueTextExpression("СправПериодРекв", "Тип_Строка", "-12", "01.06.2024"),
              QStringLiteral("гл9_СокрЛПдляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Тип_Строка\",-12,\"01.06.2024\",0)"));
    EXPECT_EQ(ValueTypeCodeExpression("СправПериодРекв", "Тип_Неопределенный", "1"),
              QStringLiteral("гл9_ТипЗначения_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Тип_Неопределенный\",1,\"\",0)"));
    EXPECT_EQ(ValueTypeTextExpression("СправПериодРекв", "Тип_Справочник", "+5"),
              QStringLiteral("гл9_ТипЗначенияСтр_ДляЗначРеквизитаСправочника(\"СправПериодРекв\",\"Тип_Справочник\",+5,\"\",0,1)"));
}

TEST(OpenTypeQueries, TheGuardWithholdsWhatWouldChangeTheExpression)
{
    struct Case {
        const char *kind, *attr, *code, *date;
        bool sent;
    };
    // A quote would end its string early: the attribute Р","Х would become two arguments. The code
    // has no quotes around it, so only an optional sign and ASCII digits may pass.
    const Case cases[] = {
        {"Спр", "Р", " 7 ", "", true},          // blanks around the code are trimmed off
        {"Спр", "Р", "", "", false},             // no number at all
        {"Спр", "Р", "1)+Сообщить(1", "", false},
        {"Спр", "Р", "1.5", "", false},
        {"Спр", "Р", "１", "", false},           // digits outside ASCII
        {"Спр", "Р", "+", "", false},
        {"Спр\"", "Р", "1", "", false},
        {"Спр", "Р\",\"Х", "1", "", false},
        {"Спр", "Р", "1", "01.01\"", false},
        {"Спр", "Р\nХ", "1", "", false},
        {"Спр", "Р", "1", "01.01.2024\r", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShortValueTextExpression(c.kind, c.attr, c.code, c.date).has_value(), c.sent)
            << c.kind << " " << c.attr << " " << c.code << " " << c.date;
        // The type code builder takes no date, so the rows refused for their date alone would pass
        // it and are left out.
        if (QString::fromUtf8(c.date).isEmpty()) {
            EXPECT_EQ(ValueTypeCodeExpression(c.kind, c.attr, c.code).has_value(), c.sent) << c.code;
        }
    }
}

TEST(OpenTypeQueries, AWithheldQueryGivesNothingWithoutAskingTheHost)
{
    // No connection at all: a query that were sent would fail.
    const common::HostConnection none;
    EXPECT_EQ(ShortValueText(none, "Спр", "Р", "x", ""), QString());
    // The 0 of a withheld query is the same 0 that stands for no type, so a caller cannot tell
    // them apart.
    EXPECT_EQ(ValueTypeCode(none, "Спр", "Р", "1\""), 0);
    EXPECT_EQ(ValueTypeText(none, "Спр\"", "Р", "1"), QString());
}

TEST(ValueTypeCodes, NamesAreComparedTrimmedAndWithoutLetterCase)
{
    // The whole name is compared: "Справочник" gives 11, but "Справочник.ФизЛица" gives 0, like
    // any unknown name.
    const std::pair<const char *, int> cases[] = {
        {"Число", 1}, {"Строка", 2}, {"Дата", 3}, {"Перечисление", 10}, {"Справочник", 11},
        {"Документ", 12}, {"Календарь", 13}, {"ВидРасчета", 14}, {"Счет", 15}, {"ВидСубконто", 16},
        {"ПланСчетов", 17}, {" справочник\t", 11}, {"ЧИСЛО", 1}, {"Неопределенный", 0},
        {"НеизвестныйОбъект", 0}, {"", 0}, {"Справочник.ФизЛица", 0},
    };
    for (const auto &[name, code] : cases)
        EXPECT_EQ(TypeCodeOfName(QString::fromUtf8(name)), code) << name;
}
