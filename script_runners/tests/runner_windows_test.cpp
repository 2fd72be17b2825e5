// The windows of expr_runner and batch_runner against the substitute host:
// controls and texts, connecting (trimmed command line, colours, focus,
// refusal, replacing and closing), the result log, host errors, and in
// batch_runner the host's main window, showing, hiding, disconnecting and
// running program texts.
#include "script_runners/eval_expr_form.h"
#include "script_runners/execute_batch_form.h"
#include "script_runners/window_lookup.h"

#include "common/host/host_call.h"
#include "common/ui/scripted_interaction.h"
#include "common/ui/form_testing.h"
#include "testing/host_fixture.h"
#include "testing/qt_printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using common::ui::ScriptedInteraction;
using common::ui::clickControl;
using common::ui::formControl;
using common::ui::showsWholeText;
using Kind = common::ui::Shown::Kind;

namespace {

// Drives the runner windows inside the test process with simulated clicks and keys, then checks
// the controls, the messages shown and the host itself. RunnerWindow runs its tests once for each
// program on a form from makeForm, while BatchWindow covers what batch_runner adds. The host's
// window lives in the same process, so hostMainWindows can find it, and the number found tells
// whether an old connection was released. A test creates its ScriptedInteraction before the action
// whose messages it checks.
const QString kMissingBase = QStringLiteral("/DE:\\Нет_такой_базы");

// Reads the palette's Base role, the background a line edit paints behind its text.
QColor boxColour(QWidget &form, const char *box)
{
    return formControl<QLineEdit>(form, box)->palette().color(QPalette::Base);
}

// The host's main windows alive in this process.
QList<QMainWindow *> hostMainWindows()
{
    QList<QMainWindow *> windows;
    // topLevelWidgets lists hidden windows too, which matters because the host keeps its window
    // hidden after connecting. The runner forms are plain QWidgets, so the cast to QMainWindow
    // leaves them out.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<QMainWindow *>(widget);
            window && window->windowTitle().startsWith(QStringLiteral("Velmora")))
            windows.append(window);
    }
    return windows;
}

// Both programs' windows, by the program's name.
std::unique_ptr<script_runners::RunnerForm> makeForm(const std::string &program)
{
    // Any other name gives the expr_runner form, so a new program needs its own branch here before
    // it joins the test values.
    if (program == "batch_runner")
        return std::make_unique<batch_runner::TForm1>();
    return std::make_unique<expr_runner::TForm1>();
}

// Runs against either program's form through their common base, so its tests may use just the
// controls and behaviour RunnerForm provides.
class RunnerWindow : public testing_host::HostTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        form = makeForm(GetParam());
        form->show();
        // The focus tests read QApplication::focusWidget, which is null while no window of the
        // application is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Does not check the outcome, so the refusal test can use it as well; connectToExample adds
    // the check.
    void connectTo(const QString &commandLine)
    {
        formControl<QLineEdit>(*form, "Edit_Ostrelinit")->setText(commandLine);
        clickControl(*form, "SpeedButton1");
    }
    void connectToExample()
    {
        connectTo(testing_host::kExampleCommandLine);
        ASSERT_FALSE(common::IsEmptyValue(form->HostConnection()));
    }
    void evaluate(const QString &expression)
    {
        formControl<QLineEdit>(*form, "Edit_EvalExpr")->setText(expression);
        clickControl(*form, "SpeedButton2");
    }
    QString log() { return formControl<QPlainTextEdit>(*form, "RE_Result")->toPlainText(); }

    // Destroyed before the HostTest base, so a connection still held is released while that base
    // exists.
    std::unique_ptr<script_runners::RunnerForm> form;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(BothPrograms, RunnerWindow, ::testing::Values("expr_runner", "batch_runner"));

TEST_P(RunnerWindow, StartsNotConnectedWithItsDefaults)
{
    EXPECT_TRUE(common::IsEmptyValue(form->HostConnection()));
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    auto *server = formControl<QLineEdit>(*form, "Edit_Ostrelsrv");
    // The name is spelled out instead of taken from RunnerServerName, so a change of the constant
    // fails here.
    EXPECT_EQ(server->text(), QStringLiteral("Marlo.Application"));
    EXPECT_EQ(server->toolTip(), QStringLiteral("Marlo.Application"));
    EXPECT_EQ(formControl<QLineEdit>(*form, "Edit_Ostrelinit")->text(), QStringLiteral("/DE:\\Ostrel_example.DB"));
    EXPECT_EQ(formControl<QLineEdit>(*form, "Edit_EvalExpr")->text(), QString());
    EXPECT_EQ(log(), QString());
    const std::pair<const char *, QString> texts[] = {
        {"SpeedButton1", "Соединить"},
        {"SpeedButton2", "Выполнить"},
    };
    for (const auto &[name, text] : texts)
        EXPECT_EQ(formControl<QAbstractButton>(*form, name)->text(), text) << name;
    const std::pair<const char *, QString> titles[] = {
        {"GroupBox1", "Подключение к Ostrel : "},
        {"GroupBox2", "Метод EvalExpr : "},
        {"GroupBox3", "Результат : "},
    };
    for (const auto &[name, title] : titles)
        EXPECT_EQ(formControl<QGroupBox>(*form, name)->title(), title) << name;
}

TEST_P(RunnerWindow, OpensAtItsSizeWithTheConnectBoxesShowingTheirWholeText)
{
    const bool batch = GetParam() == "batch_runner";
    EXPECT_EQ(form->width(), batch ? 443 : 440);
    EXPECT_EQ(form->height(), batch ? 339 : 248);
    for (const char *box : {"Edit_Ostrelsrv", "Edit_Ostrelinit"})
        EXPECT_TRUE(showsWholeText(formControl<QLineEdit>(*form, box))) << box;
    // The constructor's minimum width; the box may grow with the window but not shrink below it.
    EXPECT_GE(formControl<QLineEdit>(*form, "Edit_EvalExpr")->width(), 329);
}

TEST_P(RunnerWindow, EvaluatingWithoutAConnectionSaysSo)
{
    ScriptedInteraction script;
    evaluate(QStringLiteral("2+3"));
    // The comparison is with a whole list, so a second message would fail it too.
    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Нет соединения с Ostrel"});
    EXPECT_EQ(log(), QString());
}

TEST_P(RunnerWindow, ConnectingTrimsTheCommandLineTurnsTheBoxesYellowAndFocusesTheExpression)
{
    // Read before connecting, so the yellow further down is proved to be a change.
    EXPECT_EQ(boxColour(*form, "Edit_Ostrelinit"), QColor(Qt::white));
    ScriptedInteraction script;
    connectTo(QStringLiteral("  /DE:\\Ostrel_example.DB \t"));

    ASSERT_FALSE(common::IsEmptyValue(form->HostConnection()));
    // The host is asked for the command line it received, because the edit box still holds the
    // untrimmed text.
    EXPECT_EQ(common::ValueText(common::CallMember(form->HostConnection(), QStringLiteral("CommandLine"))),
              QStringLiteral("/DE:\\Ostrel_example.DB"));
    EXPECT_EQ(boxColour(*form, "Edit_Ostrelsrv"), QColor(Qt::yellow));
    EXPECT_EQ(boxColour(*form, "Edit_Ostrelinit"), QColor(Qt::yellow));
    EXPECT_EQ(QApplication::focusWidget(), formControl<QLineEdit>(*form, "Edit_EvalExpr"));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_P(RunnerWindow, ARefusedCommandLineLeavesTheWindowNotConnectedWithWhiteBoxes)
{
    // A connection is made first, so the refusal has something to undo: SpeedButton1Click drops
    // the old host before it tries the new command line.
    connectToExample();
    ScriptedInteraction script;
    connectTo(kMissingBase);

    EXPECT_TRUE(common::IsEmptyValue(form->HostConnection()));
    EXPECT_EQ(boxColour(*form, "Edit_Ostrelsrv"), QColor(Qt::white));
    EXPECT_EQ(boxColour(*form, "Edit_Ostrelinit"), QColor(Qt::white));
    EXPECT_EQ(hostMainWindows().size(), 0) << "the old host was released";
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{}) << "a refusal shows nothing";
}

TEST_P(RunnerWindow, ConnectingAgainReplacesTheConnection)
{
    connectToExample();
    ScriptedInteraction script;
    connectToExample();
    // Two hosts alive at once would give 2 here.
    EXPECT_EQ(hostMainWindows().size(), 1) << "the old host was released";
}

TEST_P(RunnerWindow, EachEvaluationAppendsThreeLinesAndKeepsTheExpression)
{
    connectToExample();
    ScriptedInteraction script;
    // The box keeps its outer blanks after this evaluation, so the click that follows trims the
    // same text again and must log an identical block.
    evaluate(QStringLiteral("  2 + 3 \t"));
    clickControl(*form, "SpeedButton2");
    evaluate(QStringLiteral("\"  текст  \""));

    const QString block = QStringLiteral("-----------------------------\nEvalExpr = 2 + 3\nResult = 5");
    // Nine lines in all. Blanks inside the quotes belong to the expression and stay in its line,
    // while the value's text is trimmed, so the result reads "текст".
    EXPECT_EQ(log(), block + u'\n' + block
                         + QStringLiteral("\n-----------------------------\nEvalExpr = \"  текст  \"\nResult = текст"));
    EXPECT_EQ(formControl<QLineEdit>(*form, "Edit_EvalExpr")->text(), QStringLiteral("\"  текст  \""));
    EXPECT_EQ(QApplication::focusWidget(), formControl<QLineEdit>(*form, "Edit_EvalExpr"));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_P(RunnerWindow, EnterInTheExpressionBoxEvaluatesIt)
{
    connectToExample();
    ScriptedInteraction script;
    auto *box = formControl<QLineEdit>(*form, "Edit_EvalExpr");
    box->setText(QStringLiteral("2 * 3"));
    // Key_Return is the main key and Key_Enter, used further down, the one on the keypad;
    // QLineEdit emits returnPressed for both.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(log(), QStringLiteral("-----------------------------\nEvalExpr = 2 * 3\nResult = 6"));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});

    box->setText(QStringLiteral("1/0"));
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(script.texts(Kind::Error), QStringList{"Строка 1: Деление на ноль\n1/0"});
    // The log still holds just the first block, because Evaluate throws before AppendToLog is
    // reached.
    EXPECT_EQ(log(), QStringLiteral("-----------------------------\nEvalExpr = 2 * 3\nResult = 6"));
}

TEST_P(RunnerWindow, TheLogScrollsToItsNewestLine)
{
    connectToExample();
    ScriptedInteraction script;
    // Ten evaluations append thirty lines, more than the log can show at the window's opening
    // size.
    for (int i = 1; i <= 10; ++i)
        evaluate(QString::number(i));
    const QScrollBar *bar = formControl<QPlainTextEdit>(*form, "RE_Result")->verticalScrollBar();
    // Without a scroll range the next check would compare 0 with 0 and prove nothing.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last result is in view";
}

TEST_P(RunnerWindow, AnExpressionOfBlanksCallsNothingAndReturnsTheFocus)
{
    connectToExample();
    // The focus is put elsewhere first, so finding it in the expression box afterwards is the
    // handler's doing.
    formControl<QLineEdit>(*form, "Edit_Ostrelinit")->setFocus();
    ScriptedInteraction script;
    evaluate(QStringLiteral("  \t "));
    EXPECT_EQ(log(), QString());
    EXPECT_EQ(QApplication::focusWidget(), formControl<QLineEdit>(*form, "Edit_EvalExpr"));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_P(RunnerWindow, AHostErrorShowsTheErrorBoxAndLogsNothing)
{
    connectToExample();
    // Two ways to fail: the first expression breaks while the host evaluates it, the second yields
    // an object, which has no text form.
    const std::pair<QString, QString> cases[] = {
        {"1/0", "Строка 1: Деление на ноль\n1/0"},
        {"Метаданные", "Не удалось преобразовать значение типа Объект в строку"},
    };
    for (const auto &[expression, error] : cases) {
        SCOPED_TRACE(expression.toStdString());
        // Created anew for each case, so the list compared below holds that case's error alone.
        ScriptedInteraction script;
        evaluate(expression);
        EXPECT_EQ(script.texts(Kind::Error), QStringList{error});
        EXPECT_EQ(log(), QString());
    }
}

TEST_P(RunnerWindow, ClosingReleasesTheConnection)
{
    connectToExample();
    // close returns true only when the close event was accepted.
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(common::IsEmptyValue(form->HostConnection()));
    EXPECT_EQ(hostMainWindows().size(), 0);
}

namespace {

// Holds the batch_runner form by its own type, since HostMainWindow and the further controls are
// not part of RunnerForm.
class BatchWindow : public testing_host::HostTest {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void connectToExample()
    {
        formControl<QLineEdit>(form, "Edit_Ostrelinit")->setText(testing_host::kExampleCommandLine);
        clickControl(form, "SpeedButton1");
        ASSERT_FALSE(common::IsEmptyValue(form.HostConnection()));
        // Exactly one window must exist, otherwise front could pick the window of another host.
        ASSERT_EQ(hostMainWindows().size(), 1);
        host = hostMainWindows().front();
    }
    void execute(const QString &program)
    {
        // Replaces the whole program text before the click, so nothing of an earlier program is
        // run again.
        formControl<QPlainTextEdit>(form, "RE_ExecuteBatch")->setPlainText(program);
        clickControl(form, "SpeedButton5");
    }
    static QStringList messagesOf(QMainWindow *window)
    {
        QStringList lines;
        // The host shows a program's messages in this list; they are returned from top to bottom,
        // so the order can be compared as well.
        const auto *list = window->findChild<QListWidget *>(QStringLiteral("MessageWindow"));
        for (int i = 0; i < list->count(); ++i)
            lines.append(list->item(i)->text());
        return lines;
    }

    batch_runner::TForm1 form;
    // Not owned, and null until connectToExample sets it. It must not be used after the host's
    // window is gone.
    QMainWindow *host = nullptr;
};

} // namespace

TEST_F(BatchWindow, HasTheFurtherControlsOfTheProgramText)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Вызов метода ExecuteBatch"));
    const std::pair<const char *, QString> texts[] = {
        {"SpeedButton3", "Показать"},
        {"SpeedButton4", "Скрыть"},
        {"SpeedButton5", "Выполнить"},
        {"SpeedButton6", "Разъединить"},
    };
    for (const auto &[name, text] : texts)
        EXPECT_EQ(formControl<QAbstractButton>(form, name)->text(), text) << name;
    EXPECT_EQ(formControl<QGroupBox>(form, "GroupBox4")->title(), QStringLiteral("Метод ExecuteBatch : "));
    EXPECT_EQ(formControl<QGroupBox>(form, "GroupBox5")->title(), QStringLiteral("Текст : "));
    EXPECT_EQ(formControl<QPlainTextEdit>(form, "RE_ExecuteBatch")->toPlainText(), QString());
    // A handle of 0 stands for no host window found.
    EXPECT_EQ(form.HostMainWindow(), 0u);
}

TEST_F(BatchWindow, TheSplitterSharesTheHeightBetweenTheHalves)
{
    auto *splitter = formControl<QSplitter>(form, "Splitter1");
    EXPECT_EQ(splitter->handleWidth(), 3);
    const QList<int> start = splitter->sizes();
    ASSERT_EQ(start.size(), 2);
    // 28 is the minimum height plainTextBox sets, so the log starts at its lowest.
    EXPECT_EQ(formControl<QPlainTextEdit>(form, "RE_Result")->height(), 28) << "the EvalExpr half starts low";
    // Moves 20 pixels from the lower half to the upper one, then back to the start. The sum stays
    // the same, and the splitter must take both positions exactly.
    for (const int moved : {20, 0}) {
        SCOPED_TRACE(moved);
        splitter->setSizes({start[0] + moved, start[1] - moved});
        EXPECT_EQ(splitter->sizes(), (QList<int>{start[0] + moved, start[1] - moved}));
    }
}

TEST_F(BatchWindow, ConnectingFindsTheHostsMainWindowWhichTheButtonsShowAndHide)
{
    ScriptedInteraction script;
    connectToExample();
    EXPECT_TRUE(script_runners::IsWindowHandle(form.HostMainWindow()));
    // The form found its handle by its own lookup and the test found host among the widgets; equal
    // captions tie the two together.
    EXPECT_EQ(platform::shell::windowCaption(form.HostMainWindow()), host->windowTitle());
    EXPECT_FALSE(host->isVisible()) << "the host keeps its window hidden until something shows it";

    clickControl(form, "SpeedButton3");
    EXPECT_TRUE(host->isVisible());
    clickControl(form, "SpeedButton4");
    EXPECT_FALSE(host->isVisible());
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

namespace {

// Gives the host's main windows made while it lives another caption, as a
// host whose main window the lookup cannot recognise.
class HostWindowRecaptioner : public QObject {
public:
    // A filter on the application sees events before the objects they are meant for, so it also
    // reaches windows that do not exist yet.
    HostWindowRecaptioner() { qApp->installEventFilter(this); }
    ~HostWindowRecaptioner() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QMainWindow *>(watched);
        // Setting the title raises another WindowTitleChange and enters this filter again. The new
        // caption no longer starts with "Velmora", so the second pass changes nothing and the
        // recursion ends.
        if (event->type() == QEvent::WindowTitleChange && window
            && window->objectName() == QStringLiteral("HostMainWindow")
            && window->windowTitle().startsWith(QStringLiteral("Velmora")))
            window->setWindowTitle(QStringLiteral("Окно базы Velmora"));
        // The event goes on to the window, which handles its title change as usual.
        return false;
    }
};

} // namespace

TEST_F(BatchWindow, AHostWindowTheUserClosedIsGoneAndTheBaseStaysOpen)
{
    ScriptedInteraction script;
    connectToExample();
    clickControl(form, "SpeedButton3");
    ASSERT_TRUE(host->isVisible());
    // A QPointer turns null when its window is deleted, whereas host would keep the old address.
    const QPointer<QMainWindow> closed = host;
    host->close();
    // Deletion by deleteLater waits for the event loop, which the test does not enter here; this
    // delivers the pending deletions at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "the closed window still exists";
    EXPECT_TRUE(hostMainWindows().isEmpty());

    clickControl(form, "SpeedButton3");
    clickControl(form, "SpeedButton4");
    EXPECT_TRUE(hostMainWindows().isEmpty()) << "show and hide found the window again";
    execute(QStringLiteral("А = 2 * 3; Сообщить(А);"));
    // Calls the host directly, past the form: an answer of 2 shows that the connection outlived
    // its window.
    EXPECT_EQ(common::ValueText(common::CallMember(form.HostConnection(), QStringLiteral("EvalExpr"),
                                                   QStringLiteral("1 + 1"))),
              QStringLiteral("2"));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_F(BatchWindow, WithoutAHostWindowToFindItSaysSoAndStaysConnected)
{
    // Has to exist before connecting, because the host's window gets its title while the host is
    // being created.
    HostWindowRecaptioner recaptioner;
    ScriptedInteraction script;
    formControl<QLineEdit>(form, "Edit_Ostrelinit")->setText(testing_host::kExampleCommandLine);
    clickControl(form, "SpeedButton1");

    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Главное окно приложения Ostrel не найдено !"});
    EXPECT_FALSE(common::IsEmptyValue(form.HostConnection()));
    EXPECT_EQ(form.HostMainWindow(), 0u);
    // Yellow stands for the connection, not for the window: a failed lookup leaves it in place.
    EXPECT_EQ(boxColour(form, "Edit_Ostrelinit"), QColor(Qt::yellow));

    clickControl(form, "SpeedButton3");
    execute(QStringLiteral("Сообщить(\"без окна\");"));
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Found by object name, as the caption has been changed and hostMainWindows would miss it.
        if (widget->objectName() == QStringLiteral("HostMainWindow")) {
            EXPECT_FALSE(widget->isVisible()) << "neither the button nor the execution shows it";
        }
    }
    // Still the single message from connecting; neither the show button nor the execution repeats
    // it.
    EXPECT_EQ(script.texts(Kind::Message).size(), 1);
}

TEST_F(BatchWindow, DisconnectingReleasesTheHostAndWhitensTheBoxes)
{
    connectToExample();
    ScriptedInteraction script;
    clickControl(form, "SpeedButton6");

    EXPECT_TRUE(common::IsEmptyValue(form.HostConnection()));
    EXPECT_EQ(form.HostMainWindow(), 0u);
    EXPECT_EQ(boxColour(form, "Edit_Ostrelsrv"), QColor(Qt::white));
    EXPECT_EQ(boxColour(form, "Edit_Ostrelinit"), QColor(Qt::white));
    EXPECT_EQ(hostMainWindows().size(), 0);
    // Unlike the EvalExpr button, which reports a missing connection, these three buttons do
    // nothing and stay silent.
    clickControl(form, "SpeedButton3");
    clickControl(form, "SpeedButton4");
    execute(QStringLiteral("Сообщить(\"после\");"));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{}) << "without a connection nothing happens";
}

TEST_F(BatchWindow, ExecutingRunsTheProgramTextAndShowsTheHostWindow)
{
    connectToExample();
    ScriptedInteraction script;
    execute(QStringLiteral("Сообщить(\"Первая\");\nА = 2 * 3;\nСообщить(А);"));

    // The show button was not pressed, so the execution itself brought up the window, hidden since
    // connecting.
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(messagesOf(host), (QStringList{"Первая", "6"}));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_F(BatchWindow, TheProgramTextReachesTheHostUnchanged)
{
    connectToExample();
    ScriptedInteraction script;
    // A no-break space, and a line broken with Shift+Enter, which the box
    // keeps as a line separator inside one paragraph.
    execute(QStringLiteral("Сообщить(\"10\u00A0000\");\u2028Сообщить(\"вторая\");"));

    // QPlainTextEdit::toPlainText returns a no-break space as an ordinary one, so a program read
    // that way would fail the first comparison. Two messages also show that the line separator did
    // not spoil the second statement.
    EXPECT_EQ(messagesOf(host), (QStringList{QStringLiteral("10\u00A0000"), "вторая"}));
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{});
}

TEST_F(BatchWindow, AFailedProgramSaysSoAndStaysInTheBox)
{
    connectToExample();
    ScriptedInteraction script;
    // The call is left unclosed, so the host cannot run the program.
    execute(QStringLiteral("Сообщить("));

    EXPECT_EQ(script.texts(Kind::Message), QStringList{"Ошибка выполнения метода ExecuteBatch"});
    // The text stays, so the user can correct it and run it again.
    EXPECT_EQ(formControl<QPlainTextEdit>(form, "RE_ExecuteBatch")->toPlainText(), QStringLiteral("Сообщить("));
}

TEST_F(BatchWindow, AnEmptyProgramIsStillSent)
{
    connectToExample();
    ScriptedInteraction script;
    // A blank expression is never sent to the host, but an empty program is: the window appears,
    // and no failure message follows.
    execute(QString());
    EXPECT_TRUE(host->isVisible());
    EXPECT_EQ(script.shown(), QList<common::ui::Shown>{}) << "the host ran it and reported success";
}
