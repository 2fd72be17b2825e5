// The profile-writing service: INI files of Windows-1251 text with CR LF line
// ends, written value by value. A line "[" section "]" opens a section; a line
// key "=" value follows it. Section and key names match without regard to
// letter case (Cyrillic included) and to blanks around them. A new section is
// appended at the end of the file after a blank line, a new key after the last
// non-blank line of its section, and an existing key's value is replaced in
// place, keeping the key as the file spells it. Every other line is kept as
// it is. An empty key name is a key like any other: the line "=value".
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace platform::profile {

// An INI file held in memory for many writes, saved at once. A caller that
// writes thousands of values opens one document, sets them and saves once;
// the destructor saves changes that no save() has written yet, so that what
// was set before an error ended the caller reaches the file as it would have
// value by value.
class ProfileDocument {
public:
    // Reads the file when it exists; a missing file is an empty document.
    explicit ProfileDocument(const QString &fileName);
    ~ProfileDocument();
    ProfileDocument(const ProfileDocument &) = delete;
    ProfileDocument &operator=(const ProfileDocument &) = delete;

    const QString &fileName() const { return m_fileName; }

    void setValue(const QString &section, const QString &key, const QString &value);

    // Writes the document when it has changes, through QSaveFile. False when
    // the file cannot be written, or when it exists but could not be read,
    // since writing then would lose its contents.
    bool save();

private:
    // Folded key name -> index in a section's lines. Most sections hold a
    // few keys: those are searched in a list, and a hash is made only for a
    // section of many, since an empty hash takes more memory than a dozen
    // keys and a description writes tens of thousands of sections.
    class KeyIndex {
    public:
        // The index of the key, or null.
        const qsizetype *find(const QString &folded) const;
        // A key not yet in the index.
        void insert(const QString &folded, qsizetype index);

    private:
        static constexpr std::size_t kListed = 16;
        std::vector<std::pair<QString, qsizetype>> m_listed;
        QHash<QString, qsizetype> m_hashed;
    };

    struct Section {
        QString header;    // the "[name]" line; empty for the lines before any section
        QStringList lines; // the lines after the header
        KeyIndex keys;     // each key's first occurrence

        // Indexes the line at `at` when it is a key line of a key not yet indexed.
        void index(const QString &line, qsizetype at);
    };

    void parse(const QString &text);
    Section &sectionNamed(const QString &name);
    void remember(const QString &name, qsizetype index);

    QString m_fileName;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // folded section name -> index, first occurrence
    // The sections of the last two lookups, as the writes spelt them.
    struct RecentSection {
        QString name;
        qsizetype index = -1;
    };
    RecentSection m_recent[2];
    bool m_readable = true;
    bool m_modified = false;
};

// One value written at once: read, set, save. False when the file cannot be
// written.
bool writeProfileString(const QString &fileName, const QString &section, const QString &key,
                        const QString &value);

} // namespace platform::profile
