// The main window's controls and handlers. The walk, the structure text and
// the INI export are logic classes; the handlers put them on the screen.
#include "structure_reader/main_window.h"

#include "structure_reader/clock_text.h"
#include "structure_reader/ini_description.h"
#include "structure_reader/structure_file.h"
#include "structure_reader/structure_location.h"
#include "structure_reader/structure_walk.h"
#include "structure_reader/view_file_text_dialog.h"

#include "common/host/connection.h"
#include "common/text/files.h"
#include "common/text/text.h"
#include "common/ui/application_title.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"
#include "common/ui/wait_cursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace structure_reader {
namespace {

using common::ui::named;

// The application title outside a walk; ShowIdle puts it back after setTitle has shown the walk's
// text.
const QString kTitle = QStringLiteral("Structure of DB (Ostrel)");
const QString kWaitForHost = QStringLiteral("Подождите, пока обновлю инфу о конфигурации из Ostrel ...");
const QString kTreeHint = QStringLiteral("Двойной щелчок - скрыть/показать процесс считывания");

// The icon is used only when the text is empty; a button with a text shows the text alone. The
// parent owns the button.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &hint,
                    QStyle::StandardPixmap icon)
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    if (text.isEmpty())
        b->setIcon(parent->style()->standardIcon(icon));
    else
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A label on a framed panel, as the window's status panels are. The label's
// text does not set the window's width: a long progress or date text is cut
// off at the panel's edge rather than widening the window.
QWidget *panelWith(QWidget *parent, const char *panelName, QLabel *label)
{
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *panel = named(new QFrame(parent), panelName);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    // The status labels are created without a parent; adding them to the panel's layout makes the
    // panel their owner.
    layout->addWidget(label);
    return panel;
}

} // namespace

// The controls must exist before FormCreate, which fills the check list, sets the dialogs' folders
// and starts the timer.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    BuildControls();
    FormCreate();
}

TForm1::~TForm1() = default;

// Creates the controls, arranges them in layouts and connects the handlers last, so that filling
// the controls here calls none of them. Widgets belong to their Qt parents; the members are plain
// pointers to them.
void TForm1::BuildControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Структура Базы Данных Ostrel"));
    resize(643, 400);

    // Connect panel.
    GroupBox1 = named(new QGroupBox(QStringLiteral("Настройка на Ostrel : "), this), "GroupBox1");
    auto *label1 = named(new QLabel(QStringLiteral("Имя Ostrel (как сервера-автоматизации) = "), GroupBox1), "Label1");
    Edit_Ostrelsrv = named(new QLineEdit(common::kHostServerName, GroupBox1), "Edit_Ostrelsrv");
    Edit_Ostrelsrv->setToolTip(common::kHostServerName);
    auto *label2 = named(new QLabel(QStringLiteral("Строка инициал. = "), GroupBox1), "Label2");
    Edit_Ostrelinit = named(new QLineEdit(QStringLiteral("/DE:\\Ostrel_example.DB"), GroupBox1), "Edit_Ostrelinit");
    SpeedButton2 = button(GroupBox1, "SpeedButton2", QStringLiteral("Структура"),
                          QStringLiteral("Прочитать структуру из Базы Данных Ostrel"), QStyle::SP_BrowserReload);
    CB_Yes_Sys_ID = named(new QCheckBox(QStringLiteral("sys ID"), GroupBox1), "CB_Yes_Sys_ID");
    CB_Yes_Sys_ID->setChecked(true);
    auto *connectLayout = new QGridLayout(GroupBox1);
    connectLayout->addWidget(label1, 0, 0);
    connectLayout->addWidget(Edit_Ostrelsrv, 0, 1);
    connectLayout->addWidget(label2, 1, 0);
    connectLayout->addWidget(Edit_Ostrelinit, 1, 1);
    connectLayout->addWidget(SpeedButton2, 0, 2, 2, 1);
    connectLayout->addWidget(CB_Yes_Sys_ID, 0, 3, 2, 1);

    LabelYesConnectOstrel = named(new QLabel(QStringLiteral("Есть соединение с Ostrel")), "LabelYesConnectOstrel");
    LabelYesConnectOstrel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Panel9 = panelWith(this, "Panel9", LabelYesConnectOstrel);
    // The selector names the panel itself, so the yellow background does not spread to the label
    // inside; it depends on the object name "Panel9".
    Panel9->setStyleSheet(QStringLiteral("#Panel9 { background: yellow; }"));
    // Its room is kept while it is hidden, so that the tool row and the tree
    // do not move down and back when a walk shows it.
    QSizePolicy keepRoom = Panel9->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Panel9->setSizePolicy(keepRoom);
    Panel9->hide();

    // Tool row: save, load, expand, collapse, export, and the walk's progress.
    SpeedButton3 = button(this, "SpeedButton3", {}, QStringLiteral("Сохранить в текстовый файл"),
                          QStyle::SP_DialogSaveButton);
    SpeedButton4 = button(this, "SpeedButton4", {}, QStringLiteral("Прочитать из текстового файла"),
                          QStyle::SP_DialogOpenButton);
    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("+"), {}, QStyle::SP_ArrowDown);
    SpeedButton5 = button(this, "SpeedButton5", QStringLiteral("-"), {}, QStyle::SP_ArrowUp);
    SpeedButton6 = button(this, "SpeedButton6", {},
                          QStringLiteral("Создать список справочников, документов и регистров"),
                          QStyle::SP_FileDialogDetailedView);
    Panel16 = named(new QLabel(this), "Panel16");
    Panel16->setFrameShape(QFrame::StyledPanel);
    Panel16->setMinimumWidth(60);
    Gauge2 = named(new QProgressBar(this), "Gauge2");
    Gauge2->setValue(0);
    Gauge2->hide();
    LabelDateStr = named(new QLabel(QStringLiteral("...")), "LabelDateStr");
    Panel6 = panelWith(this, "Panel6", LabelDateStr);
    LabelInfo1 = named(new QLabel(QStringLiteral("...")), "LabelInfo1");
    Panel11 = panelWith(this, "Panel11", LabelInfo1);
    // Panel6 and Panel11 take turns in the row: the date is shown when idle, the walk's
    // information during a walk. ReadStructure swaps them and ShowIdle swaps them back.
    Panel11->hide();
    auto *tools = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton3), static_cast<QWidget *>(SpeedButton4),
                       static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton5),
                       static_cast<QWidget *>(SpeedButton6), static_cast<QWidget *>(Panel16)})
        tools->addWidget(w);
    tools->addWidget(Gauge2, 1);
    tools->addWidget(Panel6, 1);
    tools->addWidget(Panel11, 1);

    // The check list and the tree.
    ListWhat = named(new QListWidget(this), "ListWhat");
    // An item's row is the index of its option in m_options, so the order of the texts must be
    // that of the options. ShowCheckList also needs at least WalkOptionCount items here, as
    // QListWidget::item gives null beyond the last row.
    for (const QString &text : kCheckListTexts) {
        auto *item = new QListWidgetItem(text, ListWhat);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    GroupBox5 = named(new QGroupBox(QStringLiteral("Структура БД : "), this), "GroupBox5");
    Panel12 = named(new QLabel(QStringLiteral("Подождите, пока обновлю инфу о конфигурации ..."), GroupBox5), "Panel12");
    Panel12->setAlignment(Qt::AlignCenter);
    QFont bold = Panel12->font();
    bold.setBold(true);
    Panel12->setFont(bold);
    // This notice stands in for the tree during a load or a walk; SetTreeShown switches between
    // the two.
    Panel12->hide();
    ListStr = named(new QTreeView(GroupBox5), "ListStr");
    // The view does not take ownership; the model is a member of the window.
    ListStr->setModel(&m_model);
    ListStr->setHeaderHidden(true);
    ListStr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row instead of each, which counts when a large structure is
    // expanded at once.
    ListStr->setUniformRowHeights(true);
    // Long property lines scroll sideways instead of being cut short.
    ListStr->setTextElideMode(Qt::ElideNone);
    // With the last section stretched, the single column would be tied to the view's width; sized
    // to its contents it can grow wider than the view, which is what gives the sideways scroll.
    ListStr->header()->setStretchLastSection(false);
    ListStr->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *treeLayout = new QVBoxLayout(GroupBox5);
    treeLayout->addWidget(Panel12);
    treeLayout->addWidget(ListStr);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(ListWhat);
    splitter->addWidget(GroupBox5);
    // Only the tree side takes the extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({150, 480});

    LabelTime = named(new QLabel(QStringLiteral("...")), "LabelTime");
    auto *bottom = panelWith(this, "Panel_Bottom", LabelTime);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Panel9);
    layout->addLayout(tools);
    layout->addWidget(splitter, 1);
    layout->addWidget(bottom);

    Timer1 = named(new QTimer(this), "Timer1");
    // A short wait for the first tick, which does the start-up work; Timer1Timer then sets the
    // clock's pace of one second.
    Timer1->setInterval(100);

    m_saveDialog.kind = common::ui::FileDialog::Kind::Save;
    m_saveDialog.defaultExt = QStringLiteral("TXT");
    m_saveDialog.filter = QStringLiteral("Тектовые файлы|*.txt|INI-файлы|*.ini|Все файлы|*.*");
    m_saveDialog.overwritePrompt = true;
    m_openDialog.kind = common::ui::FileDialog::Kind::Open;
    m_openDialog.defaultExt = QStringLiteral("TXT");
    m_openDialog.filter = QStringLiteral("Текстовые файлы|*.txt|Все файлы|*.*");
    m_openDialog.pathMustExist = true;
    m_openDialog.fileMustExist = true;

    common::ui::connectHandler(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    common::ui::connectHandler(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    common::ui::connectHandler(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    common::ui::connectHandler(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    common::ui::connectHandler(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    common::ui::connectHandler(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    common::ui::connectHandler(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    common::ui::connectHandler(ListWhat, &QListWidget::itemChanged, this, &TForm1::ListWhatClickCheck);

    // Subtracting the window's middle from the screen's gives the top left corner: for 643 by 400
    // on a free area of 1920 by 1080 at the origin, (959, 539) less (321, 199) is (638, 340).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Sets the starting state and starts the timer last. The structure file is not read here but on
// the first tick, so m_firstTick must be true before the timer runs.
void TForm1::FormCreate()
{
    m_firstTick = true;
    LabelTime->setText(NowText());
    m_connection = common::HostValue();
    m_openDialog.initialDir = common::ProgramFolder();
    m_saveDialog.initialDir = common::ProgramFolder();
    m_options = WalkOptions();
    ShowCheckList();
    Timer1->start();
}

// FormCloseQuery lets go of the connection but has no say in the closing: the event is accepted
// after it.
void TForm1::closeEvent(QCloseEvent *event)
{
    common::ui::runHandler([this] { FormCloseQuery(); });
    event->accept();
}

void TForm1::FormCloseQuery()
{
    m_connection = common::HostValue();
}

void TForm1::ShowCheckList()
{
    // setCheckState sends itemChanged, whose handler calls this method again; without the blocker,
    // refreshing the list would call itself.
    const QSignalBlocker blocker(ListWhat);
    for (int i = 0; i < WalkOptionCount; ++i)
        ListWhat->item(i)->setCheckState(m_options.isTicked(i) ? Qt::Checked : Qt::Unchecked);
}

void TForm1::ListWhatClickCheck(QListWidgetItem *item)
{
    // The item whose tick changed is the list's current item, as a click or
    // the space key makes it.
    ListWhat->setCurrentItem(item);
    // The options decide and the list follows: the change is stored first, then all the ticks are
    // drawn again from m_options, so the list shows what the options hold after setTicked.
    m_options.setTicked(ListWhat->currentRow(), item->checkState() == Qt::Checked);
    ShowCheckList();
}

void TForm1::Timer1Timer()
{
    // The load below and letEventsRun process events, so a running timer could enter this handler
    // a second time before it is done.
    Timer1->stop();
    // The clock goes on also when the first load fails.
    const auto restart = qScopeGuard([this] { Timer1->start(); });
    LabelTime->setText(QStringLiteral("  ") + NowText() + QStringLiteral("  "));
    if (m_firstTick) {
        // Cleared before the load, so a load that fails is not tried again on the next tick.
        m_firstTick = false;
        Timer1->setInterval(1000);
        showMaximized();
        LabelDateStr->clear();
        LabelInfo1->clear();
        m_model.clear();
        // The file that the last successful walk wrote in the program's folder; without it the
        // window starts with an empty tree.
        const QString fileName = StructureFilePath(common::ProgramFolder());
        if (QFile::exists(fileName))
            LoadSteps(fileName, true);
    }
    letEventsRun();
}

// Exactly one of the tree and the notice is shown, in the same place.
void TForm1::SetTreeShown(bool shown)
{
    ListStr->setVisible(shown);
    Panel12->setVisible(!shown);
}

void TForm1::SelectFirstNode()
{
    ListStr->setCurrentIndex(m_model.index(0, 0));
}

// Shared by the first tick and the open button. The tree is hidden behind the notice while the
// file is read, then shown expanded with its first node selected.
void TForm1::LoadSteps(const QString &fileName, bool firstTick)
{
    const common::ui::WaitCursor wait;
    Panel12->setText(QStringLiteral("Подождите ..."));
    SetTreeShown(false);
    // A load that fails leaves the tree empty and shown again.
    auto showAgain = qScopeGuard([this] {
        SetTreeShown(true);
        Panel12->setText(kWaitForHost);
    });
    // Gives the notice a chance to be painted, since reading the file then holds up the event
    // loop.
    letEventsRun();
    // Cleared before the file is read, so the old structure cannot stay on screen under a file
    // that failed to load.
    m_model.clear();
    m_model.setTree(readStructureFile(fileName));
    // From here on the load has succeeded. The guard's two steps are done by hand, because the
    // tree has to be visible before it is expanded and given the focus, not at the end of the
    // method.
    showAgain.dismiss();
    SetTreeShown(true);
    Panel12->setText(kWaitForHost);
    if (!m_model.tree().isEmpty()) {
        ListStr->expandAll();
        SelectFirstNode();
        // The open button's handler sets the focus itself after the load.
        if (firstTick)
            ListStr->setFocus();
    }
}

void TForm1::ExpandOrCollapse(bool expand)
{
    if (m_model.tree().isEmpty())
        return;
    if (expand)
        ListStr->expandAll();
    else
        ListStr->collapseAll();
    letEventsRun();
    // Collapsing can hide the node that was current, so the selection goes back to the top, which
    // is visible in both states.
    SelectFirstNode();
    ListStr->setFocus();
}

void TForm1::SpeedButton1Click()
{
    ExpandOrCollapse(true);
}

void TForm1::SpeedButton5Click()
{
    ExpandOrCollapse(false);
}

void TForm1::SpeedButton3Click()
{
    m_saveDialog.filterIndex = 1;
    // The drive is asked about only after the dialog is accepted, when there is a file name; if it
    // cannot be written, the handler ends without saving.
    if (!m_saveDialog.execute() || !common::IsDriveWritable(m_saveDialog.fileName))
        return;
    {
        // The inner block ends the wait cursor as soon as the file is written.
        const common::ui::WaitCursor wait;
        writeStructureText(m_saveDialog.fileName, m_model.tree().toLines());
    }
    ListStr->setFocus();
}

void TForm1::SpeedButton4Click()
{
    m_openDialog.filterIndex = 1;
    if (!m_openDialog.execute())
        return;
    // The date and information belong to a walk; a structure opened from a file has neither.
    LabelDateStr->clear();
    LabelInfo1->clear();
    LoadSteps(m_openDialog.fileName, false);
    ListStr->setFocus();
}

void TForm1::SpeedButton2Click()
{
    // The walk lets events run between items; a second press meanwhile would
    // start a walk inside the walk.
    if (m_walking)
        return;
    m_walking = true;
    // Runs on each way out of ReadStructure: success, no connection or an exception. After a
    // success ShowIdle has already run there, and running it again just repeats the same settings.
    const auto done = qScopeGuard([this] {
        m_walking = false;
        m_connection = common::HostValue();
        Panel9->hide();
        Panel16->clear();
        ShowIdle();
        ListStr->setFocus();
    });
    ReadStructure();
}

// Puts back what a walk changes on the window, whether or not the walk got as far as changing it.
void TForm1::ShowIdle()
{
    SetTreeShown(true);
    Panel6->show();
    Panel11->hide();
    Gauge2->hide();
    common::ui::setApplicationTitle(kTitle);
    GroupBox5->setToolTip(QString());
}

// Connects, walks the configuration, writes the text to the structure file and shows the tree read
// back from it. SpeedButton2Click must be the caller: its guard resets m_walking, the connection
// and the panels when this method returns early or throws.
void TForm1::ReadStructure()
{
    m_connection = common::HostValue();
    Panel9->hide();
    m_connection = common::ConnectHost(common::kHostServerName, common::Trim(Edit_Ostrelinit->text()));
    // No connection: the tree, the file and the date are still untouched, so returning is enough.
    if (common::IsEmptyValue(m_connection))
        return;

    Panel9->show();
    Panel16->setText(QStringLiteral("Общая"));
    Panel12->setText(kWaitForHost);
    SetTreeShown(false);
    // Taken before the walk and shown only after it has succeeded, so the date is that of the
    // start of the reading.
    const QString started = NowText();
    GroupBox5->setToolTip(kTreeHint);
    Panel6->hide();
    Panel11->show();
    letEventsRun();

    // The previous structure file and tree stay as they are until the new
    // text is complete; a failed walk leaves both.
    StructureWalk walk(m_connection, m_options, CB_Yes_Sys_ID->isChecked(), *this);
    // The window passes itself as the walk's screen: during this call the walk reports through
    // showGauge, setInfo, setPhase and the other methods at the end of this file.
    const QStringList lines = walk.ReadLines(NowText());
    const QString fileName = StructureFilePath(common::ProgramFolder());
    // The tree is built from the file and not from the lines, so what is shown now is what the
    // next start of the program will load.
    writeStructureText(fileName, lines);

    m_model.clear();
    if (QFile::exists(fileName))
        m_model.setTree(readStructureFile(fileName));
    // The date panel tells when the structure shown was read; a failed walk
    // leaves the old structure and its date.
    LabelDateStr->setText(started);
    // Called here already, so the tree is visible before it is expanded and selected below.
    ShowIdle();
    Panel16->clear();
    common::ui::beep();
    ListStr->expandAll();
    SelectFirstNode();
}

void TForm1::SpeedButton6Click()
{
    ExportIniDescription();
}

void TForm1::ExportIniDescription()
{
    if (m_model.tree().isEmpty())
        return;
    // The dialog object is shared with SpeedButton3Click. Without this reset, on cancel as well as
    // on success, the next plain save would offer the export's name and folder.
    const auto resetDialog = qScopeGuard([this] {
        m_saveDialog.initialDir.clear();
        m_saveDialog.fileName.clear();
        m_saveDialog.filterIndex = 1;
    });
    m_saveDialog.fileName = QStringLiteral("ole_Brevant_str.txt");
    m_saveDialog.initialDir = common::ProgramFolder();
    m_saveDialog.filterIndex = 1;
    if (!m_saveDialog.execute())
        return;
    // A copy, because events run during the export and the save button could change the dialog's
    // file name before the viewer is opened.
    const QString fileName = m_saveDialog.fileName;
    {
        const common::ui::WaitCursor wait;
        // The export lets events run, so a load or a walk may replace the
        // shown tree meanwhile; the export describes the tree it started on.
        WriteIniDescription(StructureOutline::fromTree(m_model.tree()), fileName, [this] { letEventsRun(); });
    }
    // The viewer is handed over by setViewDialog after the window is created; without one the
    // export just ends.
    if (m_viewDialog)
        m_viewDialog->ShowFileText(fileName);
}

void TForm1::showGauge(int maximum)
{
    // A maximum of 0 gives QProgressBar an empty range, which it shows as a busy bar without a
    // percentage.
    Gauge2->setRange(0, maximum);
    Gauge2->setValue(0);
    Gauge2->show();
}

void TForm1::setGaugePosition(int position)
{
    Gauge2->setValue(position);
}

void TForm1::hideGauge()
{
    Gauge2->hide();
}

void TForm1::setInfo(const QString &text)
{
    // The label sits on Panel11, so the text is seen only while a walk has that panel shown.
    LabelInfo1->setText(text);
}

void TForm1::setPhase(const QString &text)
{
    Panel16->setText(text);
}

void TForm1::setTitle(const QString &text)
{
    // Stays until ShowIdle restores kTitle.
    common::ui::setApplicationTitle(text);
}

void TForm1::letEventsRun()
{
    // Any handler of the window can run inside this call, so a caller must expect the tree, the
    // options and the dialogs to change across it. The walk is kept from starting twice by
    // m_walking, the clock by its stopped timer, and the export works on its own outline.
    QCoreApplication::processEvents();
}

} // namespace structure_reader
