// The "Структура" button against the substitute host: a walk that shows the
// example base's structure, what the window shows meanwhile, a second press
// during the walk, and the walks that the host refuses or a host call ends.
#include "structure_reader/structure_file.h"
#include "walk_bases.h"
#include "window_fixture.h"

#include "common/ui/application_title.h"
#include "testing/qt_printers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

namespace structure_reader::testing {
namespace {

using Kind = common::ui::Shown::Kind;

// Runs the window's walk through its controls, then compares the tree, the structure file and the
// prompts the script recorded. The click on SpeedButton2 returns only when the walk has ended, yet
// timers fire while it runs, so a test that looks at the window in between starts a timer before
// the click and keeps what it saw in locals. Start comes before any use of a control, and a
// ListStr.txt written before Start is what the window shows at first.
const QByteArray kOldStructure = "old\r\n\tline\r\n";

class WalkWindow : public WindowFixture {
protected:
    // Runs once before the suite's first test, not before each test.
    static void SetUpTestSuite() { testing_host::prepareHost(); }

    // Needs Start first, which creates the form that holds the edit; the next press of the button
    // walks with this text.
    void SetCommandLine(const QString &text) { Control<QLineEdit>("Edit_Ostrelinit")->setText(text); }

    // The window is as it is between walks.
    void ExpectIdle()
    {
        EXPECT_FALSE(Control("Panel9")->isVisible());
        EXPECT_FALSE(Control("Panel11")->isVisible());
        EXPECT_FALSE(Control("Gauge2")->isVisible());
        EXPECT_TRUE(Control("Panel6")->isVisible());
        EXPECT_TRUE(Tree()->isVisible());
        EXPECT_EQ(Text("Panel16"), "");
        EXPECT_EQ(Control<QGroupBox>("GroupBox5")->toolTip(), "");
        EXPECT_EQ(common::ui::applicationTitle(), "Structure of DB (Ostrel)");
    }
};

TEST_F(WalkWindow, WalkShowsTheStructureItWrote)
{
    Start();
    // ExpectIdle compares the title with this text at the end, so the walk has to leave the same
    // title behind that it found.
    common::ui::setApplicationTitle("Structure of DB (Ostrel)");
    Click("SpeedButton2");
    EXPECT_TRUE(m_script.texts(Kind::Error).isEmpty()) << m_script.texts(Kind::Error).join("; ").toStdString();
    const QString file = Path("ListStr.txt");
    ASSERT_TRUE(QFile::exists(file));
    // Reads the file back, so the tree on screen and the text on disk must agree line by line.
    EXPECT_EQ(ShownTree().toLines(), readStructureFile(file).toLines());
    EXPECT_TRUE(ShownTree().node(0).text.startsWith("ОбщаяИнформация ["));
    EXPECT_EQ(ShownTree().node(1).text, "Идентификатор=Ostrel_example");
    EXPECT_NE(Text("LabelDateStr"), "");
    // The beep is the only thing the script may have recorded, so a prompt of any other kind fails
    // here too.
    EXPECT_EQ(m_script.shown().size(), 1);
    EXPECT_EQ(m_script.shown().first().kind, Kind::Beep);
    // Row 1 of the top level is the second section, not node(1), which is a line inside the first
    // section.
    EXPECT_TRUE(Tree()->isExpanded(Tree()->model()->index(1, 0)));
    EXPECT_EQ(Tree()->currentIndex(), Tree()->model()->index(0, 0));
    ExpectIdle();
}

TEST_F(WalkWindow, ProgressTextsDoNotWidenTheWindow)
{
    Start();
    m_form->showNormal();
    m_form->resize(643, 400);
    QCoreApplication::processEvents();
    // Stops the test if the platform did not grant the width, since the comparison after the walk
    // would then prove nothing.
    ASSERT_EQ(m_form->width(), 643);
    // The example base's longest catalog name makes the longest progress text.
    QString longestInfo;
    QTimer probe;
    // With an interval of 0 the timer fires whenever the walk lets events run, so it samples the
    // label many times and keeps the text with the most characters.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (Text("LabelInfo1").size() > longestInfo.size())
            longestInfo = Text("LabelInfo1");
    });
    probe.start(0);
    Click("SpeedButton2");
    probe.stop();
    // Proves that the long name really was on the label; without it the width check could pass on
    // short texts alone.
    EXPECT_TRUE(longestInfo.contains("СправочникСНеопределеннымиРеквизитами")) << longestInfo.toStdString();
    EXPECT_EQ(m_form->width(), 643);
}

TEST_F(WalkWindow, DuringTheWalkTheConnectionShowsAndASecondPressIsIgnored)
{
    Start();
    bool ran = false, connectionShown = false, treeHidden = false;
    QString phase, hint;
    // Queued before the click, so it runs when the walk first processes events, inside the outer
    // Click. Its own Click is therefore the second press during a walk.
    QTimer::singleShot(0, m_form.get(), [&] {
        ran = true;
        connectionShown = Control("Panel9")->isVisible();
        treeHidden = !Tree()->isVisible() && Control("Panel12")->isVisible();
        phase = Text("Panel16");
        hint = Control<QGroupBox>("GroupBox5")->toolTip();
        Click("SpeedButton2");
    });
    Click("SpeedButton2");
    // If the handler had not run during the walk, the flags below would still hold their initial
    // values.
    ASSERT_TRUE(ran);
    EXPECT_TRUE(connectionShown);
    EXPECT_TRUE(treeHidden);
    EXPECT_EQ(phase, "Общая");
    EXPECT_EQ(hint, "Двойной щелчок - скрыть/показать процесс считывания");
    // One walk ran to its end: one beep.
    EXPECT_EQ(m_script.texts(Kind::Beep).size(), 1);
    EXPECT_TRUE(m_script.texts(Kind::Error).isEmpty());
    ExpectIdle();
}

TEST_F(WalkWindow, TheToolRowAndTheTreeStayWhereTheyAreDuringTheWalk)
{
    Start();
    m_form->showNormal();
    m_form->resize(643, 400);
    QCoreApplication::processEvents();
    // Maps to window coordinates, so a move of any parent panel shows up as well as a move of the
    // control itself.
    const auto place = [&](const char *name) {
        QWidget *w = Control(name);
        return QRect(w->mapTo(m_form.get(), QPoint(0, 0)), w->size());
    };
    const QRect tools = place("SpeedButton3");
    const QRect tree = place("GroupBox5");
    QRect toolsDuring;
    QRect treeDuring;
    bool connectionShown = false;
    QTimer::singleShot(0, m_form.get(), [&] {
        // Lets pending layout changes take effect before measuring; otherwise the old geometry
        // could be read and a shift missed.
        QCoreApplication::processEvents();
        connectionShown = Control("Panel9")->isVisible();
        toolsDuring = place("SpeedButton3");
        treeDuring = place("GroupBox5");
    });
    Click("SpeedButton2");
    ASSERT_TRUE(connectionShown);
    EXPECT_EQ(toolsDuring, tools);
    EXPECT_EQ(treeDuring, tree);
    QCoreApplication::processEvents();
    EXPECT_EQ(place("SpeedButton3"), tools);
    EXPECT_EQ(place("GroupBox5"), tree);
}

TEST_F(WalkWindow, CheckListAndSysIdDecideWhatIsRead)
{
    Start();
    auto *list = Control<QListWidget>("ListWhat");
    list->item(OptCatalogs)->setCheckState(Qt::Unchecked);
    list->item(OptRegisters)->setCheckState(Qt::Unchecked);
    Control<QCheckBox>("CB_Yes_Sys_ID")->setChecked(false);
    Click("SpeedButton2");
    QStringList sections;
    QStringList valueLines;
    const StructureTree &tree = ShownTree();
    for (int i = 0; i < tree.size(); ++i) {
        // Nodes come in text order, so a level 0 node opens a section and the nodes after it
        // belong to that section. Only the first word of its text is kept, as in "ОбщаяИнформация
        // [". Calling last() relies on a level 0 node having come first.
        if (tree.node(i).level == 0)
            sections << tree.node(i).text.section(u' ', 0, 0);
        else if (tree.node(i).level == 2 && sections.last() == "Перечисления")
            valueLines << tree.node(i).text;
    }
    EXPECT_EQ(sections, (QStringList{"ОбщаяИнформация", "Константы", "Перечисления", "Документы"}));
    // An empty list would let the loop below pass without checking a single value.
    ASSERT_FALSE(valueLines.isEmpty());
    // With CB_Yes_Sys_ID unticked nothing may follow the equals sign.
    for (const QString &line : valueLines)
        EXPECT_TRUE(line.endsWith(u'=')) << line.toStdString();
}

TEST_F(WalkWindow, RefusedCommandLineChangesNothing)
{
    // Written before Start so that the window loads it and there is an old tree to keep.
    WriteFile(Path("ListStr.txt"), kOldStructure);
    Start();
    SetCommandLine("/DE:\\Нет_такой_базы");
    Click("SpeedButton2");
    EXPECT_TRUE(m_script.shown().isEmpty());
    EXPECT_EQ(ShownTree().toLines(), (QStringList{"old", "\tline"}));
    EXPECT_EQ(ReadFile(Path("ListStr.txt")), kOldStructure);
    ExpectIdle();
}

TEST_F(WalkWindow, FailedWalkShowsTheHostsErrorAndKeepsTheOldFileAndTree)
{
    WriteFile(Path("ListStr.txt"), kOldStructure);
    Start();
    SetCommandLine(GeneratedBase());
    Click("SpeedButton2");
    const QStringList errors = m_script.texts(Kind::Error);
    // An assertion, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("гл9_Перечисление_Получить_SysID_ЗначенияПоНомеру")) << errors[0].toStdString();
    EXPECT_TRUE(m_script.texts(Kind::Beep).isEmpty());
    // Compares raw bytes, so even a rewrite of the same lines with other line ends would fail.
    EXPECT_EQ(ReadFile(Path("ListStr.txt")), kOldStructure);
    EXPECT_EQ(ShownTree().toLines(), (QStringList{"old", "\tline"}));
    // The date panel tells when the structure shown was read: the file's
    // structure has no date, and the failed walk did not read one.
    EXPECT_EQ(Text("LabelDateStr"), "");
    ExpectIdle();
}

} // namespace
} // namespace structure_reader::testing
