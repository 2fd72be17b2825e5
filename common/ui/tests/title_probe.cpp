// A helper program for the test of the application title on an X11 display.
// It starts as the programs do, with a title and a main window of its own
// caption; once the window is shown it changes the title, as a walk reports
// its progress there, and prints the window's X11 id.
//   title_probe CAPTION TITLE NEXT_TITLE
#include "common/ui/application_title.h"
#include "common/ui/program_start.h"

#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    const QString caption = QString::fromUtf8(argv[1]);
    const QString nextTitle = QString::fromUtf8(argv[3]);
    return common::ui::runProgram(argc, argv, {.title = QString::fromUtf8(argv[2])},
                                  [&](common::ui::ProgramWindows &windows) {
        QWidget &main = windows.create<QWidget>();
        main.setWindowTitle(caption);
        main.resize(200, 100);
        QTimer::singleShot(0, &main, [&main, nextTitle] {
            common::ui::setApplicationTitle(nextTitle);
            std::printf("%llu\n", static_cast<unsigned long long>(main.winId()));
            std::fflush(stdout);
        });
    });
}
