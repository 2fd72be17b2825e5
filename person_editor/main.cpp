// person_editor: edits the fixed attributes of the person catalog "ФизЛица",
// in its window or, read only, from the command line.
#include "person_editor/command_line.h"
#include "person_editor/program_windows.h"

#include "dialogs/show_form.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (dialogs::IsShowForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return person_editor::RunShowForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("person_editor")},
                                  person_editor::CreateProgramWindows);
}
