// catalog_sync without its window:
//
//   catalog_sync --reference COMMANDLINE --target COMMANDLINE --structure
//   catalog_sync --reference COMMANDLINE --target COMMANDLINE --transfer CODE[,CODE...] [--without ATTRIBUTE,...]
//
// --structure prints the messages of "Контроль" and then both attribute
// lists as the dialog shows them afterwards, each under its frame's
// caption. --transfer runs "Контроль", removes the --without attributes
// from the reference list as a double click would, and transfers each code
// in order, printing every message the window would show, one a line, and
// "Готово" or "Неудачно ..." per code. Exit status 0 when every transfer
// said "Готово", 1 when a side cannot be connected (after "Нет соединения с
// Ostrel", or the configuration's lack of the catalog), 2 for wrong arguments
// (a --without attribute the reference list lacks among them) or a failed
// host call (the error on standard error), 3 when a transfer said
// "Неудачно ...".
#pragma once

#include <QStringList>

namespace catalog_sync {

// Whether the arguments ask for a command-line form.
bool IsSyncForm(const QStringList &arguments);

// Runs it; the exit status.
int RunSyncForm(const QStringList &arguments);

} // namespace catalog_sync
