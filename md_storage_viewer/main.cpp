// md_storage_viewer: the window, or with --tree / --extract the command-line
// forms, which need no display.
#include "common/ui/program_start.h"
#include "md_storage_viewer/command_line.h"
#include "md_storage_viewer/main_window.h"

#include <QFile>
#include <unistd.h>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);
    if (md_storage_viewer::IsCommandLineForm(arguments)) {
        QFile out;
        QFile err;
        // Unbuffered, so that a failed write shows in the exit status.
        out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        return md_storage_viewer::RunCommandLine(arguments, out, err);
    }
    return common::ui::runProgram(argc, argv, {}, [](common::ui::ProgramWindows &windows) {
        windows.create<md_storage_viewer::TForm1>();
    });
}
