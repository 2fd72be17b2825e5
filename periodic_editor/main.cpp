// periodic_editor: edits the elements of the catalog of periodic attributes
// and their dated history in its window, or lists a history from the
// command line.
#include "periodic_editor/command_line.h"
#include "periodic_editor/program_windows.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("periodic_editor"),
         .commandLine = {.recognises = periodic_editor::IsHistoryForm, .run = periodic_editor::RunHistoryForm}},
        periodic_editor::CreateProgramWindows);
}
