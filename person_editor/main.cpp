// person_editor: edits the fixed attributes of the person catalog "ФизЛица",
// in its window or, read only, from the command line.
#include "person_editor/command_line.h"
#include "person_editor/program_windows.h"

#include "dialogs/show_form.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("person_editor"),
         .commandLine = {.recognises = dialogs::IsShowForm, .run = person_editor::RunShowForm}},
        person_editor::CreateProgramWindows);
}
