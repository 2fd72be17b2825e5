// Reading and writing the structure text file in Windows-1251 with CR LF.
#include "structure_reader/structure_file.h"

#include "common/error.h"
#include "platform/codepage/codepage.h"
#include "platform/file/regular_file.h"
#include "platform/file/whole_file.h"

#include <QFile>
#include <QFileInfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Splits bytes that come a block at a time into lines by the rules of
// forEachLine; a line that no block holds whole is gathered.
// The line ends of a block, CR and LF looked for together sixteen bytes at a time.
class LineEnds {
public:
    explicit LineEnds(QByteArrayView block)
        : m_block(block)
    {
    }

    // The position of the first CR or LF at or after `from`; the block's size for none.
    qsizetype next(qsizetype from) const
    {
        const char *const begin = m_block.data();
        const qsizetype size = m_block.size();
        qsizetype i = from;
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        for (; size - i >= 16; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(begin + i));
            if (const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))))
                return i + __builtin_ctz(unsigned(found));
        }
#endif
        while (i < size && begin[i] != '\r' && begin[i] != '\n')
            ++i;
        return i;
    }

private:
    QByteArrayView m_block;
};

class LineSplitter {
public:
    template <typename Take>
    void feed(QByteArrayView block, Take take)
    {
        qsizetype start = 0;
        LineEnds ends(block);
        for (qsizetype i; (i = ends.next(start)) < block.size();) {
            const char c = block[i];
            // The LF of a CR LF pair ends no line of its own.
            const bool afterCr = i > 0 ? block[i - 1] == '\r' : m_endsInCr;
            if (c == '\n' && afterCr && i == start && m_partial.isEmpty()) {
                start = i + 1;
                continue;
            }
            if (m_partial.isEmpty()) {
                take(block.sliced(start, i - start));
            } else {
                m_partial.append(block.sliced(start, i - start));
                take(QByteArrayView(m_partial));
                m_partial.clear();
            }
            start = i + 1;
        }
        m_partial.append(block.sliced(start));
        m_endsInCr = !block.isEmpty() ? block.back() == '\r' : m_endsInCr;
    }

    // The last line, when the bytes do not end with a line end.
    template <typename Take>
    void finish(Take take)
    {
        if (!m_partial.isEmpty())
            take(QByteArrayView(m_partial));
    }

private:
    QByteArray m_partial;
    bool m_endsInCr = false;
};

} // namespace

StructureOutline readStructureOutline(const QString &path)
{
    QFile file(path);
    if (const std::optional<QString> refused = platform::file::openForReading(file))
        throw common::Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, *refused));
    return withinMemory(path, [&] {
        // Each byte is one character, and only the bytes of CR and LF are
        // those characters, so the file is split into lines in its bytes,
        // read a block at a time, and each line is decoded into the outline.
        StructureOutline outline;
        // Room for a node a line of 16 bytes, more than a structure text's
        // lines usually take, so that the node lists are seldom copied.
        outline.reserve(file.size(), file.size() / 16 + 1);
        const auto take = [&](QByteArrayView line) {
            int indent = 0;
            while (indent < line.size() && isIndentCharacter(char16_t(line[indent])))
                ++indent;
            const QByteArrayView text = line.sliced(indent);
            const int level = structureLevel(indent, outline.isEmpty() ? -1 : outline.level(outline.size() - 1),
                                             [&] { return platform::codepage::fromCp1251(text.toByteArray()); });
            outline.appendCp1251(level, text);
        };
        constexpr qint64 kBlock = 1 << 16;
        QByteArray block(kBlock, Qt::Uninitialized);
        LineSplitter lines;
        for (qint64 read; (read = file.read(block.data(), kBlock)) > 0;)
            lines.feed(QByteArrayView(block.constData(), read), take);
        lines.finish(take);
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
