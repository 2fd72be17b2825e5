// The command-line forms of the runners, which run without a window through
// the same logic the windows use:
//   expr_runner --connect COMMANDLINE --eval EXPRESSION
//   batch_runner --connect COMMANDLINE --batch FILE
// Without --connect the windows' default command line is used. Results go to
// standard output, failures to standard error. The process must have a
// QCoreApplication and no QApplication, so that the host runs without
// windows and writes its messages to standard output.
#pragma once

#include <QStringList>

namespace script_runners {

// True when the arguments (without the program name) name a command-line
// form rather than the window.
bool IsEvalForm(const QStringList &arguments);
bool IsBatchForm(const QStringList &arguments);

// Evaluates the expression and prints the three log lines. Exit code 0
// done, 1 no connection (after "Нет соединения с Ostrel" or the error that
// kept the server from starting), 2 the evaluation failed (after its error)
// or wrong arguments.
int RunEvalForm(const QStringList &arguments);

// Runs the file's text (UTF-8 when it is valid UTF-8, otherwise
// Windows-1251) through ExecuteBatch; the
// host prints its messages meanwhile. Exit code 0 done, 1 no connection or
// the host reported failure (after "Ошибка выполнения метода
// ExecuteBatch"), 2 a host error, an unreadable file or wrong arguments.
int RunBatchForm(const QStringList &arguments);

} // namespace script_runners
