// Collecting the levels and trimmed texts of the nodes.
#include "structure_reader/structure_outline.h"

#include "common/text/text.h"

namespace structure_reader {

StructureOutline StructureOutline::fromTree(const StructureTree &tree)
{
    StructureOutline outline;
    outline.m_level.reserve(std::size_t(tree.size()));
    outline.m_start.reserve(std::size_t(tree.size()) + 1);
    for (int i = 0; i < tree.size(); ++i)
        outline.append(tree.node(i).level, tree.node(i).text);
    return outline;
}

void StructureOutline::append(int level, const QString &text)
{
    static const QString blankAndTab = QStringLiteral(" \t");
    m_texts += common::TrimChars(blankAndTab, text);
    m_start.push_back(m_texts.size());
    m_level.push_back(level);
}

} // namespace structure_reader
