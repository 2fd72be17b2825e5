// expr_runner: evaluates expressions of the host's language, in its window or
// with --eval from the command line.
#include "script_runners/command_line.h"
#include "script_runners/eval_expr_form.h"

#include "common/ui/program_start.h"

int main(int argc, char **argv)
{
    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("expr_runner"),
         .commandLine = {.recognises = script_runners::IsEvalForm, .run = script_runners::RunEvalForm}},
        [](common::ui::ProgramWindows &windows) { windows.create<expr_runner::TForm1>(); });
}
