// Collecting the levels and trimmed texts of the nodes.
#include "structure_reader/structure_outline.h"

#include "platform/codepage/codepage.h"

#include <algorithm>
#include <cstring>

namespace structure_reader {

// Packs the trimmed texts of the nodes end to end in one growing buffer, with their levels beside
// them. Both ways of appending write behind the used part through room, then endNode trims the new
// text and records where it ends. That end is also the start of the next node, so the start list
// holds one entry more than there are nodes.
StructureOutline StructureOutline::fromTree(const StructureTree &tree)
{
    StructureOutline outline;
    qsizetype characters = 0;
    for (int i = 0; i < tree.size(); ++i)
        characters += tree.node(i).text.size();
    outline.reserve(characters, tree.size());
    for (int i = 0; i < tree.size(); ++i)
        outline.append(tree.node(i).level, tree.node(i).text);
    return outline;
}

void StructureOutline::reserve(qsizetype characters, qsizetype nodes)
{
    room(characters);
    m_start.reserve(std::size_t(nodes) + 1);
    m_level.reserve(std::size_t(nodes));
}

char16_t *StructureOutline::room(qsizetype characters)
{
    // Growth at least doubles the buffer: with a capacity of 100 and 90 used, asking for 20 more
    // gives 200. The old buffer is freed, so views of earlier texts end here.
    if (m_used + characters > m_capacity) {
        const qsizetype capacity = std::max(m_used + characters, 2 * m_capacity);
        std::unique_ptr<char16_t[]> texts(new char16_t[std::size_t(capacity)]);
        std::copy(m_texts.get(), m_texts.get() + m_used, texts.get());
        m_texts = std::move(texts);
        m_capacity = capacity;
    }
    return m_texts.get() + m_used;
}

void StructureOutline::endNode(int level, qsizetype textBegin)
{
    // Trimmed where it lies: a text read after its indent has no blank or
    // TAB in front, but one given whole may.
    const char16_t *begin = m_texts.get() + textBegin;
    const char16_t *end = m_texts.get() + m_used;
    while (begin < end && isIndentCharacter(*begin))
        ++begin;
    while (end > begin && isIndentCharacter(end[-1]))
        --end;
    // Moving the text down leaves no gap: " ab " written at 10 is moved from 11 to 10 and m_used
    // becomes 12. The two ranges may overlap, hence memmove. A text of blanks alone ends as an
    // empty one.
    if (begin != m_texts.get() + textBegin)
        std::memmove(m_texts.get() + textBegin, begin, std::size_t(end - begin) * sizeof(char16_t));
    m_used = textBegin + (end - begin);
    m_start.push_back(m_used);
    m_level.push_back(level);
}

void StructureOutline::append(int level, QStringView text)
{
    const qsizetype begin = m_used;
    m_used = std::copy(text.utf16(), text.utf16() + text.size(), room(text.size())) - m_texts.get();
    endNode(level, begin);
}

void StructureOutline::appendCp1251(int level, QByteArrayView text)
{
    const qsizetype begin = m_used;
    m_used = platform::codepage::readCp1251(room(text.size()), text) - m_texts.get();
    endNode(level, begin);
}

} // namespace structure_reader
