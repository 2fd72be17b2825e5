// batch_runner: evaluates expressions and runs program texts of the host's
// language, in its window or with --batch from the command line.
#include "script_runners/command_line.h"
#include "script_runners/execute_batch_form.h"

#include "common/ui/program_start.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (script_runners::IsBatchForm(arguments)) {
        // No QApplication: the host then runs without windows and prints its
        // messages to standard output.
        QCoreApplication application(argc, argv);
        return script_runners::RunBatchForm(arguments);
    }
    return common::ui::runProgram(argc, argv, {.title = QStringLiteral("batch_runner")},
                                  [](common::ui::ProgramWindows &windows) { windows.create<batch_runner::TForm1>(); });
}
