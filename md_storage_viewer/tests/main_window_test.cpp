// The viewer's window driven by its controls' names, with every prompt
// answered by the scripted interaction.
#include "common/text/files.h"
#include "common/ui/form_testing.h"
#include "common/ui/scripted_interaction.h"
#include "md_storage_viewer/main_window.h"
#include "platform/storage/writer.h"
#include "viewer_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace md_storage_viewer;
using common::ui::FileDialog;
using common::ui::ScriptedInteraction;
using common::ui::Shown;
using Kind = common::ui::Shown::Kind;

namespace {

// Drives a real TForm1 through mouse clicks and menu actions and reads the results back from the
// tree, the text pane, the clipboard and saved files. SetUp sets the program folder before it
// makes the window, because the window takes its first file path from there. A test that expects
// prompts queues the answers in a ScriptedInteraction, acts, and then compares the prompts it
// recorded. Controls are looked up by object name, so a renamed control shows up only when the
// tests run.
class ViewerWindow : public testing::Test {
protected:
    void SetUp() override
    {
        common::SetProgramFolder(m_dir.path() + u'/');
        viewer_test::WriteSampleFile(m_sample);
        // Holds a stream's name as plain text, so that it resembles the sample in words but not in
        // structure.
        viewer_test::WriteBytes(m_text, "Main MetaData Stream\r\n");
        m_form = std::make_unique<TForm1>();
        // Later tests need laid-out rows to click on and a window that can become active.
        m_form->show();
    }

    template <class Widget>
    Widget *control(const char *name) const
    {
        return common::ui::formControl<Widget>(*m_form, name);
    }

    QTreeWidget *tree() const { return control<QTreeWidget>("TreeView1"); }

    // Gives the tree in the form of SampleTree, two blanks per level, so that the window and the
    // --tree listing are held to the same expectation.
    QStringList treeTexts() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            int depth = 0;
            // Depth is the number of parents; a top-level item has none and gets no indent.
            for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                ++depth;
            texts.append(QString(2 * depth, u' ') + (*it)->text(0));
        }
        return texts;
    }

    // The node reached from the root through these node texts.
    QTreeWidgetItem *node(const QStringList &texts) const
    {
        // With an empty list the root itself is the answer. Without a tree this is null, which the
        // loop below tolerates.
        QTreeWidgetItem *item = tree()->topLevelItem(0);
        for (const QString &text : texts) {
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; item && i < item->childCount() && !next; ++i) {
                if (item->child(i)->text(0) == text)
                    next = item->child(i);
            }
            // A text that is not found leaves null here, and the remaining rounds skip their
            // search, so the check below reports the whole path.
            item = next;
        }
        EXPECT_NE(item, nullptr) << texts.join(u'/').toStdString();
        return item;
    }

    QStringList memoLines() const
    {
        const QTextDocument *document = control<QPlainTextEdit>("Memo1")->document();
        QStringList lines;
        // A text document has at least one block even when empty, so without this check an empty
        // pane would read as one empty line. A pane that really holds one empty line also gives
        // none here, and the test for that case looks at the saved bytes instead.
        if (!document->isEmpty()) {
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                lines.append(block.text());
        }
        return lines;
    }

    // The answer is queued before the click, because the dialog is asked for while the click is
    // still being handled. The script belongs to the caller, who can look at what was shown
    // afterwards.
    void open(ScriptedInteraction &script, const QString &path)
    {
        script.fileOk(path);
        QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    }

    // The script ends with this function, so the open dialog does not turn up in the list of a
    // script that the test makes later.
    void openSample()
    {
        ScriptedInteraction script;
        open(script, m_sample);
        ASSERT_EQ(tree()->topLevelItemCount(), 1);
    }

    void search()
    {
        QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    }

    // The order matters twice: the two paths are built from m_dir, and m_form, declared last, is
    // destroyed first, while the folder still exists.
    QTemporaryDir m_dir;
    const QString m_sample = m_dir.filePath(QStringLiteral("Brevant.MD"));
    const QString m_text = m_dir.filePath(QStringLiteral("notes.txt"));
    std::unique_ptr<TForm1> m_form;
};

// These are node texts with their type, as node() compares them, not the stored names.
const QString kMetadata = QStringLiteral("Metadata=STORAGE");
const QString kMain = QStringLiteral("Main MetaData Stream=STREAM");

TEST_F(ViewerWindow, StartsWithTheDefaultsOfItsForm)
{
    EXPECT_EQ(m_form->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Читать STORAGE-файл (Brevant.MD)"));
    EXPECT_EQ(m_form->CurrentFile(), m_dir.path() + QStringLiteral("/Brevant.MD"));
    EXPECT_EQ(control<QPushButton>("Button1")->text(), QStringLiteral("Brevant.md"));
    EXPECT_EQ(control<QToolButton>("SpeedButton1")->text(), QStringLiteral("Найти"));
    EXPECT_NE(control<QSplitter>("Splitter1"), nullptr);
    // CurrentFile already names the sample, which exists at that path, yet nothing is loaded until
    // a file is chosen.
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(tree()->indentation(), 19);
    EXPECT_TRUE(memoLines().isEmpty());
    const QMenu *popup = control<QMenu>("PopupMenu1");
    // Stops the test here, since the lines below index into the list.
    ASSERT_EQ(popup->actions().size(), 2);
    EXPECT_EQ(popup->actions()[0]->objectName(), QStringLiteral("N1"));
    EXPECT_EQ(popup->actions()[0]->text(), QStringLiteral("Сохранить на диск"));
    EXPECT_EQ(popup->actions()[1]->objectName(), QStringLiteral("Clipboard1"));
    EXPECT_EQ(popup->actions()[1]->text(), QStringLiteral("Сохранить в Clipboard"));
    // close() returns false when the window refuses the close event, so this shows that closing is
    // accepted.
    EXPECT_TRUE(m_form->close());
}

TEST_F(ViewerWindow, OpensAFileAndShowsItsWholeTreeExpanded)
{
    ScriptedInteraction script;
    open(script, m_sample);

    ASSERT_EQ(script.shown().size(), 1);
    const FileDialog asShown = script.shown()[0].file;
    EXPECT_EQ(script.shown()[0].kind, Kind::OpenFile);
    EXPECT_EQ(asShown.filter, QStringLiteral("Файлы Brevant.MD|Brevant.MD|Все файлы|*.*"));
    // The dialog starts at the default file in the program folder, before any file has been
    // opened.
    EXPECT_EQ(asShown.fileName, m_dir.path() + QStringLiteral("/Brevant.MD"));
    EXPECT_EQ(asShown.initialDir, m_dir.path());
    EXPECT_TRUE(asShown.hideReadOnly && asShown.pathMustExist && asShown.fileMustExist && asShown.resizable);

    EXPECT_EQ(treeTexts(), viewer_test::SampleTree());
    // Nodes without children are left out, as being expanded has no meaning for them.
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        EXPECT_TRUE((*it)->childCount() == 0 || (*it)->isExpanded()) << (*it)->text(0).toStdString();
    EXPECT_EQ(m_form->windowTitle(), m_sample);
    EXPECT_EQ(m_form->CurrentFile(), m_sample);
}

TEST_F(ViewerWindow, CancelInTheOpenDialogChangesNothing)
{
    openSample();
    ScriptedInteraction script;
    // Cancelling must leave both the tree and the title as the first opening set them.
    script.fileCancel();
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(treeTexts(), viewer_test::SampleTree());
    EXPECT_EQ(m_form->windowTitle(), m_sample);
}

TEST_F(ViewerWindow, AFileThatIsNoCompoundFileKeepsTheTreeButShowsItsPath)
{
    openSample();
    // Fills the pane first; otherwise finding it empty at the end would prove nothing.
    tree()->setCurrentItem(node({kMetadata, kMain}));
    ASSERT_FALSE(memoLines().isEmpty());

    ScriptedInteraction script;
    open(script, m_text);
    EXPECT_EQ(script.texts(Kind::Message), QStringList{QStringLiteral("notes.txt - это не Doc-файл")});
    EXPECT_EQ(treeTexts(), viewer_test::SampleTree());
    // From here the tree still shows the sample while the title and CurrentFile name the refused
    // file, which is why the old stream text must go from the pane.
    EXPECT_EQ(m_form->windowTitle(), m_text);
    EXPECT_EQ(m_form->CurrentFile(), m_text);
    EXPECT_TRUE(memoLines().isEmpty());
}

TEST_F(ViewerWindow, ADamagedFileShowsTheErrorBoxAndKeepsTheTree)
{
    openSample();
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.MD"));
    const QString damage = viewer_test::WriteDamagedCopy(m_sample, damaged);
    ASSERT_FALSE(damage.isEmpty());

    ScriptedInteraction script;
    open(script, damaged);
    // Damage is reported as an error, while a file of another format gets a plain message.
    EXPECT_EQ(script.texts(Kind::Error), QStringList{damage});
    EXPECT_EQ(treeTexts(), viewer_test::SampleTree());
}

TEST_F(ViewerWindow, SelectingANodeShowsItInTheTextPane)
{
    openSample();
    struct Case {
        QStringList node;
        QStringList lines;
    };
    // The empty path stands for the root. In the last case the parent's text "A=B=STORAGE" has B
    // as its second word, so its type is not STORAGE and the stream X gets a notice instead of its
    // text.
    const Case cases[] = {
        {{}, {QStringLiteral("<Root>: нужно выбрать STREAM")}},
        {{kMetadata}, {QStringLiteral("Metadata=STORAGE: нужно выбрать STREAM")}},
        {{kMetadata, kMain}, viewer_test::MainStreamLines()},
        {{QStringLiteral("Copy=STORAGE"), kMain}, {QStringLiteral("копия")}},
        {{QStringLiteral("\x05SummaryInformation=STREAM")}, {QStringLiteral("summary")}},
        {{QStringLiteral("Deep=STORAGE"), QStringLiteral("Deeper=STORAGE"), QStringLiteral("Inner=STREAM")},
         {QStringLiteral("inner")}},
        {{QStringLiteral("A=B=STORAGE"), QStringLiteral("X=STREAM")},
         {QStringLiteral("X=STREAM: ожидалось, что родитель STORAGE")}},
    };
    for (const Case &c : cases) {
        // No click is sent: the change of the current item alone must update the pane, and each
        // case selects another node than the one before.
        tree()->setCurrentItem(node(c.node));
        EXPECT_EQ(memoLines(), c.lines) << c.node.join(u'/').toStdString();
    }
}

// The type is the second word of the node text as it is, so a stream named
// by a blank alone is a stream like any other.
TEST_F(ViewerWindow, AStreamNamedByABlankIsShown)
{
    const QString path = m_dir.filePath(QStringLiteral("blank.MD"));
    platform::storage::StorageContent content;
    // The node text becomes " =STREAM": its first word is blank, but its second is still STREAM.
    content.addStream(QStringLiteral(" "), "blank\r\n");
    platform::storage::saveCompoundFile(content, path);
    ScriptedInteraction script;
    open(script, path);
    tree()->setCurrentItem(node({QStringLiteral(" =STREAM")}));
    EXPECT_EQ(memoLines(), QStringList{QStringLiteral("blank")});
}

// A node deep in the tree keeps its whole text; the tree scrolls sideways.
TEST_F(ViewerWindow, DeepNodesScrollSidewaysInsteadOfBeingCut)
{
    const QString path = m_dir.filePath(QStringLiteral("deep.MD"));
    platform::storage::StorageContent content;
    platform::storage::StorageContent *storage = &content;
    // Each round adds a storage inside the last one, so twelve indents and a long name push the
    // deepest text past the visible width.
    for (int level = 1; level <= 12; ++level)
        storage = &storage->addStorage(QStringLiteral("Уровень вложенности %1").arg(level));
    storage->addStream(QStringLiteral("Самый глубокий поток данных"), "x");
    platform::storage::saveCompoundFile(content, path);
    ScriptedInteraction script;
    open(script, path);
    // Lets pending layout work finish, so that the column width and the scroll range below are up
    // to date.
    QCoreApplication::processEvents();

    QTreeWidgetItem *deepest = tree()->topLevelItem(0);
    // There is a single child on each level, so following the first child ends at the stream.
    while (deepest->childCount() > 0)
        deepest = deepest->child(0);
    // The right edge of the text is the left edge of its item plus the width of the text in the
    // tree's font.
    const int textEnd = tree()->visualItemRect(deepest).left()
        + tree()->fontMetrics().horizontalAdvance(deepest->text(0));
    EXPECT_GE(tree()->columnWidth(0), textEnd);
    EXPECT_GT(tree()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(ViewerWindow, ClickingAnywhereInTheTreeShowsTheSelectedNodeAgain)
{
    openSample();
    QTreeWidgetItem *item = node({kMetadata, kMain});
    tree()->setCurrentItem(item);
    // The node is already current, so the click below changes no selection; only the handling of
    // the click itself can replace this text.
    control<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("правка"));
    // Sent to the viewport, the child widget of a scroll area that receives the mouse events.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
    EXPECT_EQ(memoLines(), viewer_test::MainStreamLines());

    // Beside the nodes: below the last row of the collapsed tree.
    tree()->collapseAll();
    control<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("правка"));
    const QRect rootRow = tree()->visualItemRect(tree()->topLevelItem(0));
    const QPoint beside(rootRow.left() + 5, rootRow.bottom() + 20);
    // Makes sure that the point really lies on no node, or the click would only repeat the first
    // half of the test.
    ASSERT_EQ(tree()->itemAt(beside), nullptr);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, beside);
    // A click on empty space must not drop the selection, as the pane is refilled from it.
    EXPECT_EQ(tree()->currentItem(), item);
    EXPECT_EQ(memoLines(), viewer_test::MainStreamLines());
}

TEST_F(ViewerWindow, AStreamOfOneLineBreakShowsOneEmptyLineThatSaveAndCopyWrite)
{
    platform::storage::StorageContent root;
    root.addStorage(QStringLiteral("Metadata")).addStream(QStringLiteral("Main MetaData Stream"), "\r\n");
    const QString file = m_dir.filePath(QStringLiteral("one_break.MD"));
    platform::storage::saveCompoundFile(root, file);
    ScriptedInteraction script;
    open(script, file);
    tree()->setCurrentItem(node({kMetadata, kMain}));
    // One block and not two: the break ends the empty line and opens no other.
    EXPECT_EQ(control<QPlainTextEdit>("Memo1")->document()->blockCount(), 1);

    const QString saved = m_dir.filePath(QStringLiteral("saved.txt"));
    script.fileOk(saved);
    control<QAction>("N1")->trigger();
    EXPECT_EQ(viewer_test::ReadBytes(saved), "\r\n");
    // A marker, so that a copy that did nothing cannot pass for one that wrote the line break.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    control<QAction>("Clipboard1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("\r\n"));

    // Emptied by the user, the pane has no line to write.
    control<QPlainTextEdit>("Memo1")->clear();
    control<QAction>("N1")->trigger();
    // Still the one dialog from the first save. The second trigger must return without asking, and
    // no further answer is queued for it.
    EXPECT_EQ(script.texts(Kind::SaveFile).size(), 1);
}

TEST_F(ViewerWindow, AStreamGoneFromTheFileLeavesThePaneEmpty)
{
    openSample();
    platform::storage::StorageContent other;
    other.addStorage(QStringLiteral("Metadata"));
    // Replaces the file behind the open window: the tree still lists the stream, but selecting it
    // reads the file again and finds only an empty storage.
    platform::storage::saveCompoundFile(other, m_sample);
    tree()->setCurrentItem(node({kMetadata, kMain}));
    EXPECT_TRUE(memoLines().isEmpty());
}

TEST_F(ViewerWindow, SearchIgnoresLetterCaseAndStopsAtTheAcceptedNode)
{
    openSample();
    ScriptedInteraction script;
    // Answers are queued in the order in which the prompts come: first the text, then the question
    // about the match. The blanks around the text and its letter case must not matter.
    script.inputOk(QStringLiteral("  main METADATA stream ")).confirmOk();
    search();
    // The last value of the input prompt is the text it offers before anything is typed.
    const QList<Shown> expected = {
        {Kind::Input, QStringLiteral("Поиск в дереве"), QStringLiteral("Введите строку"),
         QStringLiteral("Main MetaData Stream")},
        {Kind::Confirmation, {}, QStringLiteral("Нашли. Устраивает ?")},
    };
    EXPECT_EQ(script.shown(), expected);
    // Copy comes before Metadata in tree order, so its stream is the first match, and accepting it
    // ends the search.
    EXPECT_EQ(tree()->currentItem(), node({QStringLiteral("Copy=STORAGE"), kMain}));
    EXPECT_EQ(memoLines(), QStringList{QStringLiteral("копия")});
}

TEST_F(ViewerWindow, CancelledMatchesMoveOnUntilNothingIsLeft)
{
    openSample();
    ScriptedInteraction script;
    // One refusal for each of the two streams with this name; after the second the search runs to
    // the end of the tree.
    script.inputOk(QStringLiteral("Main MetaData Stream")).confirmCancel().confirmCancel();
    search();
    EXPECT_EQ(script.texts(Kind::Confirmation),
              (QStringList{QStringLiteral("Нашли. Устраивает ?"), QStringLiteral("Нашли. Устраивает ?")}));
    EXPECT_EQ(script.texts(Kind::Message), QStringList{QStringLiteral("Больше ничего нет ...")});
    // The last match offered stays selected, even though it was refused.
    EXPECT_EQ(tree()->currentItem(), node({kMetadata, kMain}));
}

TEST_F(ViewerWindow, SearchComparesWholeNamesSplitAtTheFirstEquals)
{
    openSample();
    {
        ScriptedInteraction script;
        // Only a part of a stored name, so nothing matches and no question is asked.
        script.inputOk(QStringLiteral("MetaData Stream"));
        search();
        EXPECT_EQ(script.texts(Kind::Confirmation), QStringList());
        EXPECT_EQ(script.texts(Kind::Message), QStringList{QStringLiteral("Больше ничего нет ...")});
    }
    ScriptedInteraction script;
    // "A=B=STORAGE" is cut at its first "=", which leaves the name "A", and that equals "a" when
    // letter case is ignored.
    script.inputOk(QStringLiteral("a")).confirmOk();
    search();
    EXPECT_EQ(tree()->currentItem(), node({QStringLiteral("A=B=STORAGE")}));
    EXPECT_EQ(memoLines(), QStringList{QStringLiteral("A=B=STORAGE: нужно выбрать STREAM")});
}

TEST_F(ViewerWindow, SearchEndsAtCancelOrABlankTextAndNeedsATree)
{
    {
        ScriptedInteraction script;  // no tree: no prompt at all
        search();
        EXPECT_TRUE(script.shown().isEmpty());
    }
    openSample();
    m_form->activateWindow();
    // Qt reports a focus widget only while one of its windows is active, so the focus checks below
    // have to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    ScriptedInteraction script;
    // The first search ends by cancelling, the second by a text that is empty once trimmed.
    script.inputCancel().inputOk(QStringLiteral(" \t "));
    for (int i = 0; i < 2; ++i) {
        // Puts the focus on the button first, so that finding it on the tree shows that the search
        // moved it there.
        control<QToolButton>("SpeedButton1")->setFocus();
        search();
        EXPECT_EQ(QApplication::focusWidget(), tree()) << "the search ended, the tree has the focus";
    }
    ASSERT_EQ(script.shown().size(), 2);
    // Two input prompts and nothing else: neither search asked about a match or reported that
    // nothing was left.
    EXPECT_EQ(script.texts(Kind::Input), (QStringList{QStringLiteral("Введите строку"), QStringLiteral("Введите строку")}));
}

TEST_F(ViewerWindow, SavesThePaneInWindows1251WithCrLf)
{
    openSample();
    tree()->setCurrentItem(node({kMetadata, kMain}));
    const QString first = m_dir.filePath(QStringLiteral("first.txt"));
    const QString second = m_dir.filePath(QStringLiteral("second.txt"));
    ScriptedInteraction script;
    // Saves twice under different names to see that the second dialog offers the default name
    // again and not the file chosen before.
    script.fileOk(first).fileOk(second);
    control<QAction>("N1")->trigger();
    control<QAction>("N1")->trigger();

    // The same bytes that the --extract test expects for this stream, so both ways of saving give
    // one result.
    const QByteArray expected = "\xCA\xEE\xED\xF4\xE8\xE3\xF3\xF0\xE0\xF6\xE8\xFF\r\n"
                                "\t\xCA\xE0\xF2\xE0\xEB\xEE\xE3=\xD4\xE8\xE7\xCB\xE8\xF6\xE0\r\n"
                                "\x98 \xA0 \xB9\r\n"
                                "end\r\n";
    EXPECT_EQ(viewer_test::ReadBytes(first), expected);
    EXPECT_EQ(viewer_test::ReadBytes(second), expected);
    ASSERT_EQ(script.shown().size(), 2);
    for (const Shown &shown : script.shown()) {
        EXPECT_EQ(shown.kind, Kind::SaveFile);
        EXPECT_EQ(shown.file.fileName, QStringLiteral("Brevant_md_Main_MetaData_Stream.txt"));
        EXPECT_EQ(shown.file.filter, QStringLiteral("Brevant_md_Main_MetaData_Stream.txt|Brevant_md_Main_MetaData_Stream.txt|"
                                                    "Текстовые файлы|*.txt|Все файлы|*.*"));
        EXPECT_TRUE(shown.file.overwritePrompt && shown.file.hideReadOnly && shown.file.resizable);
    }
}

TEST_F(ViewerWindow, CopiesThePaneToTheClipboardWithCrLf)
{
    openSample();
    tree()->setCurrentItem(node({QStringLiteral("Copy=STORAGE"), kMain}));
    control<QAction>("Clipboard1")->trigger();
    // The single line is copied with its line break, just as it would be saved.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("копия\r\n"));
}

TEST_F(ViewerWindow, AnEmptyPaneIsNeitherSavedNorCopied)
{
    // With this marker in place, a copy of the empty pane would be noticed, as it would replace
    // the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ScriptedInteraction script;  // a save dialog would fail the test
    control<QAction>("N1")->trigger();
    control<QAction>("Clipboard1")->trigger();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

} // namespace
