// structure_reader: the window program, or one of its command-line forms.
#include "structure_reader/command_line.h"
#include "structure_reader/main_window.h"
#include "structure_reader/view_file_text_dialog.h"

#include "common/text/instance.h"
#include "common/ui/application.h"
#include "common/ui/program_start.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const QStringList arguments = common::ui::programArguments(argc, argv);

    if (structure_reader::IsCommandLineForm(arguments)) {
        QTextStream errors(stderr);
        if (!structure_reader::FormReachesHost(arguments)) {
            QCoreApplication application(argc, argv);
            return structure_reader::RunCommandLine(arguments, errors);
        }
        // The host lives in this process and may make windows of its own;
        // without a display they go to the offscreen platform.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        common::ui::Application application(argc, argv);
        return structure_reader::RunCommandLine(arguments, errors);
    }

    return common::ui::runProgram(
        argc, argv,
        {.title = QStringLiteral("Structure of DB (Ostrel)"),
         .instanceCheck = [] { return common::CheckSingleInstance(true); }},
        [](common::ui::ProgramWindows &windows) {
            auto &form = windows.create<structure_reader::TForm1>();
            form.setViewDialog(&windows.create<structure_reader::TDlg_ViewFileText>());
        });
}
