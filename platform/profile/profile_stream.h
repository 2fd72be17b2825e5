// A new INI file written by the profile rules of profile_document.h without
// holding all of it: values are set a batch at a time, and when a batch ends
// its sections go to the file in the order of their first values, a blank
// line before each but the first. Within a batch the document's rules hold:
// a key set again keeps its place (spelt as first set, without the blanks
// around it) and takes the new value. A section that an earlier batch wrote
// cannot be added to any more: a value for one makes the stream repeat a
// section, and from then on it writes nothing, so that its writer can make
// the file through a ProfileDocument, which merges the two.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSaveFile;

namespace platform::profile {

class ProfileStream {
public:
    // Creates nothing before a batch with values ends.
    explicit ProfileStream(const QString &fileName);
    // Completes the file with what was set before an error ended the
    // caller, as the document saves it; nothing after a repeated section.
    ~ProfileStream();
    ProfileStream(const ProfileStream &) = delete;
    ProfileStream &operator=(const ProfileStream &) = delete;

    // The batch's section of this name, letters compared as the document
    // compares them, for the values of setValue; valid until the batch ends.
    // A section that no value is set in is not written.
    int section(QStringView name);
    void setValue(int section, QStringView key, QStringView value);
    void setValue(QStringView section, QStringView key, QStringView value)
    {
        setValue(this->section(section), key, value);
    }

    // Writes the sections of the values set since the last batch ended.
    void endBatch();

    // Whether a batch set a value in a section that an earlier batch wrote.
    // Names are told apart by a hash of their folded text, so two different
    // names may be taken for one, which only costs the writer the document.
    bool repeatedSection() const { return m_repeated; }

    // Ends the batch and puts the file in place through QSaveFile. False
    // when the file cannot be written or a section was repeated.
    bool save();

private:
    static constexpr int kListedKeys = 16; // beyond this many a section's keys are found by hash

    struct Entry {
        qsizetype key = 0, keyLength = 0;         // in m_text
        qsizetype value = 0, valueLength = 0;     // in m_text
        qsizetype lineKey = 0, lineKeyLength = 0; // the key a reader takes from the line, trimmed
        int next = -1;                            // the section's next entry
        bool indexed = false; // found by its line key: a key line whose key no line before has
        bool replaced = false;
    };
    struct Section {
        QString name;
        std::size_t hash = 0;
        int first = -1, last = -1, count = 0;
        bool hasValues = false;
        int sameHash = -1;         // the batch's section before it whose name has the same hash
        std::uint64_t keyBits = 0; // the trimmedNameBit of each line key found by the section
        QMultiHash<std::size_t, int> keys; // hash of a line key -> entry, once the section has many keys
    };

    // The indexed entry whose line key matches `trimmed`, a key without its
    // blanks whose trimmedNameBit is `bit`; -1 for none.
    int entryFor(const Section &section, QStringView trimmed, std::uint64_t bit) const;
    std::size_t hashOf(const Entry &entry) const;
    QStringView text(qsizetype begin, qsizetype length) const
    {
        return QStringView(m_text.get() + begin, length);
    }
    qsizetype keep(QStringView text);
    // Room for a line of at most `most` bytes, and the end of what was put there.
    char *room(qsizetype most);
    void filled(char *end);
    void putHeader(QStringView name);
    void putKeyLine(QStringView key, QStringView value);
    void clearBatch();
    void flushBlock();
    void write(const char *bytes, qsizetype size);

    QString m_fileName;
    std::unique_ptr<QSaveFile> m_file; // opened when the first batch is written
    std::unique_ptr<char[]> m_block;   // the file's bytes not yet written
    qsizetype m_filled = 0;
    QByteArray m_long; // a line longer than a block
    QSet<std::size_t> m_written;       // the hashes of the sections written
    bool m_failed = false;
    bool m_repeated = false;
    bool m_saved = false;

    // The batch: its keys and values, their entries and their sections.
    std::unique_ptr<char16_t[]> m_text; // the batch's keys and values one after another
    qsizetype m_textUsed = 0, m_textCapacity = 0;
    std::vector<Entry> m_entries;
    std::vector<Section> m_sections;
    std::vector<int> m_order; // the sections with values, in the order of their first
    QHash<std::size_t, int> m_sectionIndex; // hash of the folded name -> the last section with it
    int m_recent[4] = {-1, -1, -1, -1}; // the sections of the last lookups, found by their spelling
};

} // namespace platform::profile
