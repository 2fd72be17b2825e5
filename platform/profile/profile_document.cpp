// Reading, updating and writing INI files by the profile rules.
#include "platform/profile/profile_document.h"

#include "platform/profile/profile_names.h"

#include "platform/codepage/codepage.h"
#include "platform/file/regular_file.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace platform::profile {
namespace {

// The name of a section header line, or nothing when the line is none.
std::optional<QString> headerName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1);
}

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

} // namespace

const qsizetype *ProfileDocument::KeyIndex::find(const QString &folded) const
{
    if (!m_hashed.isEmpty()) {
        const auto found = m_hashed.constFind(folded);
        return found == m_hashed.cend() ? nullptr : &*found;
    }
    for (const auto &[key, index] : m_listed) {
        if (key == folded)
            return &index;
    }
    return nullptr;
}

void ProfileDocument::KeyIndex::insert(const QString &folded, qsizetype index)
{
    if (m_hashed.isEmpty() && m_listed.size() < kListed) {
        m_listed.emplace_back(folded, index);
        return;
    }
    if (m_hashed.isEmpty()) {
        for (const auto &[key, at] : m_listed)
            m_hashed.insert(key, at);
        std::vector<std::pair<QString, qsizetype>>().swap(m_listed);
    }
    m_hashed.insert(folded, index);
}

ProfileDocument::ProfileDocument(const QString &fileName)
    : m_fileName(fileName)
{
    m_sections.append(Section{});
    QFile file(fileName);
    if (!file.exists())
        return;
    if (platform::file::openForReading(file)) {
        m_readable = false;
        return;
    }
    parse(codepage::fromCp1251(file.readAll()));
}

ProfileDocument::~ProfileDocument()
{
    save();
}

void ProfileDocument::Section::index(const QString &line, qsizetype at)
{
    // A key that a line before has is found at that line.
    if (const std::optional<QStringView> key = lineKey(line)) {
        const QString folded = foldedName(*key);
        if (!keys.find(folded))
            keys.insert(folded, at);
    }
}

void ProfileDocument::parse(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // The text after the last line end is a line only when it holds something.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (const std::optional<QString> name = headerName(line)) {
            // A repeated section name keeps pointing to its first occurrence.
            if (!m_sectionIndex.contains(foldedName(*name)))
                m_sectionIndex.insert(foldedName(*name), m_sections.size());
            m_sections.append(Section{line, {}, {}});
            continue;
        }
        Section &section = m_sections.last();
        if (!section.header.isEmpty())
            section.index(line, section.lines.size());
        section.lines.append(line);
    }
}

ProfileDocument::Section &ProfileDocument::sectionNamed(const QString &name)
{
    // Writers set many values of one or two sections in a row: a section
    // named as one of the last two times is found without folding its name.
    for (const RecentSection &recent : m_recent)
        if (recent.index >= 0 && name == recent.name)
            return m_sections[recent.index];
    const QString folded = foldedName(name);
    if (const auto found = m_sectionIndex.constFind(folded); found != m_sectionIndex.cend()) {
        remember(name, *found);
        return m_sections[*found];
    }
    // A blank line parts the new section from the text before it.
    Section &last = m_sections.last();
    const bool documentEmpty = m_sections.size() == 1 && last.lines.isEmpty();
    if (!documentEmpty && (last.lines.isEmpty() || !isBlank(last.lines.last())))
        last.lines.append(QString());
    m_sectionIndex.insert(folded, m_sections.size());
    m_sections.append(Section{QLatin1Char('[') + name + QLatin1Char(']'), {}, {}});
    remember(name, m_sections.size() - 1);
    return m_sections.last();
}

void ProfileDocument::remember(const QString &name, qsizetype index)
{
    m_recent[1] = std::move(m_recent[0]);
    m_recent[0] = RecentSection{name, index};
}

void ProfileDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    Section &target = sectionNamed(section);
    const QString folded = foldedName(key);
    if (const qsizetype *found = target.keys.find(folded)) {
        QString &line = target.lines[*found];
        line = replacedKey(line) + QLatin1Char('=') + value;
    } else {
        // After the last non-blank line; only blank lines follow it, so the
        // indexes of the section's keys stay valid.
        qsizetype at = target.lines.size();
        while (at > 0 && isBlank(target.lines[at - 1]))
            --at;
        target.lines.insert(at, key + QLatin1Char('=') + value);
        // Found again by the key a reader of the file takes from the line, as
        // when values are written one at a time.
        target.index(target.lines[at], at);
    }
    m_modified = true;
}

bool ProfileDocument::save()
{
    if (!m_modified)
        return true;
    if (!m_readable)
        return false;
    // Written a block at a time, so that the file's bytes are never held whole.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    constexpr qsizetype kBlock = 1 << 16;
    QByteArray block;
    block.reserve(kBlock + 1024);
    bool written = true;
    const auto put = [&](const QString &line) {
        codepage::appendCp1251(block, line);
        block.append("\r\n", 2);
        if (block.size() >= kBlock) {
            written = written && file.write(block) == block.size();
            block.resize(0);
        }
    };
    for (const Section &section : std::as_const(m_sections)) {
        if (!section.header.isEmpty())
            put(section.header);
        for (const QString &line : section.lines)
            put(line);
    }
    if (!written || file.write(block) != block.size() || !file.commit())
        return false;
    m_modified = false;
    return true;
}

bool writeProfileString(const QString &fileName, const QString &section, const QString &key,
                        const QString &value)
{
    ProfileDocument document(fileName);
    document.setValue(section, key, value);
    return document.save();
}

} // namespace platform::profile
