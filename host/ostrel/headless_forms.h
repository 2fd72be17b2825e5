// The forms of the `ostrel` command line that run without a window:
//   ostrel --create-example [--force]
//   ostrel --create-large FOLDER [--catalogs N] [--attributes M] [--documents K] [--elements E]
#pragma once

#include <QStringList>
#include <optional>

namespace host::ostrel {

// True when the arguments (without the program name) ask for a headless form.
bool isHeadlessForm(const QStringList &arguments);

// Runs it and returns the exit code: 0 done, 1 failed, 2 wrong arguments.
// Each base's folder goes to standard output, one a line; messages go to
// standard error.
int runHeadlessForm(const QStringList &arguments);

} // namespace host::ostrel
