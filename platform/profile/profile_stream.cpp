// Gathering a batch of sections and writing them out in Windows-1251.
#include "platform/profile/profile_stream.h"

#include "platform/codepage/codepage.h"
#include "platform/profile/profile_names.h"

#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace platform::profile {
namespace {

// Collects a batch of values in memory and writes it through QSaveFile when the batch ends.
// section() turns a name into an index, setValue() links entries to that section in order, and
// endBatch() walks the links and encodes the lines into one block. Entries hold offsets into a
// shared text buffer, which may therefore move as it grows. Section hashes outlive the batch: a
// value for a section already written stops further output, and save() then returns false without
// committing.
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

// save() sets m_saved even when it fails, so it is not tried again here. After a repeated section
// the QSaveFile goes without a commit, which leaves an earlier file as it was.
ProfileStream::~ProfileStream()
{
    if (!m_saved && !m_repeated)
        save();
}

// Returns an offset, not a pointer, since growing moves the text. The capacity at least doubles: a
// full buffer of 5 that must take 3 more grows to 10, not 8.
qsizetype ProfileStream::keep(QStringView text)
{
    const qsizetype at = m_textUsed;
    if (at + text.size() > m_textCapacity) {
        const qsizetype capacity = std::max(at + text.size(), 2 * m_textCapacity);
        std::unique_ptr<char16_t[]> grown(new char16_t[std::size_t(capacity)]);
        std::copy(m_text.get(), m_text.get() + at, grown.get());
        m_text = std::move(grown);
        m_textCapacity = capacity;
    }
    std::copy(text.utf16(), text.utf16() + text.size(), m_text.get() + at);
    m_textUsed = at + text.size();
    return at;
}

int ProfileStream::section(QStringView name)
{
    // Writers set the values of a few sections in turns: those are found by
    // their spelling, without folding the name again, the last one found first.
    for (std::size_t k = 0; k < std::size(m_recent); ++k) {
        const int recent = m_recent[k];
        if (recent >= 0 && sameSpelling(m_sections[std::size_t(recent)].name, name)) {
            // The sections in front of the found one move back a place: 5, 2, 7, -1 with 7 found
            // at k = 2 becomes 7, 5, 2, -1.
            std::move_backward(std::begin(m_recent), std::begin(m_recent) + k, std::begin(m_recent) + k + 1);
            m_recent[0] = recent;
            return recent;
        }
    }
    // A section of the batch is found by the hash of its folded name, and
    // the names compared only when the hashes agree.
    const std::size_t hash = foldedNameHash(name);
    int index = m_sectionIndex.value(hash, -1);
    // Different names can share a hash, so the chain is followed until a name matches or -1 ends
    // it.
    while (index >= 0 && !sameName(m_sections[std::size_t(index)].name, name))
        index = m_sections[std::size_t(index)].sameHash;
    if (index < 0) {
        index = int(m_sections.size());
        Section section;
        section.name = name.toString();
        section.hash = hash;
        section.sameHash = m_sectionIndex.value(hash, -1);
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

int ProfileStream::entryFor(const Section &section, QStringView trimmed, std::uint64_t bit) const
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
    // Matching keys have the same bit, so a clear bit rules out a match without a walk; a set bit
    // may come from another key.
    if (!(section.keyBits & bit))
        return -1;
    for (int entry = section.first; entry >= 0; entry = m_entries[std::size_t(entry)].next) {
        if (m_entries[std::size_t(entry)].indexed && same(entry))
            return entry;
    }
    return -1;
}

void ProfileStream::setValue(int sectionIndex, QStringView key, QStringView value)
{
    if (m_repeated)
        return;
    Section &section = m_sections[std::size_t(sectionIndex)];
    if (!section.hasValues) {
        section.hasValues = true;
        // Checked at the first value, not in section(), so that merely looking up a section
        // written earlier does not count as repeating it.
        if (m_written.contains(section.hash)) {
            m_repeated = true;
            return;
        }
        m_order.push_back(sectionIndex);
    }
    const QStringView trimmedKey = trimmedName(key);
    const std::uint64_t keyBit = trimmedNameBit(trimmedKey);
    if (const int found = entryFor(section, trimmedKey, keyBit); found >= 0) {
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
    if (const std::optional<QStringView> lineKey = keyOfLine(key, trimmedKey)) {
        // A key without "=" is its own line key, and the search above found no match for it. For
        // "a=b" the line key is "a", which needs its own search.
        const bool whole = lineKey->size() == key.size();
        const QStringView trimmed = whole ? trimmedKey : trimmedName(*lineKey);
        const std::uint64_t bit = whole ? keyBit : trimmedNameBit(trimmed);
        // The view points into the caller's key, and its distance from the start holds for the
        // copy too: " Ключ " gives offset 1 and length 4.
        entry.lineKey = entry.key + (trimmed.data() - key.data());
        entry.lineKeyLength = trimmed.size();
        entry.indexed = whole || entryFor(section, trimmed, bit) < 0;
        if (entry.indexed)
            section.keyBits |= bit;
    }
    const int index = int(m_entries.size());
    m_entries.push_back(entry);
    if (section.last >= 0)
        m_entries[std::size_t(section.last)].next = index;
    else
        section.first = index;
    section.last = index;
    // The 17th entry switches the section to the hash: all its indexed entries go in, this one
    // included, so it must be linked into the list first. Later entries are added singly.
    if (++section.count == kListedKeys + 1) {
        for (int e = section.first; e >= 0; e = m_entries[std::size_t(e)].next) {
            if (m_entries[std::size_t(e)].indexed)
                section.keys.insert(hashOf(m_entries[std::size_t(e)]), e);
        }
    } else if (section.count > kListedKeys + 1 && entry.indexed) {
        section.keys.insert(hashOf(entry), index);
    }
}

void ProfileStream::write(const char *bytes, qsizetype size)
{
    if (!m_failed && m_file->write(bytes, size) != size)
        m_failed = true;
}

void ProfileStream::flushBlock()
{
    write(m_block.get(), m_filled);
    m_filled = 0;
}

// The block is flushed before a long line too, since that line goes straight to the file and would
// otherwise overtake it. With 65000 bytes filled, asking for 600 passes 65536 and starts the block
// afresh.
char *ProfileStream::room(qsizetype most)
{
    if (m_filled + most > kBlock)
        flushBlock();
    // A line longer than a block is put on its own.
    if (most <= kBlock)
        return m_block.get() + m_filled;
    m_long.resize(most);
    return m_long.data();
}

void ProfileStream::filled(char *end)
{
    if (m_long.isEmpty()) {
        m_filled = end - m_block.get();
    } else {
        write(m_long.constData(), end - m_long.constData());
        m_long.clear();
    }
}

void ProfileStream::putHeader(QStringView name)
{
    // A blank line parts each section from the one before it.
    const bool first = m_written.isEmpty();
    char *out = room(name.size() + 6);
    if (!first) {
        *out++ = '\r';
        *out++ = '\n';
    }
    *out++ = '[';
    out = codepage::writeCp1251(out, name);
    *out++ = ']';
    *out++ = '\r';
    *out++ = '\n';
    filled(out);
}

void ProfileStream::putKeyLine(QStringView key, QStringView value)
{
    // Encoded straight into the block given room for one byte a character,
    // the most the code page writes.
    char *out = room(key.size() + value.size() + 3);
    out = codepage::writeCp1251(out, key);
    *out++ = '=';
    out = codepage::writeCp1251(out, value);
    *out++ = '\r';
    *out++ = '\n';
    filled(out);
}

void ProfileStream::endBatch()
{
    if (m_repeated || m_order.empty()) {
        clearBatch();
        return;
    }
    if (!m_file) {
        m_file = std::make_unique<QSaveFile>(m_fileName);
        m_failed = !m_file->open(QIODevice::WriteOnly);
        m_block = std::make_unique<char[]>(std::size_t(kBlock));
    }
    for (const int index : m_order) {
        const Section &section = m_sections[std::size_t(index)];
        putHeader(section.name);
        // Inserted after the header is put, because putHeader() takes an empty m_written to mean
        // the first section of the file.
        m_written.insert(section.hash);
        for (int e = section.first; e >= 0; e = m_entries[std::size_t(e)].next) {
            const Entry &entry = m_entries[std::size_t(e)];
            const QStringView key = text(entry.key, entry.keyLength);
            const QStringView value = text(entry.value, entry.valueLength);
            if (entry.replaced)
                putKeyLine(replacedKey(key), value);
            else
                putKeyLine(key, value);
        }
    }
    clearBatch();
}

void ProfileStream::clearBatch()
{
    m_sections.clear();
    m_order.clear();
    m_entries.clear();
    m_sectionIndex.clear();
    m_textUsed = 0;
    // These indexes point into the vector just cleared and would be followed by the next
    // section(). The text buffer keeps its capacity, and m_written must remember earlier batches.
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
    // The last partial block must reach the file before commit() puts it in place; after a failure
    // commit() is not called.
    flushBlock();
    return !m_failed && m_file->commit();
}

} // namespace platform::profile
