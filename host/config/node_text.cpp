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

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace host::config {
namespace {

// Turns block text into a tree of TextNode and back. The parser holds one token of lookahead,
// pulled from a lexer that walks the caller's text by pointer and counts lines; words and plain
// strings pass through a table that shares equal texts. Item lists and blocks are read by mutual
// recursion, bounded by kMaxNodeDepth, and syntax errors leave as FormatError with a line. The
// writer walks the tree the same way, quoting names and values.
enum class TokenKind { Word, String, Open, Close, Equals, Semicolon, End };

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    // The line where the token starts; for a string over several lines, that of its opening quote.
    int line = 0;
};

bool isWordChar(QChar ch)
{
    // The signs and punctuation let an unquoted value such as -1.5 or 12:30 be one word.
    return isLetterOrNumber(ch) || ch == u'_' || ch == u'.' || ch == u',' || ch == u':' || ch == u'+' || ch == u'-';
}

// One string for each distinct text of the description's words and
// strings: a description repeats its keys, tags and most values many
// times, and the blocks read from it share one copy of each. An open
// addressing table, at most half full, of the texts with their hashes.
class Texts {
public:
    QString take(QStringView text)
    {
        // A null text marks a free slot, so an empty text must not enter the table.
        if (text.isEmpty())
            return {};
        // Growing before the search keeps free slots in the table, without which the probe for a
        // new text would not end. With 1024 slots and 512 texts, 2 * 513 exceeds 1024 and the
        // table doubles first.
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        const std::size_t hash = hashOf(text);
        // The mask stands in for a modulo only because the size is a power of two: 1024, then
        // doubled.
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.text.isNull()) {
                slot = {hash, text.toString()};
                ++m_count;
                return slot.text;
            }
            // The hash rejects most other texts cheaply; the sizes must match before std::equal,
            // which reads as many characters from the slot as the text has.
            if (slot.hash == hash && slot.text.size() == text.size()
                && std::equal(text.begin(), text.end(), slot.text.constBegin()))
                return slot.text;
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        QString text;
    };

    static std::size_t hashOf(QStringView text)
    {
        std::size_t h = 14695981039346656037ull;
        for (const QChar c : text)
            h = (h ^ c.unicode()) * 1099511628211ull;
        // The mask keeps only low bits, so the high ones are folded into them.
        return h ^ (h >> 29);
    }

    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * m_slots.size()));
        // After the swap old holds the filled slots and m_slots the larger empty table.
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (Slot &slot : old) {
            if (slot.text.isNull())
                continue;
            std::size_t i = slot.hash & mask;
            // The texts are already distinct, so the first free slot will do without comparing.
            // Positions are found anew because the wider mask uses one more bit of the stored
            // hash.
            while (!m_slots[i].text.isNull())
                i = (i + 1) & mask;
            m_slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

class Lexer {
public:
    explicit Lexer(const QString &text) : m_p(text.constData()), m_end(m_p + text.size()) {}

    Token next()
    {
        skipBlanksAndComments();
        Token token;
        token.line = m_line;
        // At the end the token keeps its default kind, End, and further calls return the same.
        if (m_p == m_end)
            return token;
        const QChar ch = *m_p;
        switch (ch.unicode()) {
        case u'{': ++m_p; token.kind = TokenKind::Open; token.text = QStringLiteral("{"); return token;
        case u'}': ++m_p; token.kind = TokenKind::Close; token.text = QStringLiteral("}"); return token;
        case u'=': ++m_p; token.kind = TokenKind::Equals; token.text = QStringLiteral("="); return token;
        case u';': ++m_p; token.kind = TokenKind::Semicolon; token.text = QStringLiteral(";"); return token;
        case u'"': return readString(token);
        default: break;
        }
        if (!isWordChar(ch))
            throw FormatError(m_line, QStringLiteral("недопустимый знак \"%1\"").arg(ch));
        token.kind = TokenKind::Word;
        const QChar *start = m_p;
        while (m_p != m_end && isWordChar(*m_p))
            ++m_p;
        token.text = m_texts.take(QStringView(start, m_p));
        return token;
    }

private:
    void skipBlanksAndComments()
    {
        while (m_p != m_end) {
            const char16_t ch = m_p->unicode();
            if (ch == u'\n') {
                ++m_line;
                ++m_p;
            } else if (ch <= 32) {
                // Tabs, carriage returns and other control characters count as blanks, so CRLF
                // line ends need no case of their own.
                ++m_p;
            } else if (ch == u'#') {
                // Stops at the newline without taking it, so that the branch above counts the
                // line.
                while (m_p != m_end && *m_p != u'\n')
                    ++m_p;
            } else {
                return;
            }
        }
    }

    Token readString(Token token)
    {
        token.kind = TokenKind::String;
        ++m_p;
        // The text between doubled quotes is taken a run at a time.
        const QChar *run = m_p;
        for (;;) {
            // The run goes to the next quote; the lines it ends are counted.
            const QChar *quote = std::find(m_p, m_end, QChar(u'"'));
            m_line += int(std::count(m_p, quote, QChar(u'\n')));
            m_p = quote;
            if (m_p == m_end)
                throw FormatError(token.line, QStringLiteral("строка в кавычках не закрыта"));
            const QStringView piece(run, m_p);
            ++m_p;
            // Two quotes in a row stand for one. For "a""b" the run a and a quote are appended,
            // the run restarts at b, and the closing quote adds b, giving a"b.
            if (m_p != m_end && *m_p == u'"') {
                token.text += piece;
                token.text += u'"';
                run = ++m_p;
                continue;
            }
            // A string without doubled quotes is a piece of the text.
            if (token.text.isEmpty())
                token.text = m_texts.take(piece);
            else
                token.text += piece;
            return token;
        }
    }

    // The text read, which outlives the lexer.
    const QChar *m_p;
    const QChar *m_end;
    Texts m_texts;
    int m_line = 1;
};

class Parser {
public:
    // Reads the first token at once: from here on m_token is the next token not yet consumed. A
    // bad first character therefore throws from the constructor.
    explicit Parser(const QString &text) : m_lexer(text) { advance(); }

    QList<TextNode> parseDocument()
    {
        TextNode root;
        parseItems(root, 0);
        if (m_token.kind != TokenKind::End)
            fail(QStringLiteral("лишняя \"}\""));
        // The root only gathers the top-level blocks and has no place for properties, so the first
        // one found is reported by its own line.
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

    // Reads items up to the first token that is not a word and leaves that token for the caller,
    // which checks that it is the end or the closing brace it needs.
    void parseItems(TextNode &parent, int depth)
    {
        // A block's items gather in lists of its depth, which keep their
        // room from block to block; the block gets lists of its own size.
        QList<TextProperty> &properties = m_properties[depth];
        QList<TextNode> &children = m_children[depth];
        // Texts are moved on from the tokens, each read afresh after.
        while (m_token.kind == TokenKind::Word) {
            // Whether the word is a key or a block's tag shows only in the token after it, so it
            // is set aside first.
            Token head = std::move(m_token);
            advance();
            if (m_token.kind == TokenKind::Equals) {
                advance();
                if (m_token.kind != TokenKind::String && m_token.kind != TokenKind::Word)
                    fail(QStringLiteral("ожидалось значение свойства \"%1\"").arg(head.text));
                properties.append({std::move(head.text), std::move(m_token.text), head.line});
                advance();
            } else {
                children.append(parseBlock(std::move(head), depth + 1));
            }
            if (m_token.kind == TokenKind::Semicolon)
                advance();
        }
        // Empties the lists of this depth, so that the next block at the same depth starts without
        // its sibling's items. Nested blocks have used the lists of deeper levels meanwhile.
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

    TextNode parseBlock(Token &&head, int depth)
    {
        // Must come before parseItems, which indexes the lists by depth. The root takes index 0
        // and top-level blocks 1, so kMaxNodeDepth is the last index of arrays with kMaxNodeDepth
        // + 1 entries.
        if (depth > kMaxNodeDepth)
            throw FormatError(head.line, QStringLiteral("блоки вложены глубже %1").arg(kMaxNodeDepth));
        TextNode node;
        node.tag = std::move(head.text);
        node.line = head.line;
        if (m_token.kind == TokenKind::String) {
            node.name = std::move(m_token.text);
            advance();
        }
        if (m_token.kind != TokenKind::Open)
            fail(QStringLiteral("ожидалось \"=\" или \"{\" после \"%1\"").arg(node.tag));
        advance();
        parseItems(node, depth);
        // The error carries the line of the unexpected token, while its message names the line
        // where the block began.
        if (m_token.kind != TokenKind::Close)
            fail(QStringLiteral("ожидалась \"}\" (закрывает \"%1\" из строки %2)").arg(node.tag).arg(node.line));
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
    // Doubling is the only escape the lexer knows; line breaks stay as they are, since strings may
    // span lines.
    result.replace(u'"', QStringLiteral("\"\""));
    return u'"' + result + u'"';
}

void writeNode(const TextNode &node, int depth, QString &out)
{
    const QString indent(depth * 4, u' ');
    out += indent + node.tag;
    // An empty name is left out; reading gives an empty name for both forms.
    if (!node.name.isEmpty())
        out += u' ' + quoted(node.name);
    out += QStringLiteral(" {\n");
    // Properties come before child blocks whatever their order in the source, because the node
    // keeps them in separate lists. At depth 1 the tag is indented by 4 spaces and its properties
    // by 8.
    for (const TextProperty &p : node.properties)
        out += indent + QStringLiteral("    ") + p.key + QStringLiteral(" = ") + quoted(p.value) + u'\n';
    for (const TextNode &child : node.children)
        writeNode(child, depth + 1, out);
    out += indent + QStringLiteral("}\n");
}

} // namespace

// The message is kept twice: as UTF-8 for what() and as a QString, both starting with the line
// number.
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
    // Comments, semicolons and the original spacing are not in the tree, so text that is read and
    // written again loses them.
    QString out;
    for (const TextNode &node : nodes)
        writeNode(node, 0, out);
    return out;
}

} // namespace host::config
