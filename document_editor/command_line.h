// The read-only command-line form of document_editor, which reads a payment
// document through the same operations the window uses:
//   document_editor --show COMMANDLINE NUMBER
// prints the header, one "name<TAB>text" line each for "Дата", "Город",
// "Комментарий" and "Всего" (the line count), then one line per table line
// with its six fields as the window shows them, separated by tabs. The
// process must have a QCoreApplication and no QApplication, so that the
// host runs without windows.
#pragma once

#include <QStringList>

namespace document_editor {

// True when the arguments (without the program name) name the command-line
// form rather than the window.
bool IsShowForm(const QStringList &arguments);

// Exit code 0 done; 1 no connection, after "Нет соединения с Ostrel" (with
// the error that kept the server from starting before it); 2 after the
// not-found message,
// a host error or wrong arguments, on standard error.
int RunShowForm(const QStringList &arguments);

} // namespace document_editor
