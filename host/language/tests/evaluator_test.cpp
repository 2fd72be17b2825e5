// The evaluator through the interpreter's entry points: expressions and
// their conversions, statements, routines and their parameters, errors at
// run time with their exact texts, and the limit on recursion.
#include "host/language/interpreter.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <span>

namespace host::language {
namespace {

using testing::errorOf;
using testing::RecordingHost;
using testing::shown;

// Both fields point at null-terminated UTF-16 literals and own nothing, so a row is cheap to write
// and is turned into a QString only when used. The pair also serves RunTimeErrorsNameTheLine,
// where the first field is a whole program and the second its error text.
struct ExpressionCase {
    const char16_t *expression;
    const char16_t *result;
};

// gtest builds a new fixture for each test, so variables, the global module and the host's
// messages cannot pass from one test to the next. Within a test the calls share one interpreter,
// and the tests of the step limit and the global module depend on that.
class LanguageRun : public ::testing::Test {
protected:
    // Compares the shown text, not the kind of the value: a number 3 and a text "3" look alike
    // here. A script error is not caught and fails the test unless the caller wraps the call in
    // errorOf.
    QString eval(const QString &expression) { return shown(interpreter.evaluate(expression)); }
    // Each expression's value as the language shows it.
    void expectValues(std::span<const ExpressionCase> cases)
    {
        // The rows share one line of test source, so the streamed expression is what identifies a
        // failing one. EXPECT rather than ASSERT lets the remaining rows run after a failure.
        for (const ExpressionCase &c : cases)
            EXPECT_EQ(eval(QString::fromUtf16(c.expression)), QString::fromUtf16(c.result))
                << QString::fromUtf16(c.expression).toStdString();
    }
    // Runs a program and returns what it reported with Сообщить, one line each.
    QString run(const QString &program)
    {
        // The host gathers messages across runs; without the clear a second run in the same test
        // would also return the lines of the first.
        host.messages.clear();
        interpreter.execute(program);
        return host.messages.join(u'\n');
    }
    // Gives the text of the error, or an empty text when the program ends normally, which is how
    // LongChainsDoNotExhaustTheStack reads errorOf. Messages reported before the error stay in the
    // host.
    QString runError(const QString &program)
    {
        return errorOf([&] { interpreter.execute(program); });
    }

    // Must stay declared before the interpreter, which takes it in its initializer: members are
    // built in this order and destroyed in reverse, so the host outlives its user.
    RecordingHost host;
    Interpreter interpreter{host};
};

// The left operand picks the conversion. "а" + 1 + 2 groups from the left, so each number is
// joined as text and gives а12, while 1 + "2" adds numbers and gives 3. Likewise "10" < "9"
// compares characters and holds, but 10 < "9" compares numbers and does not.
TEST_F(LanguageRun, ExpressionsAndTheirConversions)
{
    // Dates count in days: 22 December plus 10 runs over the year's end to 1 January, and 1 March
    // 2024 minus 1 is the leap day. The remainder takes the sign of the dividend, so -7 % 3 is -1.
    // НЕ binds looser than the comparison: НЕ 1 = 2 negates 1 = 2 and gives 1, where (НЕ 1) = 2
    // would give 0.
    const ExpressionCase cases[] = {
        {u"1 + 2 * 3", u"7"},
        {u"(1 + 2) * 3", u"9"},
        {u"-2 - -3", u"1"},
        {u"0.1 + 0.2", u"0.3"},
        {u"10 / 4", u"2.5"},
        {u"1 / 3", u"0.3333333333333333333333333333"},
        {u"7 % 3", u"1"},
        {u"-7 % 3", u"-1"},
        {u"\"а\" + 1 + 2", u"а12"},
        {u"1 + \"2\"", u"3"},
        {u"\"12abc\" * 2", u"24"},
        {u"'22.12.2026' + 10", u"01.01.2027"},
        {u"'01.03.2024' - 1", u"29.02.2024"},
        {u"'01.03.2024' - '01.02.2024'", u"29"},
        {u"1 = 1", u"1"},
        {u"1 <> 1", u"0"},
        {u"\"10\" < \"9\"", u"1"},
        {u"10 < \"9\"", u"0"},
        {u"'01.01.2026' > '31.12.2025'", u"1"},
        {u"'00.00.00' < '01.01.0001'", u"1"},
        {u"НЕ 0", u"1"},
        {u"1 И 0 ИЛИ 1", u"1"},
        {u"НЕ 1 = 2", u"1"},
        {u"?(1 > 2, \"да\", \"нет\")", u"нет"},
        {u"\"он сказал \"\"да\"\"\"", u"он сказал \"да\""},
        {u"'22.12.26'", u"22.12.2026"},
        {u"'00.00.00'", u"  .  .    "},
        {u"99999999999999999999999999999 * 1", u"99999999999999999999999999999"},
    };
    expectValues(cases);
}

// Whole numbers are computed in 64 bits while they fit; a step beyond goes
// on in the exact decimal, and its result is the decimal's.
TEST_F(LanguageRun, WholeNumbersBeyondSixtyFourBitsStayExact)
{
    // The rows sit on the edge of the 64-bit range. 3037000500 is the smallest whole number whose
    // square no longer fits, passing 9223372036854775807 by 145474193. The lowest 64-bit value has
    // no positive counterpart there, so negating it must also move to the decimal. The comparisons
    // put a 64-bit number against a decimal one, in both orders.
    const ExpressionCase cases[] = {
        {u"9223372036854775807 + 1", u"9223372036854775808"},
        {u"-9223372036854775807 - 2", u"-9223372036854775809"},
        {u"9223372036854775807 * 2", u"18446744073709551614"},
        {u"3037000500 * 3037000500", u"9223372037000250000"},
        {u"-(-9223372036854775807 - 1)", u"9223372036854775808"},
        {u"9223372036854775808 - 1 = 9223372036854775807", u"1"},
        {u"9223372036854775807 < 9223372036854775808", u"1"},
        {u"9223372036854775808 > 9223372036854775807", u"1"},
        {u"1.5 * 2 = 3", u"1"},
        {u"9223372036854775807 % 10", u"7"},
        {u"9223372036854775807 / 2", u"4611686018427387903.5"},
    };
    expectValues(cases);
    // Stored variables and loop counters cross the edge as well. A counter that wrapped to a
    // negative number after 9223372036854775807 would stay below the upper bound, and the loop
    // would not end after its third turn.
    EXPECT_EQ(run(u"а = 9223372036854775807; а = а + 1; Сообщить(а);\n"
                  "Для н = 9223372036854775806 По 9223372036854775808 Цикл Сообщить(н); КонецЦикла;"_qs),
              u"9223372036854775808\n9223372036854775806\n9223372036854775807\n9223372036854775808"_qs);
    // The decimal has a ceiling too: the same row of nines comes back exactly when multiplied by
    // 1, but adding 1 has to raise an error instead of giving a rounded number.
    EXPECT_EQ(runError(u"а = 99999999999999999999999999999; а = а + 1;"_qs),
              u"Строка 1: Переполнение числа\nа = 99999999999999999999999999999; а = а + 1;"_qs);
}

// Each operand that must be skipped divides by zero, so evaluating it would throw out of eval and
// fail the test. The choice ?( ) has to skip as well: the recursive Факториал and Глубина in later
// tests stop only because the branch not chosen is left alone.
TEST_F(LanguageRun, LogicalOperatorsShortCircuit)
{
    EXPECT_EQ(eval(u"0 И (1 / 0)"_qs), u"0"_qs);
    EXPECT_EQ(eval(u"1 ИЛИ (1 / 0)"_qs), u"1"_qs);
    EXPECT_EQ(eval(u"?(1, 2, 1 / 0)"_qs), u"2"_qs);
}

TEST_F(LanguageRun, StatementsAndLoops)
{
    EXPECT_EQ(run(u"Для н = 1 По 3 Цикл Сообщить(н); КонецЦикла;"_qs), u"1\n2\n3"_qs);
    // No turn is run when the start lies beyond the end, yet the counter has already been assigned
    // and keeps 3.
    EXPECT_EQ(run(u"Для н = 3 По 1 Цикл Сообщить(н); КонецЦикла; Сообщить(н);"_qs), u"3"_qs);
    // Продолжить skips 2, 4 and 6 before the second test is reached, and 7 is odd and above 6, so
    // Прервать ends the loop with 1, 3 and 5 reported.
    EXPECT_EQ(run(u"к = 0; Пока к < 10 Цикл к = к + 1; Если к % 2 = 0 Тогда Продолжить; КонецЕсли;\n"
                  "Если к > 6 Тогда Прервать; КонецЕсли; Сообщить(к); КонецЦикла;"_qs), u"1\n3\n5"_qs);
    // Прервать leaves the inner loop only, so а still reaches 2. The leading "" turns the sum into
    // text: 1 and 1 show as 11, not 2.
    EXPECT_EQ(run(u"Для а = 1 По 2 Цикл Для б = 1 По 3 Цикл Если б = 2 Тогда Прервать; КонецЕсли;\n"
                  "Сообщить(\"\" + а + б); КонецЦикла; КонецЦикла;"_qs), u"11\n21"_qs);
    // The step is added to whatever the body left in the counter: 1 becomes 2 and is reported, the
    // step gives 3, which becomes 4, and the next step gives 5, past the end.
    EXPECT_EQ(run(u"Для н = 1 По 3 Цикл н = н + 1; Сообщить(н); КонецЦикла;"_qs), u"2\n4"_qs)
        << "the body may move the counter";
    // Only the first branch that holds is run, and the semicolon may be left out before ИначеЕсли,
    // Иначе and КонецЕсли.
    EXPECT_EQ(run(u"к = 5; Если к < 3 Тогда Сообщить(\"мало\") ИначеЕсли к < 10 Тогда Сообщить(\"средне\")\n"
                  "Иначе Сообщить(\"много\") КонецЕсли"_qs), u"средне"_qs);
    EXPECT_EQ(run(u"IF 1 THEN Сообщить(\"en\"); ELSE Сообщить(\"ru\"); ENDIF;"_qs), u"en"_qs);
}

// A text grows in place when it is added to the variable it came from; no
// other variable that shares the text may see the change, and the left
// operand is taken before the right one runs.
TEST_F(LanguageRun, AppendingToATextLeavesItsCopiesAlone)
{
    EXPECT_EQ(run(u"а = \"ab\"; б = а; б = б + \"c\"; Сообщить(а); Сообщить(б);"_qs), u"ab\nabc"_qs);
    // The target is а but the left operand is б, so growing the left text in place would change б,
    // which has to stay ab.
    EXPECT_EQ(run(u"а = \"ab\"; б = а; а = б + \"c\"; Сообщить(а); Сообщить(б);"_qs), u"abc\nab"_qs);
    // The variable is both operands here, so the text being grown is also the one being read; the
    // length must double each time, from x to xx to xxxx.
    EXPECT_EQ(run(u"с = \"x\"; с = с + с; с = с + с; Сообщить(с);"_qs), u"xxxx"_qs);
    EXPECT_EQ(run(u"с = \"\"; Для н = 1 По 3 Цикл с = с + н; КонецЦикла; Сообщить(с);"_qs), u"123"_qs);
    // Ф replaces the module variable с while the sum is being computed. The left operand was read
    // before the call, so the result is старое! and the assignment overwrites новое.
    EXPECT_EQ(run(u"Перем с;\nФункция Ф() с = \"новое\"; Возврат \"!\"; КонецФункции\n"
                  "с = \"старое\"; с = с + Ф(); Сообщить(с);"_qs), u"старое!"_qs);
    // The right side ends in an error that the empty handler swallows. Had the text been moved out
    // of с to be grown, с would now be empty.
    EXPECT_EQ(run(u"с = \"a\"; Попытка с = с + СоздатьОбъект(\"СписокЗначений\"); Исключение КонецПопытки;\n"
                  "Сообщить(с);"_qs), u"a"_qs) << "a failed append keeps the text";
    // Growing in place applies to texts only: с holds a number, so + adds and gives 3.
    EXPECT_EQ(run(u"с = 1; с = с + \"2\"; Сообщить(с);"_qs), u"3"_qs);
    EXPECT_EQ(run(u"а = \"x\"; б = а + 1 + \"|\" + а + '01.02.2026'; Сообщить(а); Сообщить(б);"_qs),
              u"x\nx1|x01.02.2026"_qs);
    // Adding "" yields the same characters as а, but the result must not be а's own text:
    // appending to it would turn а into xx and the message into xxxx.
    EXPECT_EQ(run(u"а = \"x\"; б = (а + \"\") + а; Сообщить(а + б);"_qs), u"xxx"_qs);
}

TEST_F(LanguageRun, EnglishKeywordsRunAsTheRussianOnes)
{
    // Дважды() with its default gives Итог = 2. The loop adds 2 for н = 1, skips 2, adds 6 for н =
    // 3 and breaks at 4, leaving 10. The division by zero then fails before its assignment, so
    // Итог is still 10 when reported.
    const QString russian =
        u"Перем Итог Экспорт;\n"
        "Функция Дважды(Знач х = 1) Экспорт Возврат х * 2; КонецФункции\n"
        "Процедура Пуск() Далее\n"
        "Процедура Пуск()\n"
        "  Для н = 1 По 4 Цикл\n"
        "    Если н = 2 И НЕ 0 ИЛИ 0 Тогда Продолжить; ИначеЕсли н > 3 Тогда Прервать; Иначе Итог = Итог + Дважды(н); КонецЕсли;\n"
        "  КонецЦикла;\n"
        "  Пока Итог < 10 Цикл Итог = Итог + 1; КонецЦикла;\n"
        "  Попытка Итог = Итог / 0; Исключение Сообщить(ОписаниеОшибки()); КонецПопытки;\n"
        "  Возврат;\n"
        "КонецПроцедуры\n"
        "Итог = Дважды(); Пуск(); Сообщить(Итог);"_qs;
    // Differs from the text above in its keywords alone; the names, including the built-in
    // Сообщить and ОписаниеОшибки, stay Russian. A different result therefore points to a keyword.
    const QString english =
        u"Var Итог Export;\n"
        "Function Дважды(Val х = 1) Export Return х * 2; EndFunction\n"
        "Procedure Пуск() Forward\n"
        "Procedure Пуск()\n"
        "  For н = 1 To 4 Do\n"
        "    If н = 2 AND NOT 0 OR 0 Then Continue; ElsIf н > 3 Then Break; Else Итог = Итог + Дважды(н); EndIf;\n"
        "  EndDo;\n"
        "  While Итог < 10 Do Итог = Итог + 1; EndDo;\n"
        "  Try Итог = Итог / 0; Except Сообщить(ОписаниеОшибки()); EndTry;\n"
        "  Return;\n"
        "EndProcedure\n"
        "Итог = Дважды(); Пуск(); Сообщить(Итог);"_qs;
    EXPECT_EQ(run(russian), u"Деление на ноль\n10"_qs);
    EXPECT_EQ(run(english), u"Деление на ноль\n10"_qs);
}

TEST_F(LanguageRun, RoutinesPassParametersByReferenceUnlessVal)
{
    // х goes by reference and becomes 6, while у is marked Знач and stays 3. The expression х + 0
    // is passed as a temporary, so the second call doubles that and leaves х at 6. An argument
    // left out at the end or between commas takes its default: Сумма(1, , "?") adds 1 and 10 and
    // gives 11?.
    const QString program =
        u"Процедура Удвоить(Число1, Знач Число2)\n"
        "  Число1 = Число1 * 2; Число2 = Число2 * 2;\n"
        "КонецПроцедуры\n"
        "Функция Сумма(а, б = 10, в = \"!\")\n"
        "  Возврат \"\" + (а + б) + в;\n"
        "КонецФункции\n"
        "Функция Факториал(н)\n"
        "  Возврат ?(н <= 1, 1, н * Факториал(н - 1));\n"
        "КонецФункции\n"
        "х = 3; у = 3;\n"
        "Удвоить(х, у); Сообщить(\"\" + х + \" \" + у);\n"
        "Удвоить(х + 0, у); Сообщить(х);\n"
        "Сообщить(Сумма(1)); Сообщить(Сумма(1, 2)); Сообщить(Сумма(1, , \"?\"));\n"
        "Сообщить(Факториал(20));\n"_qs;
    EXPECT_EQ(run(program), u"6 3\n6\n11!\n3!\n11?\n2432902008176640000"_qs);
}

TEST_F(LanguageRun, ModuleVariablesAndLocals)
{
    // Счетчик is declared with Перем, so Шаг changes the module's variable and two calls give 2.
    // Местная is not declared: the assignment in Шаг makes a variable of the routine, and the
    // module's own keeps 1.
    const QString program =
        u"Перем Счетчик;\n"
        "Процедура Шаг()\n"
        "  Счетчик = Счетчик + 1;\n"
        "  Местная = 100;\n"
        "КонецПроцедуры\n"
        "Процедура Вызвать() Далее\n"
        "Счетчик = 0; Местная = 1;\n"
        "Шаг(); Шаг(); Вызвать();\n"
        "Сообщить(\"\" + Счетчик + \" \" + Местная);\n"
        ""_qs;
    EXPECT_EQ(runError(program), u"Строка 8: Процедура или функция не найдена (Вызвать)\nШаг(); Шаг(); Вызвать();"_qs)
        << "a forward declaration needs its definition";
    // Only the call ends in "();", so the replacement leaves the forward declaration in place:
    // without a call it does no harm.
    EXPECT_EQ(run(QString(program).replace(u"Вызвать();"_qs, QString())), u"2 1"_qs);
}

TEST_F(LanguageRun, TryCatchesRunTimeErrorsWithTheirDescription)
{
    EXPECT_EQ(run(u"Попытка\n а = 1 / 0;\n Сообщить(\"не здесь\");\nИсключение\n Сообщить(ОписаниеОшибки());\nКонецПопытки;\n"
                  "Сообщить(\"дальше\");"_qs),
              u"Деление на ноль\nдальше"_qs);
    // Ф calls itself down to н = 0, where asking a number for a member fails; the error passes
    // through all four calls to the handler around the outermost.
    EXPECT_EQ(run(u"Функция Ф(н) Если н = 0 Тогда Возврат н.Поле; КонецЕсли; Возврат Ф(н - 1); КонецФункции\n"
                  "Попытка Ф(3); Исключение Сообщить(ОписаниеОшибки()); КонецПопытки;"_qs),
              u"Значение не является объектом (Поле)"_qs)
        << "an error deep in calls reaches the nearest handler";
    // Прервать has to leave Попытка and the loop together. Were it handled like an error, the
    // empty handler would swallow it and the numbers from 2 on would be reported too.
    EXPECT_EQ(run(u"Для н = 1 По 5 Цикл Попытка Если н = 2 Тогда Прервать; КонецЕсли; Исключение КонецПопытки; "
                  "Сообщить(н); КонецЦикла;"_qs), u"1"_qs);
}

TEST_F(LanguageRun, RunTimeErrorsNameTheLine)
{
    const ExpressionCase cases[] = {
        {u"а = 1;\nб = а / (а - 1);", u"Строка 2: Деление на ноль\nб = а / (а - 1);"},
        {u"а = 1;\n  Сообщить(Неизвестная);", u"Строка 2: Переменная не определена (Неизвестная)\nСообщить(Неизвестная);"},
        {u"а = 5 % 0;", u"Строка 1: Деление на ноль\nа = 5 % 0;"},
        {u"а = '01.01.2026' * 2;", u"Строка 1: Несоответствие типов: ожидается число\nа = '01.01.2026' * 2;"},
        {u"а = '01.01.2026' < 5;", u"Строка 1: Несоответствие типов: ожидается дата\nа = '01.01.2026' < 5;"},
        {u"а = 1;\nа.Записать();", u"Строка 2: Значение не является объектом (Записать)\nа.Записать();"},
        {u"а = 99999999999999999999999999999 + 1;", u"Строка 1: Переполнение числа\nа = 99999999999999999999999999999 + 1;"},
        {u"а = Дата(\"32.01.2026\");", u"Строка 1: Неверное значение даты (32.01.2026)\nа = Дата(\"32.01.2026\");"},
        {u"а = '00.00.00' + 1;", u"Строка 1: Операция с пустой датой\nа = '00.00.00' + 1;"},
        {u"а = СоздатьОбъект(\"Справочник.Нет\");", u"Строка 1: Неизвестный тип объекта (Справочник.Нет)\nа = СоздатьОбъект(\"Справочник.Нет\");"},
        // Inside loops: the statement of the body, or the loop's own line.
        {u"Для н = 1 По 2 Цикл\n  а = 1 / (н - 2);\nКонецЦикла;", u"Строка 2: Деление на ноль\nа = 1 / (н - 2);"},
        {u"Для н = 1 По 2 Цикл а = 1;\n  б = 1 / (н - 2); КонецЦикла;", u"Строка 2: Деление на ноль\nб = 1 / (н - 2); КонецЦикла;"},
        {u"Для н = 1 По 1 / 0 Цикл\n  а = 1;\nКонецЦикла;", u"Строка 1: Деление на ноль\nДля н = 1 По 1 / 0 Цикл"},
        {u"Для н = 1 По 2 Цикл\n  Если н = 2 Тогда\n    а = 1 / 0;\n  КонецЕсли;\nКонецЦикла;", u"Строка 3: Деление на ноль\nа = 1 / 0;"},
        {u"Для н = 1 По 3 Цикл\n  н = '01.01.2026';\nКонецЦикла;", u"Строка 1: Несоответствие типов: ожидается число\nДля н = 1 По 3 Цикл"},
        {u"к = 0; Пока 1 / (2 - к) Цикл\n  к = к + 1;\nКонецЦикла;", u"Строка 1: Деление на ноль\nк = 0; Пока 1 / (2 - к) Цикл"},
    };
    for (const ExpressionCase &c : cases)
        EXPECT_EQ(runError(QString::fromUtf16(c.expression)), QString::fromUtf16(c.result));
}

TEST_F(LanguageRun, DeepRecursionEndsWithAnError)
{
    const QString program = u"Функция Вниз(н)\n  Возврат Вниз(н + 1);\nКонецФункции\nВниз(1);"_qs;
    EXPECT_EQ(runError(program), u"Строка 2: Слишком глубокая рекурсия (более 1000 вложенных вызовов)\nВозврат Вниз(н + 1);"_qs);
    EXPECT_EQ(run(u"Функция Глубина(н) Возврат ?(н = 0, 0, 1 + Глубина(н - 1)); КонецФункции\nСообщить(Глубина(500));"_qs),
              u"500"_qs) << "the limit leaves room for deep but finite recursion, also under AddressSanitizer";
}

// An operator or member chain is a tree as deep as the chain is long: it is
// evaluated, or ends in the recursion error, and freed without recursion.
TEST_F(LanguageRun, LongChainsDoNotExhaustTheStack)
{
    // Either outcome passes: an empty text means the sum was computed, and the only error allowed
    // is the one about recursion. The sum groups from the left, so its tree is as deep as the
    // number of terms.
    for (const int terms : {20000, 300000}) {
        QString sum = u"1"_qs;
        for (int i = 0; i < terms; ++i)
            sum += u"+1"_qs;
        const QString result = errorOf([&] { eval(sum); });
        EXPECT_TRUE(result.isEmpty() || result.startsWith(u"Строка 1: Слишком глубокая рекурсия"_qs)) << terms;
    }
    // Only the prefix is compared, because the chain may fail on its unknown first name or on its
    // depth.
    const QString members = u"а = Пусто"_qs + QString(u".б"_qs).repeated(300000) + u";"_qs;
    EXPECT_TRUE(errorOf([&] { run(members); }).startsWith(u"Строка 1: "_qs));
}

// The line is the one on which the budget runs out. The name labels a failure in the output, as
// the programs span several lines.
struct LimitCase {
    const char *name;
    const char16_t *program;
    int errorLine;
};

// With a budget of steps every run ends, also inside Попытка, and the next
// run has the whole budget again.
TEST_F(LanguageRun, StepLimitEndsEveryRun)
{
    interpreter.setStepLimit(1000);
    // A handler must not swallow this error: in caught_inside the outer loop would simply start
    // the inner one again. In retried_recursion П calls itself once more from its handler, so
    // catching the depth error at each level would double the work per level, and only the budget
    // can end it in reasonable time.
    const LimitCase cases[] = {
        {"empty_loop", u"Пока 1 Цикл\nКонецЦикла;", 1},
        {"long_for", u"а = 0;\nДля н = 1 По 1000000 Цикл а = а + 1; КонецЦикла;", 2},
        {"caught_inside", u"Пока 1 Цикл\n Попытка Пока 1 Цикл КонецЦикла; Исключение КонецПопытки;\nКонецЦикла;", 2},
        {"retried_recursion",
         u"Процедура П()\n Попытка П(); Исключение П(); КонецПопытки;\nКонецПроцедуры\nП();", 2},
    };
    for (const LimitCase &c : cases) {
        const QString text = QString::fromUtf16(c.program);
        // Compares the beginning only, since the source line follows the description. The second
        // runError is in the streamed part, which gtest evaluates only on failure.
        EXPECT_TRUE(runError(text).startsWith(QStringLiteral("Строка %1: Превышено допустимое число шагов выполнения (1000)")
                                                  .arg(c.errorLine)))
            << c.name << ": " << runError(text).toStdString();
    }
    // The runs above used up their budgets, so this passes only with a new one. It also bounds the
    // price of an empty turn: at two steps each, 900 turns would need 1800. The counter ends at
    // 901, the first value past the end.
    EXPECT_EQ(run(u"Для н = 1 По 900 Цикл КонецЦикла; Сообщить(н);"_qs), u"901"_qs);
}

TEST_F(LanguageRun, BatchReportsErrorsInTheMessageWindow)
{
    EXPECT_TRUE(interpreter.executeBatch(u"Сообщить(\"раз\");"_qs));
    EXPECT_TRUE(interpreter.executeBatch(QString()));
    EXPECT_FALSE(interpreter.executeBatch(u"Сообщить(\"два\");\r\nа = 1 / 0;\r\n"_qs));
    EXPECT_EQ(host.messages, QStringList({u"раз"_qs, u"два"_qs}));
    EXPECT_EQ(host.errors, QStringList({u"Строка 2: Деление на ноль\nа = 1 / 0;"_qs}));
    // A text that does not compile is reported the same way as an error at run time: false is
    // returned and nothing is thrown.
    EXPECT_FALSE(interpreter.executeBatch(u"Если"_qs));
    EXPECT_EQ(host.errors.last(), u"Строка 1: Ожидается выражение; встречено: конец текста\nЕсли"_qs);
}

TEST_F(LanguageRun, GlobalModuleServesExpressionsAndBatches)
{
    // The statements after the functions run during the load, so Приветствие and Счет have their
    // values before the first call from outside.
    interpreter.loadGlobalModule(
        u"Перем Приветствие Экспорт;\n"
        "Перем Счет;\n"
        "Функция Привет(Имя) Экспорт\n"
        "  Счет = Счет + 1;\n"
        "  Возврат Приветствие + \", \" + Имя + \" #\" + Счет;\n"
        "КонецФункции\n"
        "Функция Сломать() Экспорт\n"
        "  Возврат 1 / 0;\n"
        "КонецФункции\n"
        "Приветствие = \"Здравствуй\"; Счет = 0;\n"_qs);
    EXPECT_EQ(eval(u"Привет(\"мир\")"_qs), u"Здравствуй, мир #1"_qs);
    // The name is found regardless of case, and the assignment reaches the module's exported
    // variable instead of making a local one, since the function then greets with the new word.
    EXPECT_EQ(run(u"Приветствие = \"Привет\"; Сообщить(привет(\"всем\"));"_qs), u"Привет, всем #2"_qs)
        << "exported variables and module state persist between calls";
    EXPECT_EQ(errorOf([&] { eval(u"Сломать()"_qs); }), u"Глобальный модуль, строка 8: Деление на ноль\nВозврат 1 / 0;"_qs);

    EXPECT_THROW(interpreter.loadGlobalModule(u"Функция Привет( КонецФункции"_qs), ScriptError);
    // The count goes on to 3 and the changed greeting is kept, so the failed load neither cleared
    // the variables nor ran the old module's statements again.
    EXPECT_EQ(eval(u"Привет(\"снова\")"_qs), u"Привет, снова #3"_qs) << "a module that fails to compile replaces nothing";
}

TEST_F(LanguageRun, HostGlobalsAreLookedUpWhenUsed)
{
    EXPECT_EQ(errorOf([&] { eval(u"Метаданные"_qs); }), u"Строка 1: Переменная не определена (Метаданные)\nМетаданные"_qs);
    // Added after the interpreter was built and after a lookup of the same name had failed, so a
    // miss must not be remembered. The key is in upper case while the expression writes the name
    // in lower case.
    host.globals.insert(u"МЕТАДАННЫЕ"_qs, Value(u"из хоста"_qs));
    EXPECT_EQ(eval(u"метаданные"_qs), u"из хоста"_qs);
    EXPECT_EQ(run(u"Метаданные = 5; Сообщить(Метаданные);"_qs), u"5"_qs) << "an assigned name is a local variable";
}

} // namespace
} // namespace host::language
