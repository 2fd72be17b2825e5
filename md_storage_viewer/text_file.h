// Writing the text pane's lines to a file, for the save menu and --extract:
// a file is replaced whole through QSaveFile; a device or a pipe named as
// the target (such as /dev/stdout) is written directly, since it keeps no
// old content and renaming a file over it would replace the device itself.
#pragma once

#include <QString>
#include <QStringList>

namespace md_storage_viewer {

// Every line followed by CR LF, in Windows-1251. Throws common::Error when
// the target cannot be written.
void SaveLines(const QString &path, const QStringList &lines);

} // namespace md_storage_viewer
