// Program start: the command-line form, or instance check, title, windows,
// event loop.
#include "common/ui/program_start.h"

#include "common/ui/application.h"
#include "common/ui/application_title.h"
#include "common/ui/handler.h"

#include <QCoreApplication>

namespace common::ui {

// Takes a program from main() to its exit code. runProgram offers the arguments to the
// command-line form first; otherwise it builds the Application and hands over to startProgram,
// which lets the caller's callback fill a local ProgramWindows. Because that object is local, the
// windows are destroyed when startProgram returns, while the application still exists.
ProgramWindows::~ProgramWindows()
{
    // A vector does not promise the order in which it destroys its elements; popping from the back
    // makes the main window go last.
    while (!m_windows.empty())
        m_windows.pop_back();
}

QWidget *ProgramWindows::mainWindow() const
{
    return m_windows.empty() ? nullptr : m_windows.front().get();
}

QList<QWidget *> ProgramWindows::windows() const
{
    QList<QWidget *> all;
    for (const std::unique_ptr<QWidget> &window : m_windows)
        all.append(window.get());
    return all;
}

QStringList programArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

bool namesAnOption(const QStringList &arguments, const QStringList &options)
{
    for (const QString &argument : arguments) {
        for (const QString &option : options) {
            const QString spelled = QStringLiteral("--") + option;
            // The = is part of the match, so for the option kind, --kind=x fits and --kinds does
            // not.
            if (argument == spelled || argument.startsWith(spelled + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

int runProgram(int argc, char **argv, const ProgramStart &start,
               const WindowCreation &createWindows)
{
    if (start.commandLine.recognises) {
        const QStringList arguments = programArguments(argc, argv);
        if (start.commandLine.recognises(arguments)) {
            // Qt allows one application object at a time, so this branch returns before the
            // Application below is built.
            QCoreApplication application(argc, argv);
            return start.commandLine.run(arguments);
        }
    }
    Application application(argc, argv);
    return startProgram(start, createWindows);
}

int startProgram(const ProgramStart &start, const WindowCreation &createWindows)
{
    constexpr int notStarted = 1;
    // The title first: it is the caption of the check's message boxes.
    setApplicationTitle(start.title);
    if (start.instanceCheck && !start.instanceCheck())
        return notStarted;

    ProgramWindows windows;
    if (!runHandler([&] { createWindows(windows); }))
        return notStarted;
    QWidget *mainWindow = windows.mainWindow();
    if (!mainWindow)
        return notStarted;
    // Closing the main window ends the program, whatever dialogs are open.
    QApplication::setQuitOnLastWindowClosed(true);
    // Qt quits once no visible window with this attribute is left. The loop reaches only windows
    // that exist by now, so it has to follow the creation callback.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setAttribute(Qt::WA_QuitOnClose, window == mainWindow);
    mainWindow->show();
    return QApplication::exec();
}

} // namespace common::ui
