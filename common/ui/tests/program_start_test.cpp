// The program start: instance check first, then title, windows in their
// order, the event loop until the main window closes, windows destroyed last
// to first.
#include "common/error.h"
#include "common/ui/application_title.h"
#include "common/ui/program_start.h"
#include "common/ui/scripted_interaction.h"

#include <QDialog>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

using common::ui::ProgramStart;
using common::ui::ProgramWindows;
using common::ui::ScriptedInteraction;
using Kind = common::ui::Shown::Kind;

namespace {

// Runs startProgram with real windows and reads the order of events from g_events, to which
// Recorded widgets add a line when they are created and destroyed. MainThatCloses ends the event
// loop from inside by closing itself, so startProgram returns without a user. The list is shared
// by the whole file, so a test that reads it clears it first. The last test checks namesAnOption,
// which needs no window.
QStringList g_events;

// Adds the log lines to whichever widget class is given as Base. The name is kept in m_name
// because the destructor needs it again.
template <class Base>
class Recorded : public Base {
public:
    explicit Recorded(const QString &name) : m_name(name)
    {
        // The qualification is needed: Base depends on the template parameter, and an unqualified
        // name would not be looked up in it.
        Base::setObjectName(name);
        g_events << QStringLiteral("create ") + name;
    }
    ~Recorded() override { g_events << QStringLiteral("destroy ") + m_name; }

private:
    QString m_name;
};

// A main window that, once the loop runs, shows its dialog without waiting
// for it and closes itself, as a user would.
class MainThatCloses : public Recorded<QMainWindow> {
public:
    MainThatCloses(const QString &name, QDialog *&dialog)
        : Recorded(name)
    {
        // A zero timer fires only when the event loop runs, which is after startProgram has shown
        // the window. The pointer is captured by reference because the test sets it after this
        // constructor has returned; the test's variable therefore has to outlive the loop.
        QTimer::singleShot(0, this, [this, &dialog] {
            g_events << QStringLiteral("loop runs, main shown: ")
                            + (isVisible() ? QStringLiteral("yes") : QStringLiteral("no"));
            if (dialog)
                dialog->show();
            // The dialog is still visible at this point, so the loop ends only if closing the main
            // window is enough by itself.
            close();
        });
    }
};

} // namespace

TEST(ProgramStart, WindowsAreCreatedInOrderAndLiveUntilTheMainWindowCloses)
{
    g_events.clear();
    ScriptedInteraction script;
    QDialog *dialog = nullptr;
    const int exitCode = common::ui::startProgram(
        {.title = QStringLiteral("Structure of DB (Ostrel)")}, [&dialog](ProgramWindows &windows) {
            windows.create<MainThatCloses>(QStringLiteral("Form1"), dialog);
            dialog = &windows.create<Recorded<QDialog>>(QStringLiteral("Dlg_ViewFileText"));
            // Logged inside the callback, which shows that the title is already set while the
            // windows are being created.
            g_events << QStringLiteral("title ") + common::ui::applicationTitle();
        });
    EXPECT_EQ(exitCode, 0);
    const QStringList expected = {
        "create Form1",      "create Dlg_ViewFileText", "title Structure of DB (Ostrel)",
        "loop runs, main shown: yes", "destroy Dlg_ViewFileText", "destroy Form1",
    };
    // The windows are local to startProgram, so their destroy lines are in the list by the time it
    // returns.
    EXPECT_EQ(g_events, expected);
    EXPECT_TRUE(script.shown().isEmpty());
}

// The check's message box ("... - уже работает") is captioned with the
// application title, so the title is the program's before the check runs.
TEST(ProgramStart, RefusedInstanceCheckEndsTheProgramBeforeAnythingIsCreated)
{
    // Another title is set first, so that the last check cannot pass on the same title left behind
    // by an earlier test.
    common::ui::setApplicationTitle(QStringLiteral("before"));
    bool created = false;
    QString titleAtTheCheck;
    const int exitCode = common::ui::startProgram(
        {.title = QStringLiteral("Structure of DB (Ostrel)"),
         .instanceCheck = [&] {
             titleAtTheCheck = common::ui::applicationTitle();
             return false;
         }},
        [&created](ProgramWindows &) { created = true; });
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(created);
    EXPECT_EQ(titleAtTheCheck, QStringLiteral("Structure of DB (Ostrel)"));
}

TEST(ProgramStart, ErrorWhileCreatingTheWindowsIsShownAndEndsTheProgram)
{
    g_events.clear();
    ScriptedInteraction script;
    const int exitCode = common::ui::startProgram(
        {.title = QStringLiteral("t"), .instanceCheck = [] { return true; }},
        [](ProgramWindows &windows) {
            windows.create<Recorded<QMainWindow>>(QStringLiteral("Form1"));
            // Thrown when Form1 already exists. runHandler turns the error into an error box, and
            // startProgram returns 1, destroying Form1 without running the loop.
            throw common::Error(QStringLiteral("Cannot create file \"ListStr.txt\""));
        });
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(script.texts(Kind::Error), QStringList{QStringLiteral("Cannot create file \"ListStr.txt\"")});
    EXPECT_EQ(g_events, (QStringList{"create Form1", "destroy Form1"}));
}

TEST(ProgramArguments, AnOptionIsNamedAloneOrWithItsValueAnywhereInTheArguments)
{
    const QStringList options = {QStringLiteral("connect"), QStringLiteral("kind")};
    // --kind= counts although its value is empty. In the last case --kinds and --connection=x
    // merely begin like an option, and connect, -kind and ---connect have the wrong number of
    // dashes.
    const std::pair<QStringList, bool> cases[] = {
        {{"--connect", "/DE:\\Ostrel_example.DB"}, true},
        {{"/DE:\\Ostrel_example.DB", "--kind=Приход"}, true},
        {{"--kind="}, true},
        {{}, false},
        {{"connect", "-kind", "--kinds", "--connection=x", "---connect"}, false},
    };
    for (const auto &[arguments, named] : cases)
        EXPECT_EQ(common::ui::namesAnOption(arguments, options), named) << arguments.join(u' ').toStdString();
}
