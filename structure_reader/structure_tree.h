// A structure text held as a tree: the nodes in file order (pre-order) with
// their depth, plus the parent and child links derived from the depths.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace structure_reader {

struct StructureNode {
    int level = 0;     // depth in the tree, 0 for a top-level node
    QString text;
};

// Invariants, kept by fromLines and relied on by every reader of the tree:
// (1) the first node is at level 0;
// (2) each further node is at most one level deeper than the node before it;
// (3) the parent of a node at level L > 0 is the nearest earlier node at L - 1.
// One line of a structure text as a node, by the rules of
// StructureTree::fromLines: its level is the number of TAB or blank
// characters in front of it (0 for the first line, which `previousLevel` < 0
// marks) and its text is the rest, unchanged. Raises common::Error "Invalid
// level (N) for item "TEXT"" when the line is more than one level deeper than
// `previousLevel`.
struct StructureLine {
    int level;
    QString text;
};
StructureLine structureLine(const QString &line, int previousLevel);

// The characters that indent a line, each one level.
constexpr bool isIndentCharacter(char16_t c)
{
    return c == u'\t' || c == u' ';
}

// The level of a line indented by `indent` such characters, by the rules of
// structureLine, for readers that hold the line in another form; `text()`
// gives the line's text after its indent for the error.
[[noreturn]] void throwInvalidLevel(int indent, const QString &text);
template <typename Text>
int structureLevel(int indent, int previousLevel, Text text)
{
    if (previousLevel < 0)
        return 0;
    if (indent > previousLevel + 1)
        throwInvalidLevel(indent, text());
    return indent;
}

class StructureTree {
public:
    // Builds the tree from text lines. A line's level is the number of TAB or
    // blank characters in front of it and its text is the rest, unchanged.
    // The first line is a top-level node whatever its level; a line more than
    // one level deeper than the node before it raises common::Error
    // "Invalid level (N) for item "TEXT"".
    static StructureTree fromLines(const QStringList &lines);

    // Every node as TABs to its level followed by its text.
    QStringList toLines() const;

    bool isEmpty() const { return m_nodes.empty(); }
    int size() const { return int(m_nodes.size()); }
    const StructureNode &node(int index) const { return m_nodes[std::size_t(index)]; }

    // -1 for a top-level node.
    int parentOf(int index) const { return m_parent[std::size_t(index)]; }
    // Position of the node among its parent's children (or the top-level nodes).
    int rowOf(int index) const { return m_row[std::size_t(index)]; }
    // Children of a node in order; -1 gives the top-level nodes.
    const std::vector<int> &childrenOf(int index) const;

private:
    void append(int level, const QString &text);

    std::vector<StructureNode> m_nodes;
    std::vector<int> m_parent;
    std::vector<int> m_row;
    std::vector<std::vector<int>> m_children;
    std::vector<int> m_topLevel;
};

} // namespace structure_reader
