// Where the structure text lives: "ListStr.txt" in the program's folder when
// a file can be created there, otherwise "C:\ListStr.txt" through the
// DOS-style path map. The walk writes there, and the window loads from there
// at its first tick and after a walk.
#pragma once

#include <QString>

namespace structure_reader {

QString StructureFilePath(const QString &programFolder);

} // namespace structure_reader
