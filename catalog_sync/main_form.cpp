// catalog_sync's main window: its controls and handlers.
#include "catalog_sync/main_form.h"

#include "catalog_sync/attr_structure_dialog.h"
#include "catalog_sync/elem_info_dialog.h"
#include "catalog_sync/element_lines.h"
#include "catalog_sync/list_box.h"
#include "catalog_sync/messages.h"
#include "catalog_sync/transfer.h"

#include "common/ui/connect_panel.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace catalog_sync {

using common::ui::named;

// Messages in message boxes; a pause lets events run and ends the run when
// the window has been asked to close meanwhile.
class TForm1::WindowFeedback final : public SyncFeedback {
public:
    explicit WindowFeedback(const TForm1 &form) : m_form(form) {}

    void message(const QString &text) override { common::ui::showMessage(text); }
    void pause() override
    {
        // This is where clicks and a close request get through during a long run: closeEvent sets
        // the flag, and the throw below then unwinds the work to runExclusive.
        QCoreApplication::processEvents();
        if (m_form.m_closeRequested)
            throw RunStopped{};
    }

private:
    // Held by reference so that each pause sees the flag as it is at that moment.
    const TForm1 &m_form;
};

namespace {

// A side's frame: the label and connect button, the command line on a row
// of its own so that it shows whole, and the frame of the element list.
QGroupBox *sidePanel(const QString &caption, const char *name, QLabel *label, QPushButton *connectButton,
                     QLineEdit *commandLine, QGroupBox *listFrame, QWidget *parent)
{
    auto *panel = named(new QGroupBox(caption, parent), name);
    auto *connectRow = new QHBoxLayout;
    connectRow->addWidget(label);
    connectRow->addWidget(connectButton);
    connectRow->addStretch(1);
    auto *layout = new QVBoxLayout(panel);
    // Adding the row and the widgets to the panel's layout makes the panel their parent, although
    // they were created as children of the form.
    layout->addLayout(connectRow);
    layout->addWidget(commandLine);
    layout->addWidget(listFrame, 1);
    return panel;
}

QGroupBox *listFrame(QListWidget *list, const char *name, QWidget *parent)
{
    auto *frame = named(new QGroupBox(QStringLiteral("Список элементов справочника : "), parent), name);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(list);
    return frame;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Синхронизация справочников \"") + kCatalogName + QLatin1Char('"'));
    resize(900, 560);

    Splitter1 = named(new QSplitter(Qt::Horizontal, this), "Splitter1");

    Label1 = named(new QLabel(QStringLiteral("Открыть : "), this), "Label1");
    SpeedButton2 = named(new QPushButton(QStringLiteral("Ostrel"), this), "SpeedButton2");
    Edit_Ostrel_Init_1 = named(new QLineEdit(QStringLiteral("/DD:\\Ostrel_example.DB"), this), "Edit_Ostrel_Init_1");
    ListBox1 = named(new ListBox(this), "ListBox1");
    GroupBox3 = listFrame(ListBox1, "GroupBox3", this);
    GroupBox1 = sidePanel(kReferenceCaption, "GroupBox1", Label1, SpeedButton2, Edit_Ostrel_Init_1, GroupBox3, Splitter1);

    Label2 = named(new QLabel(QStringLiteral("Строка инициализации : "), this), "Label2");
    SpeedButton3 = named(new QPushButton(QStringLiteral("Ostrel"), this), "SpeedButton3");
    Edit_Ostrel_Init_2 =
        named(new QLineEdit(QStringLiteral("/DD:\\Ostrel_example.DB_synhro"), this), "Edit_Ostrel_Init_2");
    ListBox2 = named(new ListBox(this), "ListBox2");
    GroupBox4 = listFrame(ListBox2, "GroupBox4", this);
    GroupBox2 = sidePanel(kTargetCaption, "GroupBox2", Label2, SpeedButton3, Edit_Ostrel_Init_2, GroupBox4, Splitter1);

    SpeedButton4 = named(new QPushButton(QStringLiteral("Мета"), this), "SpeedButton4");
    SpeedButton4->setToolTip(QStringLiteral("Контроль реквизитов"));
    SpeedButton5 = named(new QPushButton(QStringLiteral("Спр"), this), "SpeedButton5");
    SpeedButton1 = named(new QPushButton(QStringLiteral("->"), this), "SpeedButton1");
    SpeedButton1->setToolTip(QStringLiteral("Перенести текущий элемент"));
    auto *middle = new QWidget(Splitter1);
    auto *middleColumn = new QVBoxLayout(middle);
    middleColumn->addWidget(SpeedButton4);
    middleColumn->addWidget(SpeedButton5);
    middleColumn->addStretch(1);
    middleColumn->addWidget(SpeedButton1);
    for (QPushButton *button : {SpeedButton4, SpeedButton5, SpeedButton1})
        button->setMaximumWidth(56);

    // The three parts were created as children of the splitter with the middle column last. Adding
    // them again moves each to the end in turn, which gives the order reference, buttons, target.
    Splitter1->addWidget(GroupBox1);
    Splitter1->addWidget(middle);
    Splitter1->addWidget(GroupBox2);
    // Indexes 0 and 2 are the two side panels; the middle column gets no stretch, so extra width
    // goes to the lists.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(2, 1);
    // Two halves of one width, the buttons' column as narrow as they are.
    Splitter1->setSizes({width(), middle->sizeHint().width(), width()});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1);

    // Both fields start out marked as not connected; connectSide changes the mark for its own side
    // only.
    common::ui::showConnectionState({Edit_Ostrel_Init_1, Edit_Ostrel_Init_2}, false);
    common::ui::centreOnScreen(*this);

    common::ui::connectHandler(SpeedButton2, &QPushButton::clicked, this, &TForm1::SpeedButton2Click);
    common::ui::connectHandler(SpeedButton3, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);
    common::ui::connectHandler(ListBox1, &ListBox::lineChosen, this, &TForm1::ListBox1Click);
    common::ui::connectHandler(ListBox2, &ListBox::lineChosen, this, &TForm1::ListBox2Click);
    common::ui::connectHandler(SpeedButton4, &QPushButton::clicked, this, &TForm1::SpeedButton4Click);
    common::ui::connectHandler(SpeedButton5, &QPushButton::clicked, this, &TForm1::SpeedButton5Click);
    common::ui::connectHandler(SpeedButton1, &QPushButton::clicked, this, &TForm1::SpeedButton1Click);
}

// Covers a window that is destroyed without having been closed; after a normal close both sides
// have already been emptied by closeEvent.
TForm1::~TForm1()
{
    m_reference.clear();
    m_target.clear();
}

// Only the addresses are kept, so the dialogs have to outlive their use here. The handlers of
// SpeedButton4, SpeedButton5 and SpeedButton1 use them without a null check, so this call has to
// come before the first click.
void TForm1::setDialogs(TDlg_Elem_Info &elemInfo, TDlg_AttrStr &attrStr)
{
    m_elemInfo = &elemInfo;
    m_attrStr = &attrStr;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Releasing the sides now would take the connection and catalog away from the work still on
    // the stack. The close is only noted: the next pause ends the work, and runExclusive then
    // closes the window.
    if (m_running) {
        m_closeRequested = true;
        event->ignore();
        return;
    }
    m_reference.clear();
    m_target.clear();
    event->accept();
}

void TForm1::runExclusive(const std::function<void(SyncFeedback &)> &work)
{
    // A click delivered by a pause, or while a message box is open, is dropped and not queued, so
    // two handlers never work on the same sides at once.
    if (m_running)
        return;
    m_running = true;
    // Also when an error ends the handler: the run is over, and a close asked
    // for meanwhile is carried out once the handler has returned.
    const auto finish = qScopeGuard([this] {
        // The flag is lowered before the close is queued, so that closeEvent then takes its
        // releasing branch. The zero timer fires only after control is back in the event loop,
        // when the handler has left the stack.
        m_running = false;
        if (m_closeRequested)
            QTimer::singleShot(0, this, &QWidget::close);
    });
    WindowFeedback feedback(*this);
    // RunStopped is the expected end of a run that was asked to close and is swallowed here. Other
    // exceptions pass on to the caller, and the guard above still resets the state.
    try {
        work(feedback);
    } catch (const RunStopped &) {
    }
}

void TForm1::connectSide(BaseSide &side, QLineEdit *commandLine, QListWidget *list, SyncFeedback &feedback)
{
    // The old lines, the old objects and the connected mark all go before the attempt, so a failed
    // connection cannot leave the previous base's elements on show.
    list->clear();
    side.clear();
    common::ui::showConnectionState({commandLine}, false);
    const ConnectOutcome outcome = ConnectSide(side, commandLine->text());
    if (outcome != ConnectOutcome::Connected) {
        if (const QString message = ConnectMessage(outcome); !message.isEmpty())
            feedback.message(message);
        return;
    }
    // The lines appear one by one, as LoadElementList pauses after each. If a pause or a host call
    // throws, the line below is skipped and the field is not marked as connected.
    LoadElementList(side, [list](const QString &line) { list->addItem(line); }, feedback);
    common::ui::showConnectionState({commandLine}, true);
}

void TForm1::SpeedButton2Click()
{
    runExclusive([this](SyncFeedback &feedback) { connectSide(m_reference, Edit_Ostrel_Init_1, ListBox1, feedback); });
}

void TForm1::SpeedButton3Click()
{
    runExclusive([this](SyncFeedback &feedback) { connectSide(m_target, Edit_Ostrel_Init_2, ListBox2, feedback); });
}

void TForm1::ListBox1Click()
{
    matchLine(ListBox1, ListBox2);
}

void TForm1::ListBox2Click()
{
    matchLine(ListBox2, ListBox1);
}

void TForm1::matchLine(QListWidget *clicked, QListWidget *other)
{
    // A list can have a current item that is not selected, so both are tested; the focus test
    // limits the matching to the list the user is working in.
    if (!clicked->hasFocus() || !clicked->currentItem() || !clicked->currentItem()->isSelected())
        return;
    // The key keeps the "*" of a group, so a group is matched only with a group. The first line
    // with the key is taken, whatever its letter case.
    const int match = FindLineByKey(ListLines(other), SelectedKey(clicked->currentItem()->text()));
    // Without a match the other list keeps its selection. With one, setCurrentRow does not send
    // lineChosen, which comes only from clicks and keys, so the two lists do not call each other
    // in turn.
    if (match < 0)
        common::ui::showMessage(kNoSuchElementMessage);
    else
        other->setCurrentRow(match);
}

void TForm1::SpeedButton4Click()
{
    runExclusive([this](SyncFeedback &) {
        // Only the connections are needed, because the structure is read from the metadata; a side
        // without a catalog object is enough. The run lasts as long as the modal dialog, so
        // neither side can be reconnected beneath it.
        if (m_reference.hasConnection() && m_target.hasConnection())
            m_attrStr->ShowAttrStructure(m_reference.connection, m_target.connection);
    });
}

namespace {

std::optional<QString> selectedLine(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // The current item may remain after its selection is gone, and such a line does not count as
    // chosen.
    if (!item || !item->isSelected())
        return std::nullopt;
    return item->text();
}

} // namespace

void TForm1::SpeedButton5Click()
{
    runExclusive([this](SyncFeedback &feedback) {
        // Both catalogs have to be present, even though a selected line in one list is enough for
        // the dialog to open.
        if (!m_reference.hasCatalog() || !m_target.hasCatalog())
            return;
        // The attribute lines are those the structure dialog holds now, after any check or removal
        // made there. The catalogs are passed by reference and stay valid, because no connect
        // handler can run before this one ends.
        m_elemInfo->ShowElemInfo({selectedLine(ListBox1), m_reference.catalog, m_attrStr->referenceLines()},
                                {selectedLine(ListBox2), m_target.catalog, m_attrStr->targetLines()}, feedback);
    });
}

void TForm1::SpeedButton1Click()
{
    runExclusive([this](SyncFeedback &feedback) {
        const std::optional<QString> line = selectedLine(ListBox1);
        if (!line)
            return;
        // The reference lines held by the structure dialog decide which attributes are copied, so
        // a line removed there is left out of the transfer.
        const bool done = TransferElement(m_reference, m_target, SelectedKey(*line), m_attrStr->referenceLines(), feedback);
        // Reached only when the transfer returns: a host error or a requested close leaves by
        // exception, and neither closing message is shown.
        feedback.message(done ? kDoneMessage : kFailedMessage);
    });
}

} // namespace catalog_sync
