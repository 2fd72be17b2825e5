// The read-only command-line form of the catalog editors, running the
// window's own search and box filling without a window:
//   PROGRAM --show COMMANDLINE CODE
// connects with COMMANDLINE, opens the editor's catalog, finds CODE as the
// window's spin edit would hold it and prints one line per box the window
// fills, "Name<TAB>text" (the name only for a group). In a box's text a line
// break is written "\n", a carriage return "\r", a tab "\t" and a backslash
// "\\", so that every box stays on its line. The process must have a
// QCoreApplication and no QApplication, so that the host runs without windows.
#pragma once

#include "dialogs/element_search.h"

#include <QStringList>
#include <functional>

namespace dialogs {

struct ShowForm {
    // The program's name, for the usage line.
    QString program;
    QString catalogKind;
    // The attribute boxes of the element the catalog object stands on, as
    // the window fills them; `codeText` is the code as the window shows it.
    std::function<QList<BoxText>(const common::HostValue &connection, const common::HostValue &catalog,
                                 const QString &codeText)> attributeBoxes;
};

// True when the arguments (without the program name) start with "--show".
bool IsShowForm(const QStringList &arguments);

// Exit code 0 shown; 1 no connection ("Нет соединения с Ostrel" on standard
// error, after the error that kept the server from starting); 2 the code
// not found (the window's message), the catalog not opened, a host error or
// wrong arguments, after its text on standard error.
int RunShowForm(const QStringList &arguments, const ShowForm &form);

// "Name<TAB>text" with the text's line breaks, tabs and backslashes escaped.
QString BoxLine(const BoxText &box);

} // namespace dialogs
