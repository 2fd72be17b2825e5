// catalog_editor: edits the attributes of open type and the note of the
// catalog "СправочникСНеопределеннымиРеквизитами", in its window or, read
// only, from the command line.
#include "catalog_editor/command_line.h"
#include "catalog_editor/program_windows.h"

#include "dialogs/show_form.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("catalog_editor"),
         .commandLine = {.recognises = dialogs::IsShowForm, .run = catalog_editor::RunShowForm}},
        catalog_editor::CreateProgramWindows);
}
