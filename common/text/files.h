// File routines: the program's own file and folder, unique file names, and
// the test whether a file can be created where a path points.
#pragma once

#include <QString>

namespace common {

// The full path of the running program's file.
QString ProgramFilePath();

// The folder where the program keeps its files, with a trailing "/": the
// folder of the program's file unless SetProgramFolder chose another (tests
// point it to a scratch folder before creating a window).
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// The name itself when nothing exists under it, otherwise the first of
// folder/base-1.ext, base-2.ext ... (numbers below 999999) that does not
// exist; the name itself when all of them exist. A dangling link counts as
// existing.
QString UniqueFileName(const QString &name);

// True when a new file can be created in the folder that would hold the path:
// the path's folder (the path itself when it ends with "/", or with "\" in
// a DOS-style path), or its nearest existing ancestor when folders are
// missing. A DOS-style path is mapped first; "C:" is the drive's root. The test creates a fresh file there, never touching an existing
// one, and deletes it. Every failure gives false; it never raises.
bool IsDriveWritable(const QString &path);

} // namespace common
