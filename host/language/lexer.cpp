// The lexer: literals, identifiers, keywords in both spellings, punctuation,
// and comments from "//" to the end of the line.
#include "host/language/lexer.h"

#include "host/language/script_error.h"
#include "host/language/text_rules.h"

#include <QHash>
#include <QStringList>

namespace host::language {

using platform::decimal::Decimal;

namespace {

// Ties a token kind to its two spellings. They are kept in readable mixed case: keywordTable()
// folds them for matching, while describeKind() shows the Russian one as written here.
struct KeywordSpelling {
    TokenKind kind;
    const char16_t *russian;
    const char16_t *english;
};

// ORDER KEYWORDS
constexpr KeywordSpelling kKeywords[] = {
    {TokenKind::KwVar, u"Перем", u"Var"},
    {TokenKind::KwExport, u"Экспорт", u"Export"},
    {TokenKind::KwProcedure, u"Процедура", u"Procedure"},
    {TokenKind::KwEndProcedure, u"КонецПроцедуры", u"EndProcedure"},
    {TokenKind::KwFunction, u"Функция", u"Function"},
    {TokenKind::KwEndFunction, u"КонецФункции", u"EndFunction"},
    {TokenKind::KwVal, u"Знач", u"Val"},
    {TokenKind::KwForward, u"Далее", u"Forward"},
    {TokenKind::KwIf, u"Если", u"If"},
    {TokenKind::KwThen, u"Тогда", u"Then"},
    {TokenKind::KwElsIf, u"ИначеЕсли", u"ElsIf"},
    {TokenKind::KwElse, u"Иначе", u"Else"},
    {TokenKind::KwEndIf, u"КонецЕсли", u"EndIf"},
    {TokenKind::KwWhile, u"Пока", u"While"},
    {TokenKind::KwDo, u"Цикл", u"Do"},
    {TokenKind::KwEndDo, u"КонецЦикла", u"EndDo"},
    {TokenKind::KwFor, u"Для", u"For"},
    {TokenKind::KwTo, u"По", u"To"},
    {TokenKind::KwReturn, u"Возврат", u"Return"},
    {TokenKind::KwBreak, u"Прервать", u"Break"},
    {TokenKind::KwContinue, u"Продолжить", u"Continue"},
    {TokenKind::KwTry, u"Попытка", u"Try"},
    {TokenKind::KwExcept, u"Исключение", u"Except"},
    {TokenKind::KwEndTry, u"КонецПопытки", u"EndTry"},
    {TokenKind::KwAnd, u"И", u"AND"},
    {TokenKind::KwOr, u"ИЛИ", u"OR"},
    {TokenKind::KwNot, u"НЕ", u"NOT"},
};
// The 27 kinds from KwVar to KwNot need 27 rows. Only the counts are compared, so a new keyword
// belongs between those two enumerators together with its row.
static_assert(std::size(kKeywords) == int(TokenKind::KwNot) - int(TokenKind::KwVar) + 1,
              "every keyword token needs its spellings");

// Built on the first call and reused afterwards. Both spellings are folded and lead to the same
// kind, so one text may mix the languages, as in "Если А Then ... EndIf".
const QHash<QString, TokenKind> &keywordTable()
{
    static const QHash<QString, TokenKind> table = [] {
        QHash<QString, TokenKind> t;
        for (const KeywordSpelling &k : kKeywords) {
            t.insert(foldName(QString::fromUtf16(k.russian)), k.kind);
            t.insert(foldName(QString::fromUtf16(k.english)), k.kind);
        }
        return t;
    }();
    return table;
}

bool isIdentifierStart(QChar ch)
{
    // QChar counts letters of other scripts too, so Cyrillic names pass. A digit cannot begin a
    // name, which keeps names apart from numbers in readToken().
    return ch.isLetter() || ch == u'_';
}

bool isIdentifierPart(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

// Accepts ASCII digits only; QChar::isDigit() would also let in the digits of other scripts.
bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// A cursor that goes over one text once. m_pos and m_line move together in advance(), so code that
// consumes a character must go through it, or later tokens get wrong lines. The text is held by
// reference and must outlive the object.
class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    // The list ends with one EndOfText token, even for an empty text. The parser depends on this
    // end mark to stop without checking bounds at each step.
    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        for (;;) {
            skipBlanksAndComments();
            Token token;
            // Taken after the blanks and before the token is read, so a string that spans lines
            // carries the line of its opening quote.
            token.line = m_line;
            if (m_pos >= m_text.size()) {
                tokens.push_back(token);
                return tokens;
            }
            readToken(token);
            tokens.push_back(std::move(token));
        }
    }

private:
    [[noreturn]] void lexError(const QString &description, int line) const
    {
        // The text is split only when an error is raised. Lines are numbered from 1, hence the
        // index line - 1.
        const QStringList lines = m_text.split(u'\n');
        throw ScriptError(description, line, line <= lines.size() ? lines[line - 1] : QString());
    }

    QChar peek(qsizetype ahead = 0) const
    {
        const qsizetype at = m_pos + ahead;
        // Past the end this gives a null QChar, which is no digit and no quote, so the digit loops
        // and the two-character checks need no bounds test of their own.
        return at < m_text.size() ? m_text[at] : QChar();
    }

    void advance()
    {
        if (m_text[m_pos] == u'\n')
            ++m_line;
        ++m_pos;
    }

    void skipBlanksAndComments()
    {
        while (m_pos < m_text.size()) {
            if (isBlank(peek())) {
                advance();
            } else if (peek() == u'/' && peek(1) == u'/') {
                // Stops in front of the line break, so that the outer loop passes it to advance()
                // and the line is counted.
                while (m_pos < m_text.size() && peek() != u'\n')
                    advance();
            } else {
                return;
            }
        }
    }

    // The first character alone picks the reader. Each reader consumes at least one character or
    // raises an error; otherwise run() would never end.
    void readToken(Token &token)
    {
        const QChar ch = peek();
        if (isIdentifierStart(ch))
            return readWord(token);
        if (isDigit(ch))
            return readNumber(token);
        if (ch == u'"')
            return readString(token);
        if (ch == u'\'')
            return readDate(token);
        readPunctuation(token);
    }

    void readWord(Token &token)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isIdentifierPart(peek()))
            advance();
        token.text = m_text.mid(start, m_pos - start);
        token.folded = foldName(token.text);
        // The whole word has to match: "Если" gives KwIf, while "ЕслиБы" is an identifier.
        token.kind = keywordTable().value(token.folded, TokenKind::Identifier);
    }

    void readNumber(Token &token)
    {
        const qsizetype start = m_pos;
        while (isDigit(peek()))
            advance();
        // The dot belongs to the number only if a digit follows: "12.5" is one token, while "12."
        // gives the number 12 and then a Dot.
        if (peek() == u'.' && isDigit(peek(1))) {
            advance();
            while (isDigit(peek()))
                advance();
        }
        token.kind = TokenKind::Number;
        token.text = m_text.mid(start, m_pos - start);
        const std::optional<Decimal> value = Decimal::parse(token.text);
        if (!value)
            lexError(QStringLiteral("Слишком большое число (%1)").arg(token.text), token.line);
        token.number = *value;
    }

    // A doubled quote inside stands for one; the literal may span lines.
    void readString(Token &token)
    {
        advance();
        QString value;
        for (;;) {
            if (m_pos >= m_text.size())
                lexError(QStringLiteral("Не закрыта строковая константа"), token.line);
            const QChar ch = peek();
            advance();
            if (ch == u'"') {
                // For "a""b" the first inner quote is followed by another, so the second is
                // skipped and one quote is added, giving a"b. A quote followed by anything else
                // closes the literal.
                if (peek() != u'"')
                    break;
                advance();
            }
            value += ch;
        }
        token.kind = TokenKind::String;
        token.text = value;
    }

    void readDate(Token &token)
    {
        advance();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && peek() != u'\'' && peek() != u'\n')
            advance();
        // The loop also stops at a line break or the end of the text. Either means an unclosed
        // date, since a date, unlike a string, must end on its own line.
        if (peek() != u'\'')
            lexError(QStringLiteral("Не закрыта константа даты"), token.line);
        const QString body = m_text.mid(start, m_pos - start);
        advance();
        const std::optional<QDate> date = parseDate(body);
        if (!date)
            lexError(QStringLiteral("Неверная константа даты ('%1')").arg(body), token.line);
        token.kind = TokenKind::Date;
        token.text = body;
        token.date = *date;
    }

    void readPunctuation(Token &token)
    {
        const QChar ch = peek();
        token.text = QString(ch);
        // Consumed before the switch, so peek() in the '<' and '>' cases sees the second
        // character. The two must touch: "< =" gives Less and then Equal.
        advance();
        switch (ch.unicode()) {
        case u'(': token.kind = TokenKind::LeftParen; return;
        case u')': token.kind = TokenKind::RightParen; return;
        case u',': token.kind = TokenKind::Comma; return;
        case u';': token.kind = TokenKind::Semicolon; return;
        case u'.': token.kind = TokenKind::Dot; return;
        case u'?': token.kind = TokenKind::Question; return;
        case u'+': token.kind = TokenKind::Plus; return;
        case u'-': token.kind = TokenKind::Minus; return;
        case u'*': token.kind = TokenKind::Star; return;
        case u'/': token.kind = TokenKind::Slash; return;
        case u'%': token.kind = TokenKind::Percent; return;
        case u'=': token.kind = TokenKind::Equal; return;
        case u'<':
            if (peek() == u'>') { advance(); token.kind = TokenKind::NotEqual; token.text = QStringLiteral("<>"); return; }
            if (peek() == u'=') { advance(); token.kind = TokenKind::LessEqual; token.text = QStringLiteral("<="); return; }
            token.kind = TokenKind::Less;
            return;
        case u'>':
            if (peek() == u'=') { advance(); token.kind = TokenKind::GreaterEqual; token.text = QStringLiteral(">="); return; }
            token.kind = TokenKind::Greater;
            return;
        default:
            lexError(QStringLiteral("Недопустимый символ '%1'").arg(ch), token.line);
        }
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace

QString foldName(const QString &name)
{
    // Keywords, variables and routines are all compared in this form, so a lookup key that skips
    // this step would miss its entry.
    return name.toUpper();
}

QString describeKind(TokenKind kind)
{
    switch (kind) {
    case TokenKind::EndOfText: return QStringLiteral("конец текста");
    case TokenKind::Identifier: return QStringLiteral("имя");
    case TokenKind::Number: return QStringLiteral("число");
    case TokenKind::String: return QStringLiteral("строка");
    case TokenKind::Date: return QStringLiteral("дата");
    case TokenKind::LeftParen: return QStringLiteral("'('");
    case TokenKind::RightParen: return QStringLiteral("')'");
    case TokenKind::Comma: return QStringLiteral("','");
    case TokenKind::Semicolon: return QStringLiteral("';'");
    case TokenKind::Dot: return QStringLiteral("'.'");
    case TokenKind::Question: return QStringLiteral("'?'");
    case TokenKind::Plus: return QStringLiteral("'+'");
    case TokenKind::Minus: return QStringLiteral("'-'");
    case TokenKind::Star: return QStringLiteral("'*'");
    case TokenKind::Slash: return QStringLiteral("'/'");
    case TokenKind::Percent: return QStringLiteral("'%'");
    case TokenKind::Equal: return QStringLiteral("'='");
    case TokenKind::NotEqual: return QStringLiteral("'<>'");
    case TokenKind::Less: return QStringLiteral("'<'");
    case TokenKind::Greater: return QStringLiteral("'>'");
    case TokenKind::LessEqual: return QStringLiteral("'<='");
    case TokenKind::GreaterEqual: return QStringLiteral("'>='");
    default:
        break;
    }
    // Keywords are named in Russian here even if the text uses the English spellings;
    // describeToken() shows the spelling found in the text.
    for (const KeywordSpelling &k : kKeywords)
        if (k.kind == kind)
            return u'\'' + QString::fromUtf16(k.russian) + u'\'';
    return QStringLiteral("?");
}

QString describeToken(const Token &token)
{
    switch (token.kind) {
    case TokenKind::Identifier:
    case TokenKind::Number:
        return u'\'' + token.text + u'\'';
    case TokenKind::String:
        // Cut to 20 characters to keep the message short when the literal is long.
        return QStringLiteral("строка \"%1\"").arg(token.text.left(20));
    case TokenKind::Date:
        return QStringLiteral("дата '%1'").arg(token.text);
    default:
        // Works because the keywords come last in TokenKind; a kind added after them would be
        // treated as a keyword here.
        if (token.kind >= TokenKind::KwVar)
            return u'\'' + token.text + u'\'';
        return describeKind(token.kind);
    }
}

std::vector<Token> tokenize(const QString &text)
{
    return Lexer(text).run();
}

} // namespace host::language
