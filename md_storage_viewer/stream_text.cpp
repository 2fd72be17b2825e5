// The byte filter of the text pane and the line form of its text.
#include "md_storage_viewer/stream_text.h"

#include "platform/codepage/codepage.h"

namespace md_storage_viewer {

namespace {

// Turns stream bytes into pane lines and lines into file bytes, by two routes that must agree. The
// pane goes through FilterStreamBytes and SplitLines, and its lines return through
// LinesToFileBytes; WriteStreamText reaches the same bytes without building strings. Both routes
// share IsKeptByte, so a change to the kept bytes reaches both.
bool IsKeptByte(unsigned char value)
{
    return value >= 32 || value == 9 || value == 10 || value == 13;
}

} // namespace

QString FilterStreamBytes(const QByteArray &bytes)
{
    QByteArray kept;
    kept.reserve(bytes.size());
    for (char byte : bytes) {
        if (IsKeptByte(static_cast<unsigned char>(byte)))
            kept.append(byte);
    }
    return platform::codepage::fromCp1251(kept);
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Takes CR LF as one break; without the skip, "a\r\nb" would give an empty line between a
        // and b.
        if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // "ab\r\n" gives one line, "\r\n" gives one empty line, and an empty text gives none.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString LinesWithBreaks(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QByteArray LinesToFileBytes(const QStringList &lines)
{
    return platform::codepage::toCp1251(LinesWithBreaks(lines));
}

bool WriteStreamText(const QByteArray &bytes, const std::function<bool(const QByteArray &block)> &write)
{
    constexpr qsizetype kBlock = 1 << 16;
    QByteArray block(kBlock + 2, Qt::Uninitialized);  // room for a CR LF past the limit
    char *const begin = block.data();
    char *out = begin;
    const auto flush = [&] {
        // The block only points into the shared buffer, which the next bytes overwrite, so `write`
        // must use it up before returning.
        const bool written = write(QByteArray::fromRawData(begin, out - begin));
        out = begin;
        return written;
    };
    bool afterCr = false;    // the last kept byte was CR, so an LF now ends no further line
    bool lineOpen = false;   // bytes of a line not yet ended
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (!IsKeptByte(value))
            continue;
        // For "a\r\n\nb" the CR writes a break, the first LF nothing, the second LF another break,
        // and b leaves a line open.
        if (value == '\r' || (value == '\n' && !afterCr)) {
            *out++ = '\r';
            *out++ = '\n';
            lineOpen = false;
        } else if (value != '\n') {
            *out++ = byte;
            lineOpen = true;
        }
        // Dropped bytes never get here, so CR, 0, LF is still one break, as in the filtered text.
        afterCr = value == '\r';
        if (out - begin >= kBlock && !flush())
            return false;
    }
    if (lineOpen) {
        *out++ = '\r';
        *out++ = '\n';
    }
    // Without kept bytes `write` is not called at all, and the result is true.
    return out == begin || flush();
}

} // namespace md_storage_viewer
