// The block text that configuration descriptions and example seed data are
// written in: nested blocks `Tag "Name" { ... }` holding `Key = "value"`
// properties, "#" comments, strings with "" for a double quote.
#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace host::config {

struct TextProperty {
    QString key;
    QString value;
    int line = 0;
};

struct TextNode {
    QString tag;
    QString name;        // empty when the block has no name
    int line = 0;
    QList<TextProperty> properties;
    QList<TextNode> children;
};

} // namespace host::config

// Both are moved in memory as their bytes when a list grows.
Q_DECLARE_TYPEINFO(host::config::TextProperty, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(host::config::TextNode, Q_RELOCATABLE_TYPE);

namespace host::config {

// A description that cannot be read: the message names the line and the
// piece of text near the fault.
class FormatError : public std::runtime_error {
public:
    FormatError(int line, const QString &message);
    int line() const { return m_line; }
    const QString &message() const { return m_message; }

private:
    int m_line;
    QString m_message;
};

// Blocks nest at most this deep; deeper text is refused, not recursed into.
constexpr int kMaxNodeDepth = 16;

// Reads a whole text into its top-level blocks. Throws FormatError.
QList<TextNode> parseNodeText(const QString &text);

// Writes blocks back; parseNodeText(writeNodeText(x)) gives x again
// (line numbers aside).
QString writeNodeText(const QList<TextNode> &nodes);

} // namespace host::config
