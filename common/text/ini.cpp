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

void IniFile::writeValue(QStringView section, QStringView key, QStringView value)
{
    if (m_document)
        m_document->setValue(section.toString(), key.toString(), TrimView(value).toString());
}

void IniFile::save()
{
    if (m_document && !m_document->save())
        refuse(m_fileName);
}

IniStream::IniStream(const QString &fileName)
    : m_fileName(fileName)
{
    if (IsDriveWritable(fileName))
        m_stream.emplace(platform::shell::mapDosPath(fileName));
}

void IniStream::writeValue(QStringView section, QStringView key, QStringView value)
{
    if (m_stream)
        m_stream->setValue(section, key, TrimView(value));
}

void IniStream::endBatch()
{
    if (m_stream)
        m_stream->endBatch();
}

void IniStream::save()
{
    if (m_stream && !m_stream->save() && !m_stream->repeatedSection())
        refuse(m_fileName);
}

} // namespace common
