// The command-line form of doc_attr_checker, which runs without a window
// through the same operations the window uses:
//   doc_attr_checker --connect COMMANDLINE [--kind KIND] [--classify IDENTIFIER]
// prints the list box's lines after a read of KIND (by default
// "ИзменениеСостоянияФизЛиц"), or with --classify the check's message.
// Without --connect the window's default command line is used. The process
// must have a QCoreApplication and no QApplication, so that the host runs
// without windows.
#pragma once

#include <QStringList>

namespace doc_attr_checker {

// True when the arguments (without the program name) name the command-line
// form rather than the window.
bool IsCheckerForm(const QStringList &arguments);

// Exit code 0 done; 1 no connection (after "Нет соединения с Ostrel" or the
// error that kept the server from starting); 2 a host error or wrong
// arguments, after its text on standard error.
int RunCheckerForm(const QStringList &arguments);

} // namespace doc_attr_checker
