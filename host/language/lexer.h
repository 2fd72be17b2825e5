// The lexer of the host's language: turns a program text into tokens.
// Keywords and identifiers are matched without regard to letter case; every
// keyword has a Russian and an English spelling.
#pragma once

#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace host::language {

// ORDER KEYWORDS: keep in step with the spelling table in lexer.cpp.
enum class TokenKind {
    EndOfText,
    Identifier,
    Number,
    String,
    Date,
    // punctuation
    LeftParen, RightParen, Comma, Semicolon, Dot, Question,
    Plus, Minus, Star, Slash, Percent,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    // keywords
    KwVar, KwExport, KwProcedure, KwEndProcedure, KwFunction, KwEndFunction,
    KwVal, KwForward, KwIf, KwThen, KwElsIf, KwElse, KwEndIf, KwWhile, KwDo,
    KwEndDo, KwFor, KwTo, KwReturn, KwBreak, KwContinue, KwTry, KwExcept,
    KwEndTry, KwAnd, KwOr, KwNot,
};

struct Token {
    TokenKind kind = TokenKind::EndOfText;
    int line = 1;
    QString text;            // as written (a string literal: its value)
    QString folded;          // identifiers: upper-cased, for lookups
    platform::decimal::Decimal number;
    QDate date;              // invalid for the empty date
};

// How a token is shown in a message: the keyword or symbol itself, or a
// description for literals and the end of the text.
QString describeToken(const Token &token);
// The spelling of a token kind in messages ("')'", "'КонецЕсли'").
QString describeKind(TokenKind kind);

// Upper-cases a name the way identifiers are compared.
QString foldName(const QString &name);

// Splits the whole text; a malformed literal or a stray character raises
// ScriptError with its line.
std::vector<Token> tokenize(const QString &text);

} // namespace host::language
