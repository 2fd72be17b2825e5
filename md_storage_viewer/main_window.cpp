// The viewer's window: controls, dialogs and handlers.
#include "md_storage_viewer/main_window.h"

#include "common/text/files.h"
#include "common/text/text.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"
#include "md_storage_viewer/command_line.h"
#include "md_storage_viewer/selected_stream.h"
#include "md_storage_viewer/stream_text.h"
#include "md_storage_viewer/text_file.h"
#include "platform/storage/compound_file.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace md_storage_viewer {

namespace {

// Lets the user open a compound file, lists its storages and streams as a tree, and shows the
// selected node's lines in a pane that can be saved or copied. Opening a file fills the tree and
// stores each node's path in its item; a change of selection, a click or a search hit then leads
// to ShowSelectedStream, which passes that path on with m_currentFile. Two members tie the
// handlers together: m_paneHasLines tells an empty pane from one blank line, and m_treeGeneration
// tells a running search that its items are gone.
const QString kInitialCaption = QStringLiteral("Читать STORAGE-файл (Brevant.MD)");
constexpr int kPathRole = Qt::UserRole;

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kInitialCaption);
    resize(481, 387);
    // Comes before FormCreate, which already uses Memo1.
    CreateControls();

    OD1.kind = common::ui::FileDialog::Kind::Open;
    OD1.filter = QStringLiteral("Файлы Brevant.MD|Brevant.MD|Все файлы|*.*");
    OD1.hideReadOnly = true;
    OD1.pathMustExist = true;
    OD1.fileMustExist = true;
    OD1.resizable = true;

    SaveDialog1.kind = common::ui::FileDialog::Kind::Save;
    SaveDialog1.fileName = kExtractFileName;
    SaveDialog1.filter = QStringLiteral("Brevant_md_Main_MetaData_Stream.txt|Brevant_md_Main_MetaData_Stream.txt|"
                                        "Текстовые файлы|*.txt|Все файлы|*.*");
    SaveDialog1.overwritePrompt = true;
    SaveDialog1.hideReadOnly = true;
    SaveDialog1.resizable = true;

    FormCreate();
}

void TForm1::CreateControls()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(27);
    Button1 = new QPushButton(QStringLiteral("Brevant.md"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 1, 73, 25);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Найти"));
    SpeedButton1->setGeometry(104, 2, 65, 22);
    layout->addWidget(Panel1);

    Splitter1 = new QSplitter(Qt::Vertical, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    TreeView1 = new QTreeWidget(Splitter1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setUniformRowHeights(true);
    // Deep or long node texts scroll sideways instead of being cut short.
    TreeView1->setTextElideMode(Qt::ElideNone);
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    common::ui::setBoxColour(TreeView1, Qt::white);
    Memo1 = new QPlainTextEdit(Splitter1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    common::ui::setBoxColour(Memo1, Qt::white);
    Splitter1->addWidget(TreeView1);
    Splitter1->addWidget(Memo1);
    Splitter1->setStretchFactor(1, 1);
    // The tree gets 158 and the pane the rest of the form's height: 387 less the 27 of the panel,
    // the tree's 158 and the 3 of the handle, which is 199.
    Splitter1->setSizes({158, 387 - 27 - 158 - 3});
    layout->addWidget(Splitter1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("Сохранить на диск"));
    N1->setObjectName(QStringLiteral("N1"));
    Clipboard1 = PopupMenu1->addAction(QStringLiteral("Сохранить в Clipboard"));
    Clipboard1->setObjectName(QStringLiteral("Clipboard1"));
    // Replaces the editor's own context menu with PopupMenu1; the signal gives a point relative to
    // the widget, so it is mapped to the screen first.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    common::ui::connectHandler(Memo1, &QWidget::customContextMenuRequested, this,
                               [this](const QPoint &at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    common::ui::connectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    common::ui::connectHandler(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    common::ui::connectHandler(TreeView1, &QTreeWidget::currentItemChanged, this, &TForm1::TreeView1Change);
    // An item view receives its mouse events on the viewport, so a filter on the tree itself would
    // not see the clicks.
    TreeView1->viewport()->installEventFilter(this);
    // An edit by the user leaves lines in the pane unless it empties it.
    common::ui::connectHandler(Memo1, &QPlainTextEdit::textChanged, this,
                               [this] { m_paneHasLines = !Memo1->document()->isEmpty(); });
    common::ui::connectHandler(N1, &QAction::triggered, this, &TForm1::N1Click);
    common::ui::connectHandler(Clipboard1, &QAction::triggered, this, &TForm1::Clipboard1Click);
}

void TForm1::FormCreate()
{
    // The file name is appended directly, so the folder has to end with a separator.
    m_currentFile = common::ProgramFolder() + QStringLiteral("Brevant.MD");
    Memo1->clear();
}

bool TForm1::FormCloseQuery()
{
    return true;  // the viewer changes nothing, so nothing can be lost
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Starts as true, so the window closes unless FormCloseQuery puts false here.
    bool mayClose = true;
    common::ui::runHandler([&] { mayClose = FormCloseQuery(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Catches a click on the item that is already current, for which currentItemChanged is not
    // emitted. By the release the press has already moved the current item. The event is then
    // passed on, so the tree still handles it.
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        common::ui::runHandler([this] { TreeView1Click(); });
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Button1Click()
{
    // The dialog's fileName serves both ways: the suggested file before execute(), the chosen one
    // after it.
    OD1.fileName = m_currentFile;
    OD1.initialDir = QFileInfo(m_currentFile).absolutePath();
    if (!OD1.execute())
        return;
    m_currentFile = OD1.fileName;
    setWindowTitle(m_currentFile);
    Memo1->clear();
    if (!platform::storage::isCompoundFile(m_currentFile)) {
        common::ui::showMessage(QFileInfo(m_currentFile).fileName() + QStringLiteral(" - это не Doc-файл"));
        return;
    }
    const StorageNode tree = ReadStorageTree(platform::storage::CompoundFile::open(m_currentFile).root());

    // Painting is held back while the tree is rebuilt and expanded, so it is redrawn once and not
    // for each item.
    TreeView1->setUpdatesEnabled(false);
    // Raised with every clear(), which deletes the items: SpeedButton1Click may be in the middle
    // of its loop and holds pointers to them.
    ++m_treeGeneration;
    TreeView1->clear();
    auto *root = new QTreeWidgetItem(TreeView1, QStringList{tree.text});
    AddStorageChildren(root, tree);
    TreeView1->expandAll();
    TreeView1->setUpdatesEnabled(true);
}

// Recurses one call deep per storage level, so items appear in the order of the node tree. The
// root item is made by the caller and gets no path; reading its path gives an empty list.
void TForm1::AddStorageChildren(QTreeWidgetItem *node, const StorageNode &storage)
{
    for (const StorageNode &child : storage.children) {
        auto *item = new QTreeWidgetItem(node, QStringList{child.text});
        item->setData(0, kPathRole, child.path);
        AddStorageChildren(item, child);
    }
}

void TForm1::TreeView1Change()
{
    ShowSelectedStream();
}

void TForm1::TreeView1Click()
{
    ShowSelectedStream();
}

void TForm1::ShowSelectedStream()
{
    // Emptied first, so that with no current item the pane does not keep the text of an earlier
    // one.
    Memo1->clear();
    const QTreeWidgetItem *item = TreeView1->currentItem();
    if (!item)
        return;
    // A top-level item has no parent, and its parent's text is then passed as an empty string.
    const SelectedNode node{item->text(0), item->parent() ? item->parent()->text(0) : QString(),
                            item->data(0, kPathRole).toStringList()};
    const QStringList lines = SelectedNodeLines(m_currentFile, node);
    Memo1->setPlainText(lines.join(u'\n'));
    // Must follow setPlainText, whose textChanged handler sets the flag from the document. A
    // stream of one blank line makes an empty document, so the handler says false, while the list
    // has one line and the flag must be true.
    m_paneHasLines = !lines.isEmpty();
}

void TForm1::SpeedButton1Click()
{
    if (TreeView1->topLevelItemCount() == 0)
        return;
    const auto answer = common::ui::inputText(QStringLiteral("Поиск в дереве"), QStringLiteral("Введите строку"),
                                              kMainStreamName);
    // A cancelled dialog and a blank answer both end the search without a message.
    if (!answer || common::Trim(*answer).isEmpty()) {
        TreeView1->setFocus();
        return;
    }
    // Both sides are upper-cased, so case does not matter, but the whole name must match, not a
    // part of it.
    const QString wanted = common::Trim(*answer).toUpper();

    // The items are gathered in tree order before the loop, since the loop runs dialogs and events
    // between steps. The pointers hold only as long as the generation noted below is unchanged.
    std::vector<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        nodes.push_back(*it);
    const int generation = m_treeGeneration;
    bool accepted = false;
    for (QTreeWidgetItem *node : nodes) {
        if (SearchName(node->text(0)).toUpper() == wanted) {
            // Changing the current item also shows its stream, so the user sees the text while
            // being asked.
            TreeView1->setCurrentItem(node);
            if (common::ui::confirm(QStringLiteral("Нашли. Устраивает ?"))) {
                // Needed when the hit was the current item already: setCurrentItem then emits no
                // change and loads nothing.
                ShowSelectedStream();
                accepted = true;
                break;
            }
        }
        QCoreApplication::processEvents();
        // Checked right after events were processed and before the next pointer is used, because
        // opening another file there deletes the items.
        if (generation != m_treeGeneration)
            break;  // another file was opened meanwhile
    }
    // Reached without acceptance both when no name matched and when every match was declined.
    if (!accepted)
        common::ui::showMessage(QStringLiteral("Больше ничего нет ..."));
    TreeView1->setFocus();
}

QStringList TForm1::MemoLines() const
{
    QStringList lines;
    // An empty text document still has one block, so without the flag an empty pane would come out
    // as one blank line.
    if (!m_paneHasLines)
        return lines;
    const QTextDocument *document = Memo1->document();
    // Block by block: toPlainText() would turn no-break spaces into blanks.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

void TForm1::N1Click()
{
    const QStringList lines = MemoLines();
    if (lines.isEmpty())
        return;
    // Set anew each time, so a name chosen in an earlier save is not offered again.
    SaveDialog1.fileName = kExtractFileName;
    if (SaveDialog1.execute())
        SaveLines(SaveDialog1.fileName, lines);
}

void TForm1::Clipboard1Click()
{
    const QStringList lines = MemoLines();
    // With nothing in the pane the clipboard keeps what it held.
    if (!lines.isEmpty())
        CopyLinesToClipboard(lines);
}

void TForm1::CopyLinesToClipboard(const QStringList &lines)
{
    QApplication::clipboard()->setText(LinesWithBreaks(lines));
}

} // namespace md_storage_viewer
