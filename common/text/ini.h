// Guarded INI writes: values reach the file only when its drive can be
// written, and a value the profile-writing service refuses raises
// "Unable to write to <file name>". The file rules are those of
// platform/profile; a DOS-style file name is mapped.
#pragma once

#include "platform/profile/profile_document.h"
#include "platform/profile/profile_stream.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace common {

// One value, trimmed, when IsDriveWritable(fileName); nothing otherwise.
// Each call runs the drive test and rewrites the file.
void WriteIniValue(const QString &fileName, const QString &section, const QString &key,
                   const QString &value);

// A writer of many values by the same rules: the drive test runs once, the
// file is written by save(). When an error ends the caller before save(),
// what was written so far is saved on destruction.
class IniWriter {
public:
    virtual ~IniWriter() = default;

    // The section of this name for writeValue, valid until the batch ends;
    // a section is made by its first value.
    virtual int section(QStringView name) = 0;
    // The value, trimmed; nothing when the drive cannot be written.
    virtual void writeValue(int section, QStringView key, QStringView value) = 0;
    void writeValue(QStringView section, QStringView key, QStringView value)
    {
        writeValue(this->section(section), key, value);
    }
    // The values written since the last batch ended complete their sections
    // (until the next batch writes to them again): a writer that streams
    // may put those sections into the file now.
    virtual void endBatch() = 0;
    // Raises "Unable to write to <file name>" when the file cannot be written.
    virtual void save() = 0;
};

// The file read once and held whole until save(): a file of any contents
// is updated in place.
class IniFile final : public IniWriter {
public:
    explicit IniFile(const QString &fileName);

    using IniWriter::writeValue;
    int section(QStringView name) override;
    void writeValue(int section, QStringView key, QStringView value) override;
    void endBatch() override;
    void save() override;

private:
    QString m_fileName;
    QStringList m_sections;        // the batch's section names, by handle
    QHash<QString, int> m_handles; // name -> handle
    std::optional<platform::profile::ProfileDocument> m_document; // none: drive not writable
};

// A new file streamed a batch at a time (platform::profile::ProfileStream).
// When a batch writes to a section an earlier batch wrote, repeatedSection()
// tells so and the stream writes nothing: the file is then the IniFile's to
// make, and save() raises nothing.
class IniStream final : public IniWriter {
public:
    explicit IniStream(const QString &fileName);

    using IniWriter::writeValue;
    int section(QStringView name) override;
    void writeValue(int section, QStringView key, QStringView value) override;
    void endBatch() override;
    void save() override;
    bool repeatedSection() const { return m_stream && m_stream->repeatedSection(); }

private:
    QString m_fileName;
    std::optional<platform::profile::ProfileStream> m_stream; // none: drive not writable
};

} // namespace common
