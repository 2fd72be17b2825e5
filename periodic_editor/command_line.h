// The command-line form of periodic_editor, which runs the history dialog's
// listing without a window:
//   periodic_editor --history COMMANDLINE CODE [ATTRIBUTE]
// prints the history lines of the attribute of the element with that code
// of "СправПериодРекв", exactly as the dialog lists them; without ATTRIBUTE,
// one section per attribute of the window's nine, each the attribute's name
// on a line of its own, its lines, and an empty line. UTF-8, LF.
#pragma once

#include <QStringList>

namespace periodic_editor {

// True when the arguments (without the program name) name the command-line
// form rather than the window.
bool IsHistoryForm(const QStringList &arguments);

// Exit code 0 done; 1 no connection, after "Нет соединения с Ostrel" (with
// the error that kept the server from starting before it); 2 an element or
// attribute not found, a history that cannot be read, a host error or wrong
// arguments, with the message; all messages on standard error.
int RunHistoryForm(const QStringList &arguments);

} // namespace periodic_editor
