// Gathering a batch of sections and writing them out in Windows-1251.
#include "platform/profile/profile_stream.h"

#include "platform/codepage/codepage.h"
#include "platform/profile/profile_names.h"

#include <QSaveFile>
#include <cstring>

namespace platform::profile {
namespace {

constexpr qsizetype kBlock = 1 << 16;

bool sameSpelling(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), std::size_t(a.size()) * sizeof(QChar)) == 0;
}

} // namespace

ProfileStream::ProfileStream(const QString &fileName)
    : m_fileName(fileName)
{
}

ProfileStream::~ProfileStream()
{
    if (!m_saved && !m_repeated)
        save();
}

qsizetype ProfileStream::keep(QStringView text)
{
    const qsizetype at = qsizetype(m_text.size());
    m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
    return at;
}

int ProfileStream::sectionFor(QStringView name)
{
    // Writers set the values of a few sections in turns: those are found by
    // their spelling, without folding the name again, the last one found first.
    for (std::size_t k = 0; k < std::size(m_recent); ++k) {
        const int recent = m_recent[k];
        if (recent >= 0 && sameSpelling(m_sections[std::size_t(recent)].name, name)) {
            std::move_backward(std::begin(m_recent), std::begin(m_recent) + k, std::begin(m_recent) + k + 1);
            m_recent[0] = recent;
            return recent;
        }
    }
    // A section of the batch is found by the hash of its folded name, and
    // the names compared only when the hashes agree.
    const std::size_t hash = foldedNameHash(name);
    int index = m_sectionIndex.value(hash, -1);
    while (index >= 0 && !sameName(m_sections[std::size_t(index)].name, name))
        index = m_sections[std::size_t(index)].sameHash;
    if (index < 0) {
        index = int(m_sections.size());
        Section section;
        section.name = name.toString();
        section.hash = hash;
        section.sameHash = m_sectionIndex.value(hash, -1);
        if (m_written.contains(hash))
            m_repeated = true;
        m_sections.push_back(std::move(section));
        m_sectionIndex.insert(hash, index);
    }
    std::move_backward(std::begin(m_recent), std::end(m_recent) - 1, std::end(m_recent));
    m_recent[0] = index;
    return index;
}

std::size_t ProfileStream::hashOf(const Entry &entry) const
{
    return foldedNameHash(text(entry.lineKey, entry.lineKeyLength));
}

int ProfileStream::entryFor(const Section &section, QStringView trimmed) const
{
    const auto same = [&](int entry) {
        const Entry &e = m_entries[std::size_t(entry)];
        return e.lineKeyLength == trimmed.size() && sameTrimmedName(text(e.lineKey, e.lineKeyLength), trimmed);
    };
    // A section of a few keys compares them; beyond that they are hashed.
    if (section.count > kListedKeys) {
        const auto [begin, end] = section.keys.equal_range(foldedNameHash(trimmed));
        for (auto it = begin; it != end; ++it) {
            if (same(*it))
                return *it;
        }
        return -1;
    }
    if (!(section.keyBits & trimmedNameBit(trimmed)))
        return -1;
    for (int entry = section.first; entry >= 0; entry = m_entries[std::size_t(entry)].next) {
        if (m_entries[std::size_t(entry)].indexed && same(entry))
            return entry;
    }
    return -1;
}

void ProfileStream::setValue(QStringView sectionName, QStringView key, QStringView value)
{
    if (m_repeated)
        return;
    const int sectionIndex = sectionFor(sectionName);
    if (m_repeated)
        return;
    Section &section = m_sections[std::size_t(sectionIndex)];
    const QStringView trimmedKey = trimmedName(key);
    if (const int found = entryFor(section, trimmedKey); found >= 0) {
        Entry &entry = m_entries[std::size_t(found)];
        entry.value = keep(value);
        entry.valueLength = value.size();
        entry.replaced = true;
        return;
    }
    Entry entry;
    entry.key = keep(key);
    entry.keyLength = key.size();
    entry.value = keep(value);
    entry.valueLength = value.size();
    // Found again by the key a reader of the file takes from the line, as
    // the document finds it: a key that an earlier line has stays with that line.
    if (const std::optional<QStringView> lineKey = keyOfLine(key)) {
        const QStringView trimmed = lineKey->size() == key.size() ? trimmedKey : trimmedName(*lineKey);
        entry.lineKey = entry.key + (trimmed.data() - key.data());
        entry.lineKeyLength = trimmed.size();
        entry.indexed = lineKey->size() == key.size() || entryFor(section, trimmed) < 0;
        if (entry.indexed)
            section.keyBits |= trimmedNameBit(trimmed);
    }
    const int index = int(m_entries.size());
    m_entries.push_back(entry);
    if (section.last >= 0)
        m_entries[std::size_t(section.last)].next = index;
    else
        section.first = index;
    section.last = index;
    if (++section.count == kListedKeys + 1) {
        for (int e = section.first; e >= 0; e = m_entries[std::size_t(e)].next) {
            if (m_entries[std::size_t(e)].indexed)
                section.keys.insert(hashOf(m_entries[std::size_t(e)]), e);
        }
    } else if (section.count > kListedKeys + 1 && entry.indexed) {
        section.keys.insert(hashOf(entry), index);
    }
}

void ProfileStream::flushBlock()
{
    if (!m_failed && m_file->write(m_block) != m_block.size())
        m_failed = true;
    m_block.resize(0);
}

void ProfileStream::putLine(std::initializer_list<QStringView> pieces)
{
    // Encoded straight into the block, which is given room for one byte a
    // character, the most the code page writes.
    qsizetype most = 0;
    for (const QStringView piece : pieces)
        most += piece.size();
    if (m_block.size() + most > kBlock && !m_block.isEmpty())
        flushBlock();
    const qsizetype start = m_block.size();
    m_block.resize(start + most);
    char *out = m_block.data() + start;
    for (const QStringView piece : pieces)
        out = codepage::writeCp1251(out, piece);
    m_block.truncate(out - m_block.constData());
}

void ProfileStream::endBatch()
{
    if (m_repeated || m_sections.empty())
        return;
    if (!m_file) {
        m_file = std::make_unique<QSaveFile>(m_fileName);
        m_failed = !m_file->open(QIODevice::WriteOnly);
        m_block.reserve(kBlock);
    }
    for (const Section &section : m_sections) {
        // A blank line parts each section from the one before it.
        putLine({m_written.isEmpty() ? u"[" : u"\r\n[", section.name, u"]\r\n"});
        m_written.insert(section.hash);
        for (int e = section.first; e >= 0; e = m_entries[std::size_t(e)].next) {
            const Entry &entry = m_entries[std::size_t(e)];
            const QStringView key = text(entry.key, entry.keyLength);
            const QStringView value = text(entry.value, entry.valueLength);
            if (entry.replaced)
                putLine({replacedKey(key), u"=", value, u"\r\n"});
            else
                putLine({key, u"=", value, u"\r\n"});
        }
    }
    m_sections.clear();
    m_entries.clear();
    m_sectionIndex.clear();
    m_text.clear();
    std::fill(std::begin(m_recent), std::end(m_recent), -1);
}

bool ProfileStream::save()
{
    endBatch();
    m_saved = true;
    if (m_repeated)
        return false;
    if (!m_file)
        return true;
    flushBlock();
    return !m_failed && m_file->commit();
}

} // namespace platform::profile
