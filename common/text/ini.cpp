// INI writes behind the drive test, with the suite's error for a refusal.
#include "common/text/ini.h"

#include "common/error.h"
#include "common/text/files.h"
#include "common/text/text.h"
#include "platform/shell/dos_path.h"

namespace common {
namespace {

// The one place where the refusal text is built, so that a single value, a file and a stream
// report a failed write in the same words.
[[noreturn]] void refuse(const QString &fileName)
{
    throw Error(QStringLiteral("Unable to write to ") + fileName);
}

} // namespace

void WriteIniValue(const QString &fileName, const QString &section, const QString &key,
                   const QString &value)
{
    // An unwritable drive is no error: the call ends silently. The error is left for a write that
    // fails although the drive test passed.
    if (!IsDriveWritable(fileName))
        return;
    if (!platform::profile::writeProfileString(platform::shell::mapDosPath(fileName), section, key,
                                               Trim(value)))
        refuse(fileName);
}

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
    // When the test fails m_document stays empty; writeValue() and save() then do nothing, while
    // section() still hands out handles.
    if (IsDriveWritable(fileName))
        m_document.emplace(platform::shell::mapDosPath(fileName));
}

int IniFile::section(QStringView name)
{
    // By spelling: the document finds the section by its name as it is.
    const QString spelling = name.toString();
    if (const auto found = m_handles.constFind(spelling); found != m_handles.cend())
        return *found;
    // The handle is the index the name gets in m_sections, so it is taken before the append: the
    // first name gets 0, the second 1.
    m_handles.insert(spelling, int(m_sections.size()));
    m_sections.append(spelling);
    return int(m_sections.size() - 1);
}

void IniFile::writeValue(int section, QStringView key, QStringView value)
{
    if (m_document)
        m_document->setValue(m_sections[section], key.toString(), TrimView(value).toString());
}

void IniFile::endBatch()
{
    // Both go together, since a handle is only an index into the list. A handle kept from an
    // earlier batch would name another section or lie past the end. The values already in the
    // document stay.
    m_sections.clear();
    m_handles.clear();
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

int IniStream::section(QStringView name)
{
    // Without a stream -1 stands in for a handle; writeValue() drops the value before using it.
    return m_stream ? m_stream->section(name) : -1;
}

void IniStream::writeValue(int section, QStringView key, QStringView value)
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
    // A stream stopped by a repeated section also fails to save, but raises nothing: the caller
    // learns of it from repeatedSection().
    if (m_stream && !m_stream->save() && !m_stream->repeatedSection())
        refuse(m_fileName);
}

} // namespace common
