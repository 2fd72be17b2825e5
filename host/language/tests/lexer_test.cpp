// The lexer: keywords in both spellings and any letter case, literals, and
// the errors of malformed literals.
#include "host/language/lexer.h"
#include "host/language/script_error.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace host::language {
namespace {

using testing::errorOf;

// Reduces a text to the kinds of its tokens. The closing end-of-text token is kept, so one keyword
// gives two entries.
std::vector<TokenKind> kinds(const QString &text)
{
    std::vector<TokenKind> result;
    for (const Token &t : tokenize(text))
        result.push_back(t.kind);
    return result;
}

TEST(LanguageLexer, KeywordsInEitherSpellingAndAnyCase)
{
    // A row passes when both of its words give the same kind, so the parser needs no knowledge of
    // which spelling a script uses.
    const struct {
        const char16_t *russian;
        const char16_t *english;
        TokenKind kind;
    } keywords[] = {
        {u"Перем", u"Var", TokenKind::KwVar},
        {u"Экспорт", u"Export", TokenKind::KwExport},
        {u"Процедура", u"Procedure", TokenKind::KwProcedure},
        {u"КонецПроцедуры", u"EndProcedure", TokenKind::KwEndProcedure},
        {u"Функция", u"Function", TokenKind::KwFunction},
        {u"КонецФункции", u"EndFunction", TokenKind::KwEndFunction},
        {u"Знач", u"Val", TokenKind::KwVal},
        {u"Далее", u"Forward", TokenKind::KwForward},
        {u"Если", u"If", TokenKind::KwIf},
        {u"Тогда", u"Then", TokenKind::KwThen},
        {u"ИначеЕсли", u"ElsIf", TokenKind::KwElsIf},
        {u"Иначе", u"Else", TokenKind::KwElse},
        {u"КонецЕсли", u"EndIf", TokenKind::KwEndIf},
        {u"Пока", u"While", TokenKind::KwWhile},
        {u"Цикл", u"Do", TokenKind::KwDo},
        {u"КонецЦикла", u"EndDo", TokenKind::KwEndDo},
        {u"Для", u"For", TokenKind::KwFor},
        {u"По", u"To", TokenKind::KwTo},
        {u"Возврат", u"Return", TokenKind::KwReturn},
        {u"Прервать", u"Break", TokenKind::KwBreak},
        {u"Продолжить", u"Continue", TokenKind::KwContinue},
        {u"Попытка", u"Try", TokenKind::KwTry},
        {u"Исключение", u"Except", TokenKind::KwExcept},
        {u"КонецПопытки", u"EndTry", TokenKind::KwEndTry},
        {u"И", u"And", TokenKind::KwAnd},
        {u"ИЛИ", u"Or", TokenKind::KwOr},
        {u"НЕ", u"Not", TokenKind::KwNot},
    };
    for (const auto &k : keywords) {
        // Each row makes six checks: two spellings, each as listed, in upper case and in lower
        // case. "КонецЕсли" is also tried as "КОНЕЦЕСЛИ" and "конецесли".
        for (const char16_t *spelling : {k.russian, k.english}) {
            const QString word = QString::fromUtf16(spelling);
            // A failed check prints the word and the loop goes on, so one run shows all the words
            // that fail. The expected list has exactly two entries, so a word split into several
            // tokens fails too.
            for (const QString &written : {word, word.toUpper(), word.toLower()})
                EXPECT_EQ(kinds(written), std::vector<TokenKind>({k.kind, TokenKind::EndOfText})) << written.toStdString();
        }
    }
}

TEST(LanguageLexer, IdentifiersKeepTheirSpellingAndFoldForLookup)
{
    // The long name mixes Cyrillic, Latin, digits and underscores and must stay one token. The
    // second name shows that an underscore may come first.
    const std::vector<Token> tokens = tokenize(u"гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру _x"_qs);
    // Two identifiers and the end of text. The assertion stops the test here, because the lines
    // below index into the vector.
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].kind, TokenKind::Identifier);
    EXPECT_EQ(tokens[0].text, u"гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру"_qs);
    // Folding upper-cases Cyrillic and Latin letters alike and leaves digits and underscores as
    // they are, while the text above keeps its case. Two spellings that differ only in case
    // therefore share one folded form.
    EXPECT_EQ(tokens[0].folded, u"ГЛ9_ПЕРЕЧИСЛЕНИЕ_ПОЛУЧИТЬ_SYSID_ЗНАЧЕНИЯПОНОМЕРУ"_qs);
    EXPECT_EQ(tokens[1].text, u"_x"_qs);
}

TEST(LanguageLexer, StringsWithDoubledQuotesAndLineBreaks)
{
    // Without the C++ escapes the first literal ends in three quotes: two stand for one quote
    // character in the text and the third closes the literal. The second literal contains a real
    // line break.
    const std::vector<Token> tokens = tokenize(u"\"он сказал \"\"да\"\"\" \"две\nстроки\" x"_qs);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].text, u"он сказал \"да\""_qs);
    EXPECT_EQ(tokens[1].text, u"две\nстроки"_qs);
    EXPECT_EQ(tokens[2].line, 2) << "a line break inside a literal counts";
}

TEST(LanguageLexer, NumbersAndPunctuation)
{
    // The number is checked on its own here; the signs after it are compared as a list below.
    const std::vector<Token> tokens = tokenize(u"12.50 <> <= >= < > = ?(a.b)%"_qs);
    EXPECT_EQ(tokens[0].kind, TokenKind::Number);
    // The value is compared rather than the spelling, so 12.50 shows without its trailing zero.
    EXPECT_EQ(tokens[0].number.toString(), u"12.5"_qs);
    // The same signs without the number. "<>" has to come out as one NotEqual and not as Less and
    // Greater, while the blank between "<" and ">" keeps those two apart. The tail "?(a.b)%" has
    // no blanks, so each sign there must end its token by itself.
    const std::vector<TokenKind> rest(kinds(u"<> <= >= < > = ?(a.b)%"_qs));
    const std::vector<TokenKind> expected{TokenKind::NotEqual, TokenKind::LessEqual, TokenKind::GreaterEqual,
                                          TokenKind::Less, TokenKind::Greater, TokenKind::Equal,
                                          TokenKind::Question, TokenKind::LeftParen, TokenKind::Identifier,
                                          TokenKind::Dot, TokenKind::Identifier, TokenKind::RightParen,
                                          TokenKind::Percent, TokenKind::EndOfText};
    EXPECT_EQ(rest, expected);
}

TEST(LanguageLexer, DateLiterals)
{
    // A two-digit year gets 2000 added, so 99 means 2099 and not 1999. Zeros and blanks still give
    // a Date token, one that carries a null QDate, which equals the QDate() in the table.
    const struct {
        const char16_t *text;
        QDate date;
    } cases[] = {
        {u"'22.12.2026'", QDate(2026, 12, 22)},
        {u"'22.12.26'", QDate(2026, 12, 22)},
        {u"'01.03.99'", QDate(2099, 3, 1)},
        {u"'00.00.00'", QDate()},
        {u"'  .  .    '", QDate()},
    };
    for (const auto &c : cases) {
        const std::vector<Token> tokens = tokenize(QString::fromUtf16(c.text));
        // The date of a token of another kind would say nothing, so the test ends at the first
        // such case and prints its text.
        ASSERT_EQ(tokens[0].kind, TokenKind::Date) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(tokens[0].date, c.date) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(LanguageLexer, CommentsRunToTheEndOfTheLine)
{
    // The comment holds a keyword and a quote without a partner. If the lexer looked inside, it
    // would add tokens or report an unclosed string; only the two names and the end of text may
    // remain.
    const std::vector<Token> tokens = tokenize(u"а // Если \"не строка\n б"_qs);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].text, u"б"_qs);
    // The line break that ends the comment must still be counted.
    EXPECT_EQ(tokens[1].line, 2);
}

TEST(LanguageLexer, MalformedLiteralsNameTheLine)
{
    // A message gives the line number and the cause, then a line break and the source line at
    // fault. The first case proves that only that line is quoted: "а = 1;" above it is missing
    // from the message. 31.02.2026 has the right shape but is no calendar day, and the number of
    // thirty digits is refused rather than rounded.
    const struct {
        const char16_t *text;
        const char16_t *error;
    } cases[] = {
        {u"а = 1;\nб = \"без конца", u"Строка 2: Не закрыта строковая константа\nб = \"без конца"},
        {u"д = '31.02.2026';", u"Строка 1: Неверная константа даты ('31.02.2026')\nд = '31.02.2026';"},
        {u"д = '22.12", u"Строка 1: Не закрыта константа даты\nд = '22.12"},
        {u"а = 1 # 2;", u"Строка 1: Недопустимый символ '#'\nа = 1 # 2;"},
        {u"а = 123456789012345678901234567890;", u"Строка 1: Слишком большое число (123456789012345678901234567890)\nа = 123456789012345678901234567890;"},
    };
    // errorOf gives an empty text when nothing is raised, so a literal that is wrongly accepted
    // fails the comparison as well.
    for (const auto &c : cases)
        EXPECT_EQ(errorOf([&] { tokenize(QString::fromUtf16(c.text)); }), QString::fromUtf16(c.error));
}

} // namespace
} // namespace host::language
