// document_editor: edits the header and table lines of payment documents,
// posts them and creates new ones, in its window; prints a document from
// the command line.
#include "document_editor/command_line.h"
#include "document_editor/program_windows.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("document_editor"),
         .commandLine = {.recognises = document_editor::IsShowForm, .run = document_editor::RunShowForm}},
        document_editor::CreateProgramWindows);
}
