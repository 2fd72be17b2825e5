// batch_runner: evaluates expressions and runs program texts of the host's
// language, in its window or with --batch from the command line.
#include "script_runners/command_line.h"
#include "script_runners/execute_batch_form.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    // The host of the command-line form prints the program's messages to
    // standard output.
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("batch_runner"),
         .commandLine = {.recognises = script_runners::IsBatchForm, .run = script_runners::RunBatchForm}},
        [](common::ui::ProgramWindows &windows) { windows.create<batch_runner::TForm1>(); });
}
