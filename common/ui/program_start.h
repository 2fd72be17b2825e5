// The routine every program's main() runs: its command-line form when the
// arguments ask for it, or else the application title (the caption of every
// message box, the single-instance check's too), that check where the
// program uses one, the main window and the dialogs created in their order,
// and the event loop.
//
//   int main(int argc, char **argv)
//   {
//       return common::ui::runProgram(argc, argv,
//           {.title = "Structure of DB (Ostrel)",
//            .instanceCheck = [] { return common::CheckSingleInstance(true); },
//            .commandLine = {.recognises = IsShowForm, .run = RunShowForm}},
//           [](common::ui::ProgramWindows &windows) {
//               windows.create<TForm1>();            // the main window comes first
//               windows.create<TDlg_ViewFileText>();
//           });
//   }
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace common::ui {

// A form that runs instead of the window when the arguments after the
// program's name ask for it, its exit code the program's. It runs without
// windows: the application is a QCoreApplication, so the host started in
// this process makes none either.
struct CommandLineForm {
    std::function<bool(const QStringList &)> recognises{};
    std::function<int(const QStringList &)> run{};
};

struct ProgramStart {
    QString title{};
    // Asked before anything is created; false ends the program at once. The
    // check shows its own messages. Empty when any number of copies may run.
    std::function<bool()> instanceCheck{};
    // Empty for a program that has only its window.
    CommandLineForm commandLine{};
};

// The program's windows, created in order; the first is the main window.
// They live until the event loop ends and are destroyed in reverse order.
class ProgramWindows {
public:
    ProgramWindows() = default;
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;
    ~ProgramWindows();

    template <class Window, class... Args>
    Window &create(Args &&...args)
    {
        auto window = std::make_unique<Window>(std::forward<Args>(args)...);
        Window &created = *window;
        m_windows.push_back(std::move(window));
        return created;
    }

    QWidget *mainWindow() const;
    // Every window, in the order of creation.
    QList<QWidget *> windows() const;

private:
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

using WindowCreation = std::function<void(ProgramWindows &)>;

// The arguments after the program's name, in the system's encoding, as
// main() gets them: before any application exists, so that a program can
// choose between its window and its command-line forms.
QStringList programArguments(int argc, char **argv);

// Whether any argument names one of the options ("connect" and the like),
// spelled "--connect" or "--connect=VALUE": how a program that takes its
// options in any order tells its command-line form from its window.
bool namesAnOption(const QStringList &arguments, const QStringList &options);

// Runs the command-line form when it recognises the arguments; otherwise
// creates the suite's Application and runs startProgram. main() returns
// this.
int runProgram(int argc, char **argv, const ProgramStart &start,
               const WindowCreation &createWindows);

// The start on an existing application: title, check, windows (an error while
// creating them is shown in the error box and ends the program), then the
// main window shown and the event loop run until the main window closes.
// Returns the loop's exit code, or 1 when the program did not start.
int startProgram(const ProgramStart &start, const WindowCreation &createWindows);

} // namespace common::ui
