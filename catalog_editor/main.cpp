// catalog_editor: edits the attributes of open type and the note of the
// catalog "СправочникСНеопределеннымиРеквизитами", in its window or, read
// only, from the command line.
#include "catalog_editor/command_line.h"
#include "catalog_editor/program_windows.h"

#include "dialogs/show_form.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (dialogs::IsShowForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return catalog_editor::RunShowForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("catalog_editor")},
                                  catalog_editor::CreateProgramWindows);
}
