// The byte filter of the text pane and the line form of its text.
#include "md_storage_viewer/stream_text.h"

#include "platform/codepage/codepage.h"

namespace md_storage_viewer {

QString FilterStreamBytes(const QByteArray &bytes)
{
    QByteArray kept;
    kept.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 32 || value == 9 || value == 10 || value == 13)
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
        if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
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

} // namespace md_storage_viewer
