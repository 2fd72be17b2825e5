// The structure text on disk: Windows-1251, one line per record, every line
// ended by CR LF. Reading splits at CR, LF or CR LF.
#pragma once

#include "structure_reader/structure_outline.h"
#include "structure_reader/structure_tree.h"

#include <QString>
#include <QStringList>

namespace structure_reader {

// The lines of a text file; a line end after the last line makes no extra
// empty line. Raises common::Error when the file cannot be opened or is not
// a regular file.
QStringList readTextLines(const QString &path);

// The lines of a text, split at CR, LF or CR LF, as readTextLines splits a
// file's text.
QStringList textLines(const QString &text);

// readTextLines followed by StructureTree::fromLines.
StructureTree readStructureFile(const QString &path);

// The file's nodes by the rules of readStructureFile, read a line at a time
// into an outline; the same errors.
StructureOutline readStructureOutline(const QString &path);

// Writes the lines, each ended by CR LF, by the whole-file rules of
// platform/file: a file is replaced only when all of it is written, so a
// failure leaves the previous file as it was; a device is written into.
// Raises common::Error "Cannot create file "PATH". REASON" when that fails.
void writeStructureText(const QString &path, const QStringList &lines);

} // namespace structure_reader
