// The structure reader's window driven by its control names: the first
// tick, the check-list rules, save and load, expand and collapse, the INI
// export with its file view, and the failure paths with their messages.
#include "window_fixture.h"

#include "platform/codepage/codepage.h"
#include "testing/qt_printers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

namespace structure_reader::testing {
namespace {

using Kind = common::ui::Shown::Kind;

// Six lines in Windows-1251 at levels 0, 1, 0, 1, 2 and 3, so a tree built from them has six nodes
// and two top-level ones. The tests below count on both positions of the catalogs line: it is node
// 2 in file order but row 1 among the top-level rows.
const QByteArray kSmallStructure =
    "\xce\xe1\xf9\xe0\xff\xc8\xed\xf4\xee\xf0\xec\xe0\xf6\xe8\xff [22.12.2026 10:00:00]\r\n" // ОбщаяИнформация
    "\t\xc8\xe4\xe5\xed\xf2\xe8\xf4\xe8\xea\xe0\xf2\xee\xf0=Demo\r\n"                        // Идентификатор=Demo
    "\xd1\xef\xf0\xe0\xe2\xee\xf7\xed\xe8\xea\xe8 [1]\r\n"                                   // Справочники [1]
    "\tA\r\n"
    "\t\t\xca\xee\xe4\r\n"                                                                   // Код
    "\t\t\tLen=5\r\n";

// Adds nothing to the fixture. It gives these tests their own suite name and is the base of the
// parameterised check-list suite.
class StructureReaderWindow : public WindowFixture {};

TEST_F(StructureReaderWindow, ControlsStartWithTheirDefaults)
{
    Start();
    EXPECT_EQ(m_form->windowTitle(), "Структура Базы Данных Ostrel");
    EXPECT_EQ(Control<QLineEdit>("Edit_Ostrelsrv")->text(), "Marlo.Application");
    EXPECT_EQ(Control<QLineEdit>("Edit_Ostrelinit")->text(), "/DE:\\Ostrel_example.DB");
    EXPECT_TRUE(Control<QCheckBox>("CB_Yes_Sys_ID")->isChecked());
    EXPECT_EQ(Control<QAbstractButton>("SpeedButton2")->text(), "Структура");
    EXPECT_EQ(Control<QAbstractButton>("SpeedButton6")->toolTip(),
              "Создать список справочников, документов и регистров");
    EXPECT_FALSE(Control("Panel9")->isVisible());
    EXPECT_FALSE(Control("Panel11")->isVisible());
    EXPECT_FALSE(Control("Gauge2")->isVisible());
    auto *list = Control<QListWidget>("ListWhat");
    // The check is fatal because item(7) below would be null in a shorter list. The rows run from
    // 0 to 16, and the click cases further down use these row numbers.
    ASSERT_EQ(list->count(), 17);
    // The five leading blanks belong to the item's text. Row 7 is one of the four rows (4 to 7)
    // that follow row 3 when it is unticked.
    EXPECT_EQ(list->item(7)->text(), "     ТаблЧасть");
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked) << i;
}

TEST_F(StructureReaderWindow, FirstTickWithoutStructureFileMaximisesWithEmptyTree)
{
    Start();
    // No ListStr.txt was written before the start, so this is the path where the first tick finds
    // nothing to load. The window is still maximised, and the clock label is already filled.
    EXPECT_TRUE(m_form->isMaximized());
    EXPECT_TRUE(ShownTree().isEmpty());
    EXPECT_EQ(Text("LabelDateStr"), "");
    EXPECT_EQ(Text("LabelInfo1"), "");
    EXPECT_TRUE(Text("LabelTime").startsWith("  ")) << Text("LabelTime").toStdString();
    EXPECT_EQ(Control<QTimer>("Timer1")->interval(), 1000);
    // The timer must outlive the first tick, because the same timer goes on driving the clock once
    // a second.
    EXPECT_TRUE(Control<QTimer>("Timer1")->isActive());
}

TEST_F(StructureReaderWindow, FirstTickLoadsTheStructureFileExpandedWithFirstNodeSelected)
{
    // The file has to exist before Start(), since the first tick looks for it.
    WriteFile(Path("ListStr.txt"), kSmallStructure);
    Start();
    // Fatal, so that node(2) is not read from a tree that came out too small.
    ASSERT_EQ(ShownTree().size(), 6);
    EXPECT_EQ(ShownTree().node(2).text, "Справочники [1]");
    EXPECT_TRUE(Tree()->isVisible());
    // Row 1 under the root is the second top-level node, "Справочники [1]", which is node 2 in
    // file order. It has children, so its expanded state means something.
    EXPECT_TRUE(Tree()->isExpanded(Tree()->model()->index(1, 0)));
    EXPECT_EQ(Tree()->currentIndex(), Tree()->model()->index(0, 0));
    EXPECT_EQ(Text("Panel12"), "Подождите, пока обновлю инфу о конфигурации из Ostrel ...");
}

TEST_F(StructureReaderWindow, FirstTickWithInvalidFileShowsErrorAndKeepsTheClock)
{
    // "a" is at level 0, so the next line may be at level 1 at most. "b" has two TABs and is
    // refused with level 2.
    WriteFile(Path("ListStr.txt"), "a\r\n\t\tb\r\n");
    Start();
    EXPECT_EQ(m_script.texts(Kind::Error), QStringList{"Invalid level (2) for item \"b\""});
    EXPECT_TRUE(ShownTree().isEmpty());
    // A failed load must still bring the tree back into view, hide the waiting panel and leave the
    // timer running. Otherwise the window would stay stuck in its loading state.
    EXPECT_TRUE(Tree()->isVisible());
    EXPECT_FALSE(Control("Panel12")->isVisible());
    EXPECT_TRUE(Control<QTimer>("Timer1")->isActive());
}

// One run of the check-list rules: the ticks to set, in order, and the rows that must be clear at
// the end.
struct CheckCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char *name;
    // Pairs of row and new state. Order matters, because a later tick can be undone by the state
    // an earlier one left behind.
    std::vector<std::pair<int, bool>> clicks;
    // The full set of clear rows in ascending order, the order in which the test collects them.
    std::vector<int> unticked;
};

class CheckListClicks : public StructureReaderWindow, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckListClicks, FollowTheHeadRules)
{
    Start();
    auto *list = Control<QListWidget>("ListWhat");
    // Setting the state on the item makes the list widget report a changed item, which lets the
    // window's rules react without any mouse event.
    for (const auto &[item, ticked] : GetParam().clicks)
        list->item(item)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    // Gathering the whole list, rather than looking at the clicked rows, also catches a rule that
    // clears a row it should leave alone.
    std::vector<int> unticked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Unchecked)
            unticked.push_back(i);
    }
    EXPECT_EQ(unticked, GetParam().unticked);
}

// Row 3 governs rows 4 to 7. In the second case, clearing 3 clears 4 to 7 as well, and ticking 6
// afterwards is taken back because 3 is still clear, so the result equals the first case. In the
// third, clearing 10 and ticking it again leaves nothing clear. Row 16 changes alone.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckListClicks,
    ::testing::Values(
        CheckCase{"UntickingDocumentsUnticksItsFour", {{3, false}}, {3, 4, 5, 6, 7}},
        CheckCase{"HeaderStaysUntickedUnderUntickedDocuments", {{3, false}, {6, true}}, {3, 4, 5, 6, 7}},
        CheckCase{"TickingRegistersTicksItsFour", {{10, false}, {10, true}}, {}},
        CheckCase{"SubItemAlone", {{16, false}}, {16}}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

TEST_F(StructureReaderWindow, SaveAndLoadGoThroughTheirDialogsAndRoundTrip)
{
    // Blanks for indents become TABs and every line ends in CR LF.
    WriteFile(Path("in.txt"), "a\n b\n  c=1\r\nd");
    Start();
    // The answer is queued before the click, because the click opens the dialog and has to find
    // its answer waiting.
    m_script.fileOk(Path("in.txt"));
    Click("SpeedButton4");
    // The indents are no blanks, one blank, two blanks and none, which gives levels 0, 1, 2 and 0.
    // A bare LF ends a line just as CR LF does.
    EXPECT_EQ(ShownTree().toLines(), (QStringList{"a", "\tb", "\t\tc=1", "d"}));

    m_script.fileOk(Path("out.txt"));
    Click("SpeedButton3");
    // "d" had no line end in the input and gets one here, so the saved file is not byte for byte
    // the loaded one.
    EXPECT_EQ(ReadFile(Path("out.txt")), QByteArray("a\r\n\tb\r\n\t\tc=1\r\nd\r\n"));

    const QList<common::ui::Shown> shown = m_script.shown();
    // One dialog for the load and one for the save, in that order. The indexing below relies on
    // both being there.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].kind, Kind::OpenFile);
    EXPECT_EQ(shown[0].file.filter, "Текстовые файлы|*.txt|Все файлы|*.*");
    EXPECT_EQ(shown[0].file.defaultExt, "TXT");
    EXPECT_EQ(shown[0].file.initialDir, common::ProgramFolder());
    EXPECT_TRUE(shown[0].file.fileMustExist && shown[0].file.pathMustExist);
    EXPECT_EQ(shown[1].kind, Kind::SaveFile);
    EXPECT_EQ(shown[1].file.filter, "Тектовые файлы|*.txt|INI-файлы|*.ini|Все файлы|*.*");
    EXPECT_EQ(shown[1].file.filterIndex, 1);
    EXPECT_TRUE(shown[1].file.overwritePrompt);
}

TEST_F(StructureReaderWindow, LoadClearsTheWalkLabels)
{
    WriteFile(Path("in.txt"), kSmallStructure);
    Start();
    // The label is already empty after a start without a structure file, so it is filled by hand
    // first. Without this the check below would pass even if loading cleared nothing.
    Control<QLabel>("LabelDateStr")->setText("22.12.2026");
    m_script.fileOk(Path("in.txt"));
    Click("SpeedButton4");
    EXPECT_EQ(Text("LabelDateStr"), "");
    EXPECT_EQ(ShownTree().size(), 6);
}

TEST_F(StructureReaderWindow, LoadOfInvalidFileShowsErrorWithEmptyTree)
{
    WriteFile(Path("good.txt"), kSmallStructure);
    // Three TABs after a level 0 line give level 3. The text keeps its inner blank, so the message
    // must name "y z" in full.
    WriteFile(Path("bad.txt"), "x\r\n\t\t\ty z\r\n");
    Start();
    // The two answers are used up in the order of the clicks: the good file first, then the bad
    // one.
    m_script.fileOk(Path("good.txt")).fileOk(Path("bad.txt"));
    Click("SpeedButton4");
    Click("SpeedButton4");
    EXPECT_EQ(m_script.texts(Kind::Error), QStringList{"Invalid level (3) for item \"y z\""});
    // The first load had filled the tree, so an empty tree here means that a failed load does not
    // leave the earlier structure on show.
    EXPECT_TRUE(ShownTree().isEmpty());
    EXPECT_TRUE(Tree()->isVisible());
    // No override cursor may be left after an error. One still on the stack would stay in force
    // for the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(StructureReaderWindow, CancelledOrUnwritableSaveWritesNothing)
{
    WriteFile(Path("in.txt"), kSmallStructure);
    Start();
    m_script.fileOk(Path("in.txt"));
    Click("SpeedButton4");
    // The first save is cancelled and the second is sent to /proc, where Linux lets no ordinary
    // file be created.
    m_script.fileCancel().fileOk("/proc/structure.txt");
    Click("SpeedButton3");
    Click("SpeedButton3");
    // The failed write under /proc passes without a message, unlike a path in a missing folder,
    // which the next test covers.
    EXPECT_TRUE(m_script.texts(Kind::Error).isEmpty());
    EXPECT_FALSE(QFile::exists("/proc/structure.txt"));
}

TEST_F(StructureReaderWindow, SaveIntoMissingFolderShowsTheCreateError)
{
    Start();
    const QString target = Path("missing/inner/out.txt");
    m_script.fileOk(target);
    Click("SpeedButton3");
    const QStringList errors = m_script.texts(Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    // Just the start of the message is compared, because the reason that follows it comes from the
    // system and can vary.
    EXPECT_TRUE(errors[0].startsWith("Cannot create file \"" + target + "\"")) << errors[0].toStdString();
}

TEST_F(StructureReaderWindow, CollapseAndExpandEveryNode)
{
    WriteFile(Path("ListStr.txt"), kSmallStructure);
    Start();
    // The index stays valid over both clicks, since collapsing and expanding change the view and
    // not the model.
    const QModelIndex catalogs = Tree()->model()->index(1, 0);
    Click("SpeedButton5");
    EXPECT_FALSE(Tree()->isExpanded(catalogs));
    Click("SpeedButton1");
    EXPECT_TRUE(Tree()->isExpanded(catalogs));
    // This is "A" inside the catalogs node. Checking it shows that expanding goes below the top
    // level.
    EXPECT_TRUE(Tree()->isExpanded(Tree()->model()->index(0, 0, catalogs)));
    // Expanding also puts the selection on the first node.
    EXPECT_EQ(Tree()->currentIndex(), Tree()->model()->index(0, 0));
}

TEST_F(StructureReaderWindow, ExportWritesTheDescriptionAndShowsIt)
{
    WriteFile(Path("ListStr.txt"), kSmallStructure);
    Start();
    const QString target = Path("description.ini");
    QString shownName, shownText;
    // The handler runs while the click below is still in progress and the view is open. It copies
    // the texts out, because the checks come after the dialog has closed, and it must close the
    // dialog so that the click can return.
    m_script.fileOk(target).dialog("Dlg_ViewFileText", [&](QDialog &dialog) {
        shownName = dialog.findChild<QLabel *>("Label_FileName")->text();
        shownText = dialog.findChild<QPlainTextEdit *>("RichEdit1")->toPlainText();
        dialog.accept();
    });
    Click("SpeedButton6");

    EXPECT_EQ(shownName, target);
    // The view joins lines with a bare LF, although the file itself has CR LF, as the byte check
    // below shows. The file is named in its own text without its folder.
    EXPECT_TRUE(shownText.startsWith("[ОБЩЕЕ]\nИмяЭтогоФайлаПриФормировании=description.ini\n"))
        << shownText.toStdString();
    EXPECT_TRUE(shownText.contains("\n[Справочник_A]\nПорядковыйНомер=1\nИдентификатор=A\n"));
    // The first header as Windows-1251 bytes, which proves the encoding on disk apart from what
    // the view decoded.
    EXPECT_TRUE(ReadFile(target).startsWith("[\xce\xc1\xd9\xc5\xc5]\r\n"));

    // The save dialog comes before the file view, so it is the first one recorded.
    const common::ui::Shown offered = m_script.shown().first();
    EXPECT_EQ(offered.kind, Kind::SaveFile);
    EXPECT_EQ(offered.text, "ole_Brevant_str.txt");
    EXPECT_EQ(offered.file.initialDir, common::ProgramFolder());

    // The dialog's name and folder are cleared after the export.
    m_script.clearShown();
    // Cancelling is enough here, since the check concerns what the dialog offers when it opens and
    // not what it saves.
    m_script.fileCancel();
    Click("SpeedButton3");
    EXPECT_EQ(m_script.shown().first().file.fileName, "");
    EXPECT_EQ(m_script.shown().first().file.initialDir, "");
}

TEST_F(StructureReaderWindow, ExportDescribesTheTreeItStartedOnWhenALoadReplacesItMeanwhile)
{
    WriteFile(Path("ListStr.txt"), kSmallStructure);
    // A larger structure, loaded while the export lets events run.
    QByteArray larger = "\xd1\xef\xf0\xe0\xe2\xee\xf7\xed\xe8\xea\xe8 [300]\r\n"; // Справочники
    // Three lines for each catalog, 900 in all, plus the header line.
    for (int i = 1; i <= 300; ++i)
        larger += "\tC" + QByteArray::number(i) + "\r\n\t\t\xca\xee\xe4\r\n\t\t\tLen=" + QByteArray::number(i) + "\r\n";
    WriteFile(Path("larger.txt"), larger);
    Start();
    const QString target = Path("description.ini");
    // The answers stand in the order the dialogs open: the export's save dialog, the load's open
    // dialog, then the file view.
    m_script.fileOk(target).fileOk(Path("larger.txt")).dialog("Dlg_ViewFileText", [](QDialog &dialog) {
        dialog.accept();
    });
    // The zero timer is set before the click but cannot fire until events are handled, which
    // happens inside the export. That puts the load in the middle of it.
    QTimer::singleShot(0, m_form.get(), [&] { Click("SpeedButton4"); });
    Click("SpeedButton6");

    // 301 * 3 - 2 is 901: the header and 300 catalogs of three lines. The window therefore ends up
    // showing the newly loaded tree.
    EXPECT_EQ(ShownTree().size(), 301 * 3 - 2);
    const QString description = platform::codepage::fromCp1251(ReadFile(target));
    // The count of 1 comes from the small structure. A description that followed the replaced tree
    // would count 300 and have a section for C1.
    EXPECT_TRUE(description.contains("\r\nКоличествоСправочников=1\r\n")) << description.left(400).toStdString();
    EXPECT_TRUE(description.contains("\r\n[Справочник_A]\r\n"));
    EXPECT_FALSE(description.contains("[Справочник_C1]"));
}

TEST_F(StructureReaderWindow, ExportToUnwritableDriveShowsFileNotFound)
{
    WriteFile(Path("ListStr.txt"), kSmallStructure);
    Start();
    QString shownText;
    m_script.fileOk("/proc/description.ini").dialog("Dlg_ViewFileText", [&](QDialog &dialog) {
        shownText = dialog.findChild<QPlainTextEdit *>("RichEdit1")->toPlainText();
        dialog.accept();
    });
    Click("SpeedButton6");
    // The export wrote no file, and the view opens all the same and says so in place of the
    // contents. No separate error message appears.
    EXPECT_EQ(shownText, "Файл не найден: /proc/description.ini");
    EXPECT_TRUE(m_script.texts(Kind::Error).isEmpty());
}

TEST_F(StructureReaderWindow, ExportOfEmptyTreeAsksNothing)
{
    Start();
    Click("SpeedButton6");
    // With no nodes to describe, neither the save dialog nor the file view opens.
    EXPECT_TRUE(m_script.shown().isEmpty());
}

TEST_F(StructureReaderWindow, CancelledExportWritesNothing)
{
    WriteFile(Path("ListStr.txt"), kSmallStructure);
    Start();
    m_script.fileCancel();
    Click("SpeedButton6");
    EXPECT_FALSE(QFile::exists(Path("ole_Brevant_str.txt")));
    // The one dialog is the save dialog. After a cancel, the file view must not follow.
    EXPECT_EQ(m_script.shown().size(), 1);
}

// These tests call the view's own ShowFileText and leave out Start(), as the main window plays no
// part.
class FileView : public WindowFixture {};

TEST_F(FileView, ShowsTheFileDecodedAndTheTrimmedName)
{
    WriteFile(Path("view.txt"), "\xc0\xe1\r\n\tcd\r\n");
    QString label, text;
    // Starts as true, so the false expected below can come from nowhere but the handler.
    bool cancelShown = true;
    m_script.dialog("Dlg_ViewFileText", [&](QDialog &dialog) {
        label = dialog.findChild<QLabel *>("Label_FileName")->text();
        text = dialog.findChild<QPlainTextEdit *>("RichEdit1")->toPlainText();
        // Asks whether the button would show inside the dialog, which leaves the dialog's own
        // visibility out of the answer.
        cancelShown = dialog.findChild<QWidget *>("CancelBtn")->isVisibleTo(&dialog);
        QTest::mouseClick(dialog.findChild<QAbstractButton *>("OKBtn"), Qt::LeftButton);
    });
    // The blanks around the path are removed before the file is opened and before the name goes
    // into the label.
    EXPECT_TRUE(m_view.ShowFileText("  " + Path("view.txt") + " "));
    EXPECT_EQ(label, Path("view.txt"));
    // The bytes C0 E1 decode to "Аб". The CR LF at the end of the file leaves no empty last line
    // in the text.
    EXPECT_EQ(text, "Аб\n\tcd");
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(m_view.windowTitle(), "Содержание текстового файла");
}

TEST_F(FileView, MissingFileIsReportedInTheText)
{
    QString text;
    m_script.dialog("Dlg_ViewFileText", [&](QDialog &dialog) {
        text = dialog.findChild<QPlainTextEdit *>("RichEdit1")->toPlainText();
        dialog.reject();
    });
    // The dialog opens for a missing file too, with the message as its text. Here it is rejected
    // and the result is false, against true after OK in the test above.
    EXPECT_FALSE(m_view.ShowFileText(Path("none.txt")));
    EXPECT_EQ(text, "Файл не найден: " + Path("none.txt"));
}

} // namespace
} // namespace structure_reader::testing
