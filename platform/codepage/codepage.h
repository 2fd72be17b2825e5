// Windows-1251, the single-byte code page of every file the tools exchange.
// This is the one place where bytes and QString meet.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform::codepage {

// Every byte maps to one character. The byte 0x98, which the code page leaves
// undefined, maps to U+0098 so that a text read and written back keeps it.
QString fromCp1251(const QByteArray &bytes);

// The same into memory with room for bytes.size() characters; the end of
// the characters written (for readers that collect many lines into one
// buffer without a text of their own for each).
char16_t *readCp1251(char16_t *out, QByteArrayView bytes);

// A character the code page cannot hold is written as one '?' (also one
// outside the basic plane, which a QString holds in two code units).
QByteArray toCp1251(const QString &text);

// The same, appended to `bytes` (for writers that put many texts into one
// buffer).
void appendCp1251(QByteArray &bytes, QStringView text);

// The same into memory with room for text.size() bytes; the end of the
// bytes written (for writers that fill a buffer of their own).
char *writeCp1251(char *out, QStringView text);

// The byte for one character, or '?' when the code page has none.
char toCp1251(QChar ch);

// A text file that may have been written on this system or on the original
// one: UTF-8 (without its byte-order mark) when the bytes are valid UTF-8,
// otherwise Windows-1251. Bytes that are mostly UTF-8 characters of several
// bytes with a few bytes that are not (a file edited in both code pages) are
// neither: nullopt, with the reason naming the line of the first such byte.
std::optional<QString> fromUtf8OrCp1251(const QByteArray &bytes, QString *reason);

} // namespace platform::codepage
