// The command-line forms of structure_reader, which run the walk, the INI
// export and the load-and-save of the window without a window:
//
//   structure_reader --read COMMANDLINE [--out FILE] [--no-sysid] [--skip N,N,...]
//   structure_reader --export-ini STRUCTURE_FILE [--out FILE]
//   structure_reader --load STRUCTURE_FILE --save FILE
//
// Exit status 0 on success; 1 with "Нет соединения с Ostrel" when the host
// refuses the command line of --read; 2 with the error's text otherwise
// (also for a command line this program cannot read). Messages go to
// standard error.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace structure_reader {

// True when the arguments (without the program's name) ask for one of the
// forms above rather than the window.
bool IsCommandLineForm(const QStringList &arguments);

// True when the form reads a base: the host then lives in this process and
// may make windows of its own, so the program needs the windowing system.
// The other forms only read and write files and start without it.
bool FormReachesHost(const QStringList &arguments);

int RunCommandLine(const QStringList &arguments, QTextStream &errors);

} // namespace structure_reader
