// INI writes behind the drive test, with the suite's error for a refusal.
#include "common/text/ini.h"

#include "common/error.h"
#include "common/text/files.h"
#include "common/text/text.h"
#include "platform/shell/dos_path.h"

namespace common {
namespace {

[[noreturn]] void refuse(const QString &fileName)
{
    throw Error(QStringLiteral("Unable to write to ") + fileName);
}

} // namespace

void WriteIniValue(const QString &fileName, const QString &section, const QString &key,
                   const QString &value)
{
    if (!IsDriveWritable(fileName))
        return;
    if (!platform::profile::writeProfileString(platform::shell::mapDosPath(fileName), section, key,
                                               Trim(value)))
        refuse(fileName);
}

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
    if (IsDriveWritable(fileName))
        m_document.emplace(platform::shell::mapDosPath(fileName));
}

void IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    if (m_document)
        m_document->setValue(section, key, Trim(value));
}

void IniFile::save()
{
    if (m_document && !m_document->save())
        refuse(m_fileName);
}

} // namespace common
