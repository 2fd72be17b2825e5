// Reading and writing the structure text file in Windows-1251 with CR LF.
#include "structure_reader/structure_file.h"

#include "common/error.h"
#include "platform/codepage/codepage.h"
#include "platform/file/regular_file.h"
#include "platform/file/whole_file.h"

#include <QFile>
#include <QFileInfo>

namespace structure_reader {

namespace {

// Calls `take(begin, end)` for each line of a text of `n` units, split at CR,
// LF or CR LF; a line end after the last line makes no extra empty line.
template <typename Text, typename Take>
void forEachLine(const Text &text, qsizetype n, Take take)
{
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        take(start, end);
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

} // namespace

QStringList textLines(const QString &text)
{
    QStringList lines;
    forEachLine(text, text.size(), [&](qsizetype begin, qsizetype end) { lines.append(text.mid(begin, end - begin)); });
    return lines;
}

namespace {

// A text takes two bytes a character in memory, its lines and tree as much
// again: a file too large for that is refused rather than ending the program.
template <typename Read>
auto withinMemory(const QString &path, Read read)
{
    try {
        return read();
    } catch (const std::bad_alloc &) {
        throw common::Error(QStringLiteral("Cannot open file \"%1\". не хватает памяти, чтобы прочитать файл (%2 байт)")
                                .arg(path)
                                .arg(QFileInfo(path).size()));
    }
}

} // namespace

QStringList readTextLines(const QString &path)
{
    QFile file(path);
    if (const std::optional<QString> refused = platform::file::openForReading(file))
        throw common::Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, *refused));
    return withinMemory(path, [&] { return textLines(platform::codepage::fromCp1251(file.readAll())); });
}

StructureTree readStructureFile(const QString &path)
{
    const QStringList lines = readTextLines(path);
    return withinMemory(path, [&] { return StructureTree::fromLines(lines); });
}

StructureOutline readStructureOutline(const QString &path)
{
    QFile file(path);
    if (const std::optional<QString> refused = platform::file::openForReading(file))
        throw common::Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, *refused));
    return withinMemory(path, [&] {
        // Each byte is one character, and only the bytes of CR and LF are
        // those characters, so the lines are split in the bytes and each is
        // converted on its own.
        const QByteArray bytes = file.readAll();
        StructureOutline outline;
        outline.reserve(bytes.size());
        forEachLine(bytes, bytes.size(), [&](qsizetype begin, qsizetype end) {
            const QString line = platform::codepage::fromCp1251(
                QByteArray::fromRawData(bytes.constData() + begin, end - begin));
            const StructureLine node = structureLine(line, outline.isEmpty() ? -1 : outline.level(outline.size() - 1));
            outline.append(node.level, node.text);
        });
        return outline;
    });
}

void writeStructureText(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += platform::codepage::toCp1251(line);
        bytes += "\r\n";
    }
    if (const std::optional<QString> failed = platform::file::writeWholeFile(path, bytes))
        throw common::Error(QStringLiteral("Cannot create file \"%1\". %2").arg(path, *failed));
}

} // namespace structure_reader
