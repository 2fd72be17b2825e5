// expr_runner: evaluates expressions of the host's language, in its window or
// with --eval from the command line.
#include "script_runners/command_line.h"
#include "script_runners/eval_expr_form.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (script_runners::IsEvalForm(arguments)) {
        // No QApplication: the host then runs without windows.
        QCoreApplication application(argc, argv);
        return script_runners::RunEvalForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("expr_runner")},
                                  [](common::ui::ProgramWindows &windows) { windows.create<expr_runner::TForm1>(); });
}
