// Collecting the levels and trimmed texts of the nodes.
#include "structure_reader/structure_outline.h"

#include "common/text/text.h"
#include "platform/codepage/codepage.h"

#include <algorithm>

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

namespace {

constexpr QStringView kBlankAndTab = u" \t";

} // namespace

void StructureOutline::append(int level, QStringView text)
{
    m_texts += common::TrimCharsView(kBlankAndTab, text);
    m_start.push_back(m_texts.size());
    m_level.push_back(level);
}

void StructureOutline::appendCp1251(int level, QByteArrayView text)
{
    const qsizetype start = m_texts.size();
    platform::codepage::appendFromCp1251(m_texts, text);
    const QStringView trimmed = common::TrimCharsView(kBlankAndTab, QStringView(m_texts).mid(start));
    const qsizetype offset = trimmed.data() - (m_texts.constData() + start);
    if (offset > 0)
        std::copy(m_texts.cbegin() + start + offset, m_texts.cbegin() + start + offset + trimmed.size(),
                  m_texts.begin() + start);
    m_texts.truncate(start + trimmed.size());
    m_start.push_back(m_texts.size());
    m_level.push_back(level);
}

} // namespace structure_reader
