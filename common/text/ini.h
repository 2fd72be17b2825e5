// Guarded INI writes: values reach the file only when its drive can be
// written, and a value the profile-writing service refuses raises
// "Unable to write to <file name>". The file rules are those of
// platform/profile; a DOS-style file name is mapped.
#pragma once

#include "platform/profile/profile_document.h"

#include <QString>
#include <optional>

namespace common {

// One value, trimmed, when IsDriveWritable(fileName); nothing otherwise.
// Each call runs the drive test and rewrites the file.
void WriteIniValue(const QString &fileName, const QString &section, const QString &key,
                   const QString &value);

// The same rules for a caller that writes many values: the drive test runs
// once, the file is read once and written by save(). When an error ends the
// caller before save(), what was written so far is saved on destruction.
class IniFile {
public:
    explicit IniFile(const QString &fileName);

    // The value, trimmed; nothing when the drive cannot be written.
    void writeValue(const QString &section, const QString &key, const QString &value);
    // Raises "Unable to write to <file name>" when the file cannot be written.
    void save();

private:
    QString m_fileName;
    std::optional<platform::profile::ProfileDocument> m_document; // none: drive not writable
};

} // namespace common
