// The forms of the `ostrel` command line that open a base:
//   ostrel COMMANDLINE                       the base in the host's main window
//   ostrel --eval COMMANDLINE EXPRESSION     prints the expression's value
//   ostrel --batch COMMANDLINE FILE          runs the program text in FILE
// COMMANDLINE is the host's own command line, such as "/DE:\Ostrel_example.DB".
#pragma once

#include <QStringList>

namespace host::ostrel {

// True when the arguments (without the program name) ask for one of them.
bool isHostForm(const QStringList &arguments);

// Runs it and returns the exit code: 0 done, 1 failed (the reason on
// standard error), 2 wrong arguments. --eval prints the value as text in
// the user's locale; --batch prints the program's messages to standard
// output. A program file is read as UTF-8 when it is valid UTF-8, otherwise
// as Windows-1251. With a display, a choice the program asks for (`Выбрать`)
// opens the host's selection window; without one it is cancelled.
int runHostForm(int argc, char **argv, const QStringList &arguments);

} // namespace host::ostrel
