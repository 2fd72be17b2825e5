// What the INI description reads of a structure text: each node's level and
// its text without leading and trailing blanks and TABs, all texts kept in one
// buffer. It holds neither the lines nor the parent and child links of the
// window's tree, so a large text is described in little more memory than
// its own characters.
#pragma once

#include "structure_reader/structure_tree.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace structure_reader {

class StructureOutline {
public:
    static StructureOutline fromTree(const StructureTree &tree);

    // Room for texts of this many characters in all and for this many
    // nodes, so that a text read from a file of known size is collected
    // without copying; memory that the nodes do not fill is never touched.
    void reserve(qsizetype characters, qsizetype nodes);

    // Appends a node; `text` is trimmed of blanks and TABs.
    void append(int level, QStringView text);
    // The same for a text in Windows-1251, decoded straight into the buffer.
    void appendCp1251(int level, QByteArrayView text);

    bool isEmpty() const { return m_level.empty(); }
    int size() const { return int(m_level.size()); }
    int level(int node) const { return m_level[std::size_t(node)]; }
    QStringView text(int node) const
    {
        const qsizetype begin = m_start[std::size_t(node)];
        return QStringView(m_texts.get() + begin, m_start[std::size_t(node) + 1] - begin);
    }

private:
    // Room for `characters` more, the texts kept; where they go.
    char16_t *room(qsizetype characters);
    // Ends the node whose text was written at the end of the texts.
    void endNode(int level, qsizetype textBegin);

    std::unique_ptr<char16_t[]> m_texts; // the nodes' texts one after another
    qsizetype m_used = 0, m_capacity = 0;
    std::vector<qsizetype> m_start{0}; // node i's text is [m_start[i], m_start[i + 1])
    std::vector<int> m_level;
};

} // namespace structure_reader
