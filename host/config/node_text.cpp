// Lexer, parser and writer of the block text.
//
//   text     := item*
//   item     := WORD "=" value [";"]
//             | WORD [STRING] "{" item* "}" [";"]
//   value    := STRING | WORD
//   WORD     := letters, digits and "_" "." "," ":" "+" "-"
//   STRING   := '"' chars '"', a doubled quote standing for one; may span lines
#include "host/config/node_text.h"

#include "host/config/identifier.h"

#include <QHash>
#include <array>
#include <iterator>

namespace host::config {
namespace {

enum class TokenKind { Word, String, Open, Close, Equals, Semicolon, End };

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    int line = 0;
};

bool isWordChar(QChar ch)
{
    return isLetterOrNumber(ch) || ch == u'_' || ch == u'.' || ch == u',' || ch == u':' || ch == u'+' || ch == u'-';
}

// One string for each distinct text of the description's words and
// strings: a description repeats its keys, tags and most values many
// times, and the blocks read from it share one copy of each. The texts are
// looked up by views into the description, which outlives the table.
class Texts {
public:
    QString take(QStringView text)
    {
        if (text.isEmpty())
            return {};
        auto it = m_texts.constFind(text);
        if (it == m_texts.constEnd())
            it = m_texts.insert(text, text.toString());
        return *it;
    }

private:
    QHash<QStringView, QString> m_texts;
};

class Lexer {
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    Token next()
    {
        skipBlanksAndComments();
        Token token;
        token.line = m_line;
        if (m_pos >= m_text.size())
            return token;
        const QChar ch = m_text[m_pos];
        switch (ch.unicode()) {
        case u'{': ++m_pos; token.kind = TokenKind::Open; token.text = QStringLiteral("{"); return token;
        case u'}': ++m_pos; token.kind = TokenKind::Close; token.text = QStringLiteral("}"); return token;
        case u'=': ++m_pos; token.kind = TokenKind::Equals; token.text = QStringLiteral("="); return token;
        case u';': ++m_pos; token.kind = TokenKind::Semicolon; token.text = QStringLiteral(";"); return token;
        case u'"': return readString(token);
        default: break;
        }
        if (!isWordChar(ch))
            throw FormatError(m_line, QStringLiteral("недопустимый знак \"%1\"").arg(ch));
        token.kind = TokenKind::Word;
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isWordChar(m_text[m_pos]))
            ++m_pos;
        token.text = m_texts.take(QStringView(m_text).mid(start, m_pos - start));
        return token;
    }

private:
    void skipBlanksAndComments()
    {
        while (m_pos < m_text.size()) {
            const QChar ch = m_text[m_pos];
            if (ch == u'\n') {
                ++m_line;
                ++m_pos;
            } else if (ch.unicode() <= 32) {
                ++m_pos;
            } else if (ch == u'#') {
                while (m_pos < m_text.size() && m_text[m_pos] != u'\n')
                    ++m_pos;
            } else {
                return;
            }
        }
    }

    Token readString(Token token)
    {
        token.kind = TokenKind::String;
        ++m_pos;
        // The text between doubled quotes is taken a run at a time.
        qsizetype run = m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                throw FormatError(token.line, QStringLiteral("строка в кавычках не закрыта"));
            const QChar ch = m_text[m_pos];
            if (ch == u'"') {
                const QStringView piece = QStringView(m_text).mid(run, m_pos - run);
                ++m_pos;
                if (m_pos < m_text.size() && m_text[m_pos] == u'"') {
                    token.text += piece;
                    token.text += u'"';
                    run = ++m_pos;
                    continue;
                }
                // A string without doubled quotes is a piece of the text.
                if (token.text.isEmpty())
                    token.text = m_texts.take(piece);
                else
                    token.text += piece;
                return token;
            }
            if (ch == u'\n')
                ++m_line;
            ++m_pos;
        }
    }

    const QString &m_text;
    Texts m_texts;
    qsizetype m_pos = 0;
    int m_line = 1;
};

class Parser {
public:
    explicit Parser(const QString &text) : m_lexer(text) { advance(); }

    QList<TextNode> parseDocument()
    {
        TextNode root;
        parseItems(root, 0);
        if (m_token.kind != TokenKind::End)
            fail(QStringLiteral("лишняя \"}\""));
        if (!root.properties.isEmpty())
            throw FormatError(root.properties.front().line,
                              QStringLiteral("свойство \"%1\" вне блока").arg(root.properties.front().key));
        return root.children;
    }

private:
    void advance() { m_token = m_lexer.next(); }

    [[noreturn]] void fail(const QString &expected) const
    {
        const QString near = m_token.kind == TokenKind::End ? QStringLiteral("конца текста")
                                                            : QStringLiteral("\"%1\"").arg(m_token.text);
        throw FormatError(m_token.line, QStringLiteral("%1 около %2").arg(expected, near));
    }

    void parseItems(TextNode &parent, int depth)
    {
        // A block's items gather in lists of its depth, which keep their
        // room from block to block; the block gets lists of its own size.
        QList<TextProperty> &properties = m_properties[depth];
        QList<TextNode> &children = m_children[depth];
        while (m_token.kind == TokenKind::Word) {
            const Token head = m_token;
            advance();
            if (m_token.kind == TokenKind::Equals) {
                advance();
                if (m_token.kind != TokenKind::String && m_token.kind != TokenKind::Word)
                    fail(QStringLiteral("ожидалось значение свойства \"%1\"").arg(head.text));
                properties.append({head.text, m_token.text, head.line});
                advance();
            } else {
                children.append(parseBlock(head, depth + 1));
            }
            if (m_token.kind == TokenKind::Semicolon)
                advance();
        }
        parent.properties = takeAll(properties);
        parent.children = takeAll(children);
    }

    template <class T>
    static QList<T> takeAll(QList<T> &items)
    {
        QList<T> taken(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        items.clear();
        return taken;
    }

    TextNode parseBlock(const Token &head, int depth)
    {
        if (depth > kMaxNodeDepth)
            throw FormatError(head.line, QStringLiteral("блоки вложены глубже %1").arg(kMaxNodeDepth));
        TextNode node;
        node.tag = head.text;
        node.line = head.line;
        if (m_token.kind == TokenKind::String) {
            node.name = m_token.text;
            advance();
        }
        if (m_token.kind != TokenKind::Open)
            fail(QStringLiteral("ожидалось \"=\" или \"{\" после \"%1\"").arg(head.text));
        advance();
        parseItems(node, depth);
        if (m_token.kind != TokenKind::Close)
            fail(QStringLiteral("ожидалась \"}\" (закрывает \"%1\" из строки %2)").arg(head.text).arg(head.line));
        advance();
        return node;
    }

    Lexer m_lexer;
    Token m_token;
    std::array<QList<TextProperty>, kMaxNodeDepth + 1> m_properties;
    std::array<QList<TextNode>, kMaxNodeDepth + 1> m_children;
};

QString quoted(const QString &text)
{
    QString result = text;
    result.replace(u'"', QStringLiteral("\"\""));
    return u'"' + result + u'"';
}

void writeNode(const TextNode &node, int depth, QString &out)
{
    const QString indent(depth * 4, u' ');
    out += indent + node.tag;
    if (!node.name.isEmpty())
        out += u' ' + quoted(node.name);
    out += QStringLiteral(" {\n");
    for (const TextProperty &p : node.properties)
        out += indent + QStringLiteral("    ") + p.key + QStringLiteral(" = ") + quoted(p.value) + u'\n';
    for (const TextNode &child : node.children)
        writeNode(child, depth + 1, out);
    out += indent + QStringLiteral("}\n");
}

} // namespace

FormatError::FormatError(int line, const QString &message)
    : std::runtime_error(QStringLiteral("строка %1: %2").arg(line).arg(message).toStdString()),
      m_line(line), m_message(QStringLiteral("строка %1: %2").arg(line).arg(message))
{
}

QList<TextNode> parseNodeText(const QString &text)
{
    return Parser(text).parseDocument();
}

QString writeNodeText(const QList<TextNode> &nodes)
{
    QString out;
    for (const TextNode &node : nodes)
        writeNode(node, 0, out);
    return out;
}

} // namespace host::config
