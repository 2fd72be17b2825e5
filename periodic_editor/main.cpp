// periodic_editor: edits the elements of the catalog of periodic attributes
// and their dated history in its window, or lists a history from the
// command line.
#include "periodic_editor/command_line.h"
#include "periodic_editor/program_windows.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (periodic_editor::IsHistoryForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return periodic_editor::RunHistoryForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("periodic_editor")},
                                  periodic_editor::CreateProgramWindows);
}
