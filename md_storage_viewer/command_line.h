// The viewer's command-line forms, for scripts and checks:
//   md_storage_viewer --tree FILE
//   md_storage_viewer --extract FILE [--stream PATH] [--out OUT]
// Exit status 0 on success, 1 when FILE is not a compound file, 2 for every
// other failure (a damaged or unreadable file, no such stream, an output
// that cannot be written, wrong arguments); the reason goes to `err` as one
// line.
#pragma once

#include <QIODevice>
#include <QStringList>

namespace md_storage_viewer {

inline const QString kMainStreamName = QStringLiteral("Main MetaData Stream");
inline const QString kExtractFileName = QStringLiteral("Brevant_md_Main_MetaData_Stream.txt");

// True when the arguments (without the program's name) ask for one of the
// forms rather than the window.
bool IsCommandLineForm(const QStringList &arguments);

int RunCommandLine(const QStringList &arguments, QIODevice &out, QIODevice &err);

} // namespace md_storage_viewer
