// A stream's bytes as the text pane shows them, and the pane's lines as
// they go to a file or the clipboard.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace md_storage_viewer {

// Keeps the bytes 9, 10, 13 and every byte from 32 up, drops the other
// control bytes, and reads the rest as Windows-1251 characters.
QString FilterStreamBytes(const QByteArray &bytes);

// Lines end at CR, LF or CR LF; a break at the very end opens no new line.
QStringList SplitLines(const QString &text);

// Every line followed by CR LF.
QString LinesWithBreaks(const QStringList &lines);

// The same in Windows-1251; a character read from the file by
// FilterStreamBytes comes back as the same byte.
QByteArray LinesToFileBytes(const QStringList &lines);

// A stream's text as it goes to a file, made from its bytes in one pass and
// handed to `write` a block at a time: the bytes that LinesToFileBytes gives
// for the stream's lines (the filtered bytes are already Windows-1251, and
// every line break becomes CR LF). Stops at the first block `write` refuses
// and returns false then.
bool WriteStreamText(const QByteArray &bytes, const std::function<bool(const QByteArray &block)> &write);

} // namespace md_storage_viewer
