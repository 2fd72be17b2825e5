// The parser: the errors it reports before anything runs, with their exact
// texts, and the way it resolves names.
#include "host/language/parser.h"
#include "host/language/script_error.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace host::language {
namespace {

using testing::errorOf;

// Parses a text as a module without a name and without a global module, so messages begin with
// "Строка". The result is empty when the text compiles. Nothing is run, so an error found here
// comes from the lexer or the parser.
QString compileError(const QString &text)
{
    return errorOf([&] { parseModule(text, QString(), nullptr); });
}

// The name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
struct ErrorCase {
    const char *name;
    const char16_t *program;
    const char16_t *error;
};

// Has no state of its own; it only lets each row of the table run as a separate test.
class LanguageParserErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LanguageParserErrors, AreReportedWithLineAndText)
{
    // The whole message is compared, so a change to its wording, line number or quoted source line
    // shows up here.
    EXPECT_EQ(compileError(QString::fromUtf16(GetParam().program)), QString::fromUtf16(GetParam().error));
}

const ErrorCase kErrorCases[] = {
    {"missing_semicolon", u"а = 1\nб = 2;", u"Строка 2: Ожидается ';'; встречено: 'б'\nб = 2;"},
    {"unclosed_if", u"Если 1 Тогда\n  а = 1;\n", u"Строка 3: Ожидается 'КонецЕсли' (для 'Если' в строке 1); встречено: конец текста"},
    {"unclosed_loop", u"Пока 1 Цикл\nКонецЕсли;", u"Строка 2: Ожидается 'КонецЦикла' (для 'Пока' в строке 1); встречено: 'КонецЕсли'\nКонецЕсли;"},
    {"wrong_routine_end", u"Функция Ф()\n Возврат 1;\nКонецПроцедуры", u"Строка 3: Ожидается 'КонецФункции' (для 'Функция' в строке 1); встречено: 'КонецПроцедуры'\nКонецПроцедуры"},
    {"unclosed_paren", u"а = (1 + 2;", u"Строка 1: Ожидается ')'; встречено: ';'\nа = (1 + 2;"},
    {"missing_then", u"Если а Сообщить(1); КонецЕсли;", u"Строка 1: Ожидается 'Тогда'; встречено: 'Сообщить'\nЕсли а Сообщить(1); КонецЕсли;"},
    {"missing_operand", u"а = 1 + ;", u"Строка 1: Ожидается выражение; встречено: ';'\nа = 1 + ;"},
    {"expression_as_statement", u"а + 1;", u"Строка 1: Ожидается оператор; встречено: '+'\nа + 1;"},
    {"assign_to_call", u"Ф() = 1;", u"Строка 1: Ожидается переменная или свойство объекта слева от '='\nФ() = 1;"},
    {"break_outside_loop", u"Прервать;", u"Строка 1: Оператор Прервать вне цикла\nПрервать;"},
    {"continue_outside_loop", u"Если 1 Тогда Продолжить; КонецЕсли;", u"Строка 1: Оператор Продолжить вне цикла\nЕсли 1 Тогда Продолжить; КонецЕсли;"},
    {"unknown_procedure", u"а = 1;\nНеизвестная(а);", u"Строка 2: Процедура или функция не найдена (Неизвестная)\nНеизвестная(а);"},
    {"too_many_arguments", u"Процедура П(а)\nКонецПроцедуры\nП(1, 2);", u"Строка 3: Слишком много фактических параметров (П)\nП(1, 2);"},
    {"too_few_arguments", u"Процедура П(а, б)\nКонецПроцедуры\nП(1);", u"Строка 3: Недостаточно фактических параметров (П)\nП(1);"},
    {"omitted_required", u"Процедура П(а, б)\nКонецПроцедуры\nП(, 2);", u"Строка 3: Недостаточно фактических параметров (П)\nП(, 2);"},
    {"builtin_too_many", u"а = СтрДлина(\"а\", 2);", u"Строка 1: Слишком много фактических параметров (СтрДлина)\nа = СтрДлина(\"а\", 2);"},
    {"builtin_too_few", u"а = Лев(\"а\");", u"Строка 1: Недостаточно фактических параметров (Лев)\nа = Лев(\"а\");"},
    {"procedure_in_expression", u"Процедура П()\nКонецПроцедуры\nа = П();", u"Строка 3: Процедура не возвращает значение (П)\nа = П();"},
    {"builtin_procedure_in_expression", u"а = Сообщить(1);", u"Строка 1: Процедура не возвращает значение (Сообщить)\nа = Сообщить(1);"},
    {"procedure_returns_value", u"Процедура П()\n Возврат 1;\nКонецПроцедуры", u"Строка 2: Процедура не может возвращать значение\nВозврат 1;"},
    {"function_returns_nothing", u"Функция Ф()\n Возврат;\nКонецФункции", u"Строка 2: Функция должна возвращать значение\nВозврат;"},
    {"duplicate_routine", u"Процедура П()\nКонецПроцедуры\nпроцедура п()\nКонецПроцедуры", u"Строка 3: Процедура или функция уже определена (п)\nпроцедура п()"},
    {"duplicate_variable", u"Перем а, А;", u"Строка 1: Переменная уже определена (А)\nПерем а, А;"},
    {"duplicate_parameter", u"Процедура П(а, а)\nКонецПроцедуры", u"Строка 1: Переменная уже определена (а)\nПроцедура П(а, а)"},
    {"default_not_constant", u"Процедура П(а = б)\nКонецПроцедуры", u"Строка 1: Ожидается константа; встречено: 'б'\nПроцедура П(а = б)"},
    {"routine_after_statements", u"а = 1;\nПроцедура П()\nКонецПроцедуры", u"Строка 2: Ожидается оператор; встречено: 'Процедура'\nПроцедура П()"},
};

// Without the naming function the tests would be numbered; with it a failure ends in a row's name,
// such as "/unclosed_if".
INSTANTIATE_TEST_SUITE_P(Cases, LanguageParserErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LanguageParser, DeepNestingEndsWithAnError)
{
    // The parentheses are balanced, so the depth is the only thing wrong. A recursive parser
    // without a limit could run out of stack on such a text instead of raising an error.
    const QString deep = u"а = "_qs + QString(500, u'(') + u"1"_qs + QString(500, u')') + u";"_qs;
    // Only the first line of the message is compared, since the second quotes the source line with
    // its thousand parentheses.
    EXPECT_EQ(compileError(deep).section(u'\n', 0, 0), u"Строка 1: Слишком глубокая вложенность (более 200 уровней)"_qs);

    // None of the blocks is closed, yet the expected error is the one about depth: the limit is
    // met before the parser reaches the end of the text and misses a "КонецЕсли".
    QString nestedIf;
    for (int i = 0; i < 300; ++i)
        nestedIf += u"Если 1 Тогда\n"_qs;
    // Each line opens one block, so the line number tells at which block the limit struck. Blocks
    // and parentheses give the same message.
    EXPECT_EQ(compileError(nestedIf).section(u'\n', 0, 0), u"Строка 200: Слишком глубокая вложенность (более 200 уровней)"_qs);
}

TEST(LanguageParser, ModuleNameIsPartOfTheMessage)
{
    // With a module name the message starts with that name and "строка" follows in lower case.
    EXPECT_EQ(errorOf([] { parseModule(u"а = ;"_qs, u"Глобальный модуль"_qs, nullptr); }),
              u"Глобальный модуль, строка 1: Ожидается выражение; встречено: ';'\nа = ;"_qs);
    // An unclosed string is found by the lexer, so this checks that its errors carry the module
    // name just like the parser's own.
    EXPECT_EQ(errorOf([] { parseModule(u"\"а"_qs, u"Глобальный модуль"_qs, nullptr); }),
              u"Глобальный модуль, строка 1: Не закрыта строковая константа\n\"а"_qs);
}

TEST(LanguageParser, ExpressionMayEndWithASemicolonOnly)
{
    EXPECT_NO_THROW(parseExpression(u"1 + 2;"_qs, nullptr));
    // The expression is complete after "1 + 2", so the error names the first token left over.
    EXPECT_EQ(errorOf([] { parseExpression(u"1 + 2 3"_qs, nullptr); }),
              u"Строка 1: Ожидается конец выражения; встречено: '3'\n1 + 2 3"_qs);
}

TEST(LanguageParser, NamesResolveToLocalsModuleVariablesAndHostNames)
{
    // The procedure uses each sort of name: a parameter, a module variable, a local that comes
    // into being by assignment, and a name declared nowhere.
    const std::unique_ptr<Module> m = parseModule(
        u"Перем Общая;\n"
        "Процедура П(Парам)\n"
        "  Новая = Парам + Общая + Метаданные;\n"
        "КонецПроцедуры"_qs, QString(), nullptr);
    const Routine &p = *m->routines[0];
    // The frame has slot 0 for Парам and slot 1 for Новая. The module variable and the undeclared
    // name take no slot.
    EXPECT_EQ(p.frameSize, 2) << "the parameter and the new local";
    const Stmt &assign = *p.body[0];
    EXPECT_EQ(assign.target->kind, ExprKind::Local);
    EXPECT_EQ(assign.target->slot, 1);
    const Expr &sum = *assign.value;                  // (Парам + Общая) + Метаданные
    // A name that is read but not declared is no error for the parser; it stays a host name. An
    // unknown name that is called is refused, as the unknown_procedure case shows.
    EXPECT_EQ(sum.second->kind, ExprKind::HostName);
    EXPECT_EQ(sum.first->first->kind, ExprKind::Local);
    EXPECT_EQ(sum.first->second->kind, ExprKind::ModuleVar);
}

TEST(LanguageParser, OnlyExportedGlobalRoutinesAndVariablesAreVisible)
{
    // One exported and one hidden name of each sort. The module is passed on as a raw pointer, so
    // it is kept in a variable that outlives the parses below.
    const std::unique_ptr<Module> global = parseModule(
        u"Перем Видна Экспорт, Скрыта;\n"
        "Функция Открытая() Экспорт Возврат 1; КонецФункции\n"
        "Функция Закрытая() Возврат 2; КонецФункции"_qs, u"Глобальный модуль"_qs, nullptr);
    EXPECT_NO_THROW(parseExpression(u"Открытая() + Видна"_qs, global.get()));
    // A routine without Экспорт gives the same message as one that does not exist.
    EXPECT_EQ(errorOf([&] { parseExpression(u"Закрытая()"_qs, global.get()); }),
              u"Строка 1: Процедура или функция не найдена (Закрытая)\nЗакрытая()"_qs);
    // Reading a hidden variable raises no error, because an unresolved name becomes a host name.
    // The test therefore has to look into the tree, where the expression is the value of the main
    // body's first statement.
    const std::unique_ptr<Module> e = parseExpression(u"Скрыта"_qs, global.get());
    EXPECT_EQ(e->main.body[0]->value->kind, ExprKind::HostName) << "a hidden variable is not resolved";
}

TEST(LanguageParser, KeywordsMayNameMembers)
{
    // After a dot, Цикл and Если are member names, both when read and when assigned to. Elsewhere
    // the same words open or structure statements.
    EXPECT_NO_THROW(parseModule(u"Спр.Выбрать(\"x\", \"\"); а = Спр.Цикл; Спр.Если = 1;"_qs, QString(), nullptr));
}

} // namespace
} // namespace host::language
