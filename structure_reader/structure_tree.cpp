// Reading structure text lines into a tree by their indentation, and writing
// the tree back as indented lines.
#include "structure_reader/structure_tree.h"

#include "common/error.h"

namespace structure_reader {
namespace {

int leadingIndent(const QString &line)
{
    int n = 0;
    while (n < line.size() && isIndentCharacter(line[n].unicode()))
        ++n;
    return n;
}

} // namespace

void throwInvalidLevel(int indent, const QString &text)
{
    throw common::Error(QStringLiteral("Invalid level (%1) for item \"%2\"").arg(indent).arg(text));
}

StructureLine structureLine(const QString &line, int previousLevel)
{
    const int indent = leadingIndent(line);
    QString text = line.mid(indent);
    return {structureLevel(indent, previousLevel, [&] { return text; }), text};
}

StructureTree StructureTree::fromLines(const QStringList &lines)
{
    StructureTree tree;
    tree.m_nodes.reserve(std::size_t(lines.size()));
    for (const QString &line : lines) {
        const StructureLine node = structureLine(line, tree.isEmpty() ? -1 : tree.m_nodes.back().level);
        tree.append(node.level, node.text);
    }
    return tree;
}

void StructureTree::append(int level, const QString &text)
{
    const int index = size();
    int parent = -1;
    if (level > 0) {
        // The nearest earlier node one level up; invariant (2) guarantees it
        // is on the path from the previous node to the root.
        parent = index - 1;
        while (m_nodes[std::size_t(parent)].level >= level)
            parent = m_parent[std::size_t(parent)];
    }
    m_nodes.push_back({level, text});
    m_parent.push_back(parent);
    m_children.emplace_back();
    std::vector<int> &siblings = parent < 0 ? m_topLevel : m_children[std::size_t(parent)];
    m_row.push_back(int(siblings.size()));
    siblings.push_back(index);
}

const std::vector<int> &StructureTree::childrenOf(int index) const
{
    return index < 0 ? m_topLevel : m_children[std::size_t(index)];
}

QStringList StructureTree::toLines() const
{
    QStringList lines;
    lines.reserve(size());
    for (const StructureNode &node : m_nodes)
        lines.append(QString(node.level, u'\t') + node.text);
    return lines;
}

} // namespace structure_reader
