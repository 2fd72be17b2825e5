// The built-in functions and procedures: results for typical and edge
// arguments, messages through the host, and the value types.
#include "host/language/interpreter.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace host::language {
namespace {

using testing::errorOf;
using testing::RecordingHost;
using testing::shown;

// Runs short programs and expressions through a real Interpreter and compares what comes out, as
// text, with the expected text. Rows of expression and result go through check(); for failures,
// errorOf() gives the whole message, place and source line included. Procedures that return
// nothing are judged by what the RecordingHost has collected. GoogleTest builds a new fixture for
// each test, so variables and messages do not pass from one test to the next.
struct Case {
    const char16_t *expression;
    const char16_t *result;
};

class LanguageBuiltins : public ::testing::Test {
protected:
    QString eval(const char16_t *expression) { return shown(interpreter.evaluate(QString::fromUtf16(expression))); }
    void check(std::initializer_list<Case> cases)
    {
        // EXPECT_EQ goes on after a mismatch, so one run reports every wrong row together with its
        // expression.
        for (const Case &c : cases)
            EXPECT_EQ(eval(c.expression), QString::fromUtf16(c.result)) << QString::fromUtf16(c.expression).toStdString();
    }

    // The key is in upper case although the expressions write Пусто; the default Value gives them
    // an undefined value to work on.
    void SetUp() override { host.globals.insert(u"ПУСТО"_qs, Value()); }

    // Declared before the interpreter, which is built on a reference to it and must be destroyed
    // first.
    RecordingHost host;
    Interpreter interpreter{host};
};

TEST_F(LanguageBuiltins, Strings)
{
    // Positions count from 1, and the part of a range outside the text is dropped: Сред("абвгд",
    // 0, 2) covers positions 0 and 1 and gives "а". With start -9000000000000000000 and length
    // 9000000000000000003 the range ends before position 3, leaving "аб"; in the next row start
    // plus length would not fit in 64 bits. СтрЗаменить goes left to right without overlaps, so
    // "ааааа" is two pairs and a remainder, "бба".
    check({
        {u"СокрЛ(\"  а б  \")", u"а б  "},
        {u"СокрП(\"  а б  \")", u"  а б"},
        {u"СокрЛП(\"\t\r\n а б \x01\")", u"а б"},
        {u"Лев(\"абвгд\", 2)", u"аб"},
        {u"Лев(\"абв\", 10)", u"абв"},
        {u"Лев(\"абв\", -1)", u""},
        {u"Прав(\"абвгд\", 2)", u"гд"},
        {u"Сред(\"абвгд\", 2, 3)", u"бвг"},
        {u"Сред(\"абвгд\", 4)", u"гд"},
        {u"Сред(\"абвгд\", 9)", u""},
        {u"Сред(\"абвгд\", 0, 2)", u"а"},
        {u"Сред(\"абвгд\", -9000000000000000000, 9000000000000000003)", u"аб"},
        {u"Сред(\"абвгд\", 9000000000000000000, 9000000000000000000)", u""},
        {u"Сред(\"абвгд\", 2, -9000000000000000000)", u""},
        {u"Сред(\"абвгд\", -9000000000000000000, -9000000000000000000)", u""},
        {u"СтрДлина(\"абв\")", u"3"},
        {u"СтрДлина(12.5)", u"4"},
        {u"Найти(\"абвбв\", \"бв\")", u"2"},
        {u"Найти(\"абв\", \"г\")", u"0"},
        {u"Найти(\"абв\", \"\")", u"0"},
        {u"СтрЗаменить(\"а-б-в\", \"-\", \"+\")", u"а+б+в"},
        {u"СтрЗаменить(\"абв\", \"\", \"+\")", u"абв"},
        {u"СтрЗаменить(\"-а--б-\", \"-\", \"<->\")", u"<->а<-><->б<->"},
        {u"СтрЗаменить(\"ааааа\", \"аа\", \"б\")", u"бба"},
        {u"СтрЗаменить(\"абв\", \"абв\", \"\")", u""},
        {u"СтрЗаменить(\"абв\", \"Б\", \"х\")", u"абв"},
        {u"СтрЧислоВхождений(\"а-б-в\", \"-\")", u"2"},
        {u"ВРег(\"Ёлка abc\")", u"ЁЛКА ABC"},
        {u"НРег(\"Ёлка ABC\")", u"ёлка abc"},
        {u"Симв(1046)", u"Ж"},
        {u"КодСимв(\"Ж\")", u"1046"},
        {u"КодСимв(\"\")", u"0"},
        {u"Строка(12.50)", u"12.5"},
        {u"Строка('05.06.2026')", u"05.06.2026"},
        {u"Число(\" 12,5 \")", u"12.5"},
        {u"Число(\"нет\")", u"0"},
    });
    EXPECT_EQ(errorOf([&] { eval(u"Симв(-1)"); }), u"Строка 1: Неверный код символа (-1)\nСимв(-1)"_qs);
}

TEST_F(LanguageBuiltins, DatesAndNumbers)
{
    // Halves round away from zero, also with a negative digit count: 1250 is 12.5 hundreds, so
    // 1300. Цел cuts toward zero, giving -7 for -7.9. A month added to 31.01.2025 stops at the
    // last day of February.
    check({
        {u"Дата(\"22.12.26\")", u"22.12.2026"},
        {u"Дата(2024, 2, 29)", u"29.02.2024"},
        {u"Дата(\"\")", u"  .  .    "},
        {u"Год('22.12.2026')", u"2026"},
        {u"Месяц('22.12.2026')", u"12"},
        {u"День('22.12.2026')", u"22"},
        {u"Год('00.00.00')", u"0"},
        {u"НачМесяца('22.02.2024')", u"01.02.2024"},
        {u"КонМесяца('02.02.2024')", u"29.02.2024"},
        {u"ДобавитьМесяц('31.01.2025', 1)", u"28.02.2025"},
        {u"ДобавитьМесяц('15.03.2025', -3)", u"15.12.2024"},
        {u"ДобавитьМесяц('00.00.00', 1)", u"  .  .    "},
        {u"Окр(2.5)", u"3"},
        {u"Окр(-2.5)", u"-3"},
        {u"Окр(1.2345, 2)", u"1.23"},
        {u"Окр(1250, -2)", u"1300"},
        {u"Цел(-7.9)", u"-7"},
        {u"Мин(3, 1, 2)", u"1"},
        {u"Макс(\"б\", \"в\", \"а\")", u"в"},
        {u"Макс('01.01.2026', '02.01.2026')", u"02.01.2026"},
    });
    EXPECT_EQ(errorOf([&] { eval(u"Дата(2025, 2, 29)"); }), u"Строка 1: Неверное значение даты (29.2.2025)\nДата(2025, 2, 29)"_qs);
    EXPECT_EQ(shown(interpreter.evaluate(u"ТекущаяДата()"_qs)), QDate::currentDate().toString(u"dd.MM.yyyy"_qs));
    EXPECT_TRUE(QTime::fromString(shown(interpreter.evaluate(u"ТекущееВремя()"_qs)), u"HH:mm:ss"_qs).isValid());
    // The first call fills Ч, М and С through its arguments and returns the same moment as text.
    // The last one leaves out the hour and the second, which must not raise.
    interpreter.execute(u"Перем Ч, М, С; Т = ТекущееВремя(Ч, М, С); Сообщить(Т); Сообщить(Ч * 3600 + М * 60 + С); ТекущееВремя(, М);"_qs);
    ASSERT_EQ(host.messages.size(), 2);
    // For 01:02:03 both sides are 3723 seconds.
    EXPECT_EQ(QTime(0, 0).secsTo(QTime::fromString(host.messages[0], u"HH:mm:ss"_qs)), host.messages[1].toInt())
        << "the hour, minute and second of the time given back";
}

TEST_F(LanguageBuiltins, ValueTypesAndEmptiness)
{
    // A value list does not count as empty even with no items, and its type name comes back in one
    // spelling however СоздатьОбъект was given it.
    check({
        {u"ТипЗначения(1)", u"1"},
        {u"ТипЗначения(\"\")", u"2"},
        {u"ТипЗначения('00.00.00')", u"3"},
        {u"ТипЗначения(Пусто)", u"0"},
        {u"ТипЗначения(СоздатьОбъект(\"СписокЗначений\"))", u"100"},
        {u"ТипЗначенияСтр(1)", u"Число"},
        {u"ТипЗначенияСтр(\"а\")", u"Строка"},
        {u"ТипЗначенияСтр('01.01.2026')", u"Дата"},
        {u"ТипЗначенияСтр(Пусто)", u"Неопределенный"},
        {u"ТипЗначенияСтр(СоздатьОбъект(\"списокзначений\"))", u"СписокЗначений"},
        {u"ПустоеЗначение(0)", u"1"},
        {u"ПустоеЗначение(\"  \")", u"1"},
        {u"ПустоеЗначение('00.00.00')", u"1"},
        {u"ПустоеЗначение(Пусто)", u"1"},
        {u"ПустоеЗначение(\" а\")", u"0"},
        {u"ПустоеЗначение(СоздатьОбъект(\"СписокЗначений\"))", u"0"},
    });
}

TEST_F(LanguageBuiltins, ValuesSurviveTheirTextForm)
{
    const char16_t *values[] = {u"12.5", u"-3", u"\"с \"\"кавычками\"\" и\nпереводом\"", u"'22.12.2026'",
                                u"'00.00.00'", u"Пусто"};
    for (const char16_t *v : values) {
        // arg() fills both places of %1, so the language itself compares the restored value with
        // the literal.
        const QString expression = QStringLiteral("ЗначениеИзСтроки(ЗначениеВСтроку(%1)) = %1").arg(QString::fromUtf16(v));
        EXPECT_EQ(shown(interpreter.evaluate(expression)), u"1"_qs) << expression.toStdString();
    }
    EXPECT_EQ(eval(u"ЗначениеВСтроку(\"а\"\"б\")"), u"{\"S\",\"а\"\"б\"}"_qs);
    // In a list's text each value is followed by its presentation, "" where none was given.
    interpreter.execute(u"С = СоздатьОбъект(\"СписокЗначений\"); С.ДобавитьЗначение(1, \"один\");"
                        "С.ДобавитьЗначение(\"два\"); Т = ЗначениеВСтроку(С); К = ЗначениеИзСтроки(Т);"
                        "Сообщить(Т); Сообщить(К.РазмерСписка()); Сообщить(К.ПолучитьЗначение(2));"_qs);
    EXPECT_EQ(host.messages, QStringList({u"{\"L\",{\"N\",\"1\"},\"один\",{\"S\",\"два\"},\"\"}"_qs, u"2"_qs, u"два"_qs}));
    EXPECT_EQ(errorOf([&] { eval(u"ЗначениеИзСтроки(\"{\"\"N\"\",\"\"x\"\"}\")"); }),
              u"Строка 1: Неверный формат строки значения\nЗначениеИзСтроки(\"{\"\"N\"\",\"\"x\"\"}\")"_qs);
}

// A string never grows beyond kMaxTextLength: the operation that would make
// it longer raises before it allocates.
TEST_F(LanguageBuiltins, TextsStopGrowingAtTheLimit)
{
    const QString limit = QStringLiteral("Слишком длинная строка (более %1 символов)").arg(kMaxTextLength);
    const char16_t *programs[] = {
        u"а = \"ab\";\nПока 1 Цикл а = а + а; КонецЦикла;",
        u"а = \"\"\"\"; Для н = 1 По 26 Цикл а = а + а; КонецЦикла;\nа = ЗначениеВСтроку(а);",
        u"а = \"xx\"; Для н = 1 По 19 Цикл а = а + а; КонецЦикла;\nа = СтрЗаменить(а, \"x\", Лев(а, 200));",
    };
    for (const char16_t *program : programs) {
        const QString text = QString::fromUtf16(program);
        const QString lastLine = text.section(u'\n', 1);
        EXPECT_EQ(errorOf([&] { interpreter.execute(text); }), u"Строка 2: "_qs + limit + u'\n' + lastLine);
    }
}

// The length a replacement makes is that of the occurrences it replaces,
// which do not overlap: counting overlapping ones would refuse this text as
// longer than the limit.
TEST_F(LanguageBuiltins, AReplacementNearTheLimitCountsOnlyTheOccurrencesItReplaces)
{
    // There are 10 * 2^14 = 163840 letters in а, so 16384 replacements of 1024 letters give
    // 16777216. Counting overlaps would find 163831 occurrences and predict 167762944.
    interpreter.execute(u"а = \"аааааааааа\"; Для н = 1 По 14 Цикл а = а + а; КонецЦикла;\n"
                        u"б = \"б\"; Для н = 1 По 10 Цикл б = б + б; КонецЦикла;\n"
                        u"Сообщить(СтрДлина(СтрЗаменить(а, \"аааааааааа\", б)));"_qs);
    EXPECT_EQ(host.messages, QStringList({u"16777216"_qs}));
}

TEST_F(LanguageBuiltins, MessagesGoToTheHost)
{
    // Clearing the window removes the two messages before it, so the form of a message with a
    // marker is checked by a second run below. A warning without a second argument is recorded
    // with 0.
    interpreter.execute(u"Сообщить(\"текст\"); Сообщить(12.5, \"!\"); ОчиститьОкноСообщений(); Сообщить('01.02.2026');"
                        "Предупреждение(\"внимание\"); Предупреждение(\"скоро\", 5);"_qs);
    EXPECT_EQ(host.clears, 1);
    EXPECT_EQ(host.messages, QStringList({u"01.02.2026"_qs}));
    EXPECT_EQ(host.warnings, QStringList({u"внимание [0]"_qs, u"скоро [5]"_qs}));
    host.messages.clear();
    interpreter.execute(u"Сообщить(12.5, \"!\");"_qs);
    EXPECT_EQ(host.messages, QStringList({u"! 12.5"_qs}));
}

} // namespace
} // namespace host::language
