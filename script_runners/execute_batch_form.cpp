// batch_runner's window: the shared panels, the show, hide and disconnect
// buttons, and the program text below a splitter.
#include "script_runners/execute_batch_form.h"

#include "script_runners/host_script.h"
#include "script_runners/messages.h"

#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace batch_runner {
namespace {

// The host's main window is captioned with the product name first.
const QString kHostWindowCaption = QStringLiteral("Velmora");

// The box's text as typed, its lines joined by CR LF. The box's plain text
// would turn no-break spaces into blanks, so the raw text is read and only
// its paragraph and line separators are replaced.
QString programText(const QPlainTextEdit &box)
{
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

} // namespace

using script_runners::formButton;
using script_runners::named;

TForm1::TForm1(QWidget *parent)
    : RunnerForm(parent)
{
    setWindowTitle(QStringLiteral("Вызов метода ExecuteBatch"));
    resize(443, 339);

    SpeedButton3 = formButton(GroupBox1, "SpeedButton3", QStringLiteral("Показать"));
    SpeedButton4 = formButton(GroupBox1, "SpeedButton4", QStringLiteral("Скрыть"));
    SpeedButton6 = formButton(GroupBox1, "SpeedButton6", QStringLiteral("Разъединить"));
    auto *windowRow = new QHBoxLayout;
    windowRow->addWidget(SpeedButton3);
    windowRow->addWidget(SpeedButton4);
    windowRow->addStretch(1);
    windowRow->addWidget(SpeedButton6);
    ConnectLayout->addLayout(windowRow);

    GroupBox4 = named(new QGroupBox(QStringLiteral("Метод ExecuteBatch : ")), "GroupBox4");
    Panel2 = named(new QWidget(GroupBox4), "Panel2");
    Panel2->setFixedHeight(26);
    SpeedButton5 = formButton(Panel2, "SpeedButton5", QStringLiteral("Выполнить"));
    auto *panelLayout = new QHBoxLayout(Panel2);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(SpeedButton5);
    panelLayout->addStretch(1);
    GroupBox5 = named(new QGroupBox(QStringLiteral("Текст : "), GroupBox4), "GroupBox5");
    RE_ExecuteBatch = script_runners::plainTextBox(GroupBox5, "RE_ExecuteBatch");
    auto *textLayout = new QVBoxLayout(GroupBox5);
    textLayout->setContentsMargins(2, 2, 2, 2);
    textLayout->addWidget(RE_ExecuteBatch);
    auto *batchLayout = new QVBoxLayout(GroupBox4);
    batchLayout->setContentsMargins(4, 0, 4, 2);
    batchLayout->setSpacing(2);
    batchLayout->addWidget(Panel2);
    batchLayout->addWidget(GroupBox5, 1);

    // The user drags the splitter to share the height between the halves;
    // the EvalExpr half starts as low as its result log of one line allows,
    // and the program text gets the rest and whatever the window gains.
    Splitter1 = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: navy; }"));
    Splitter1->addWidget(GroupBox2);
    Splitter1->addWidget(GroupBox4);
    Splitter1->setStretchFactor(1, 1);
    const int evalHeight = GroupBox2->minimumSizeHint().height();
    Splitter1->setSizes({evalHeight, height() - GroupBox1->sizeHint().height() - evalHeight});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GroupBox1);
    layout->addWidget(Splitter1, 1);

    common::ui::connectHandler(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    common::ui::connectHandler(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    common::ui::connectHandler(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    common::ui::connectHandler(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    FormCreate();
}

void TForm1::FormCreate()
{
    RunnerForm::FormCreate();
    RE_ExecuteBatch->clear();
    ReleaseConnection();
    m_hostMainWindow = 0;
}

void TForm1::ConnectionReleased()
{
    m_hostMainWindow = 0;
}

void TForm1::Connected()
{
    const script_runners::WindowHandle found = script_runners::FindWindowByCaption(kHostWindowCaption);
    if (!script_runners::IsWindowHandle(found)) {
        common::ui::showMessage(script_runners::HostWindowNotFoundMessage);
        return;
    }
    m_hostMainWindow = found;
}

bool TForm1::HostMainWindowKnown() const
{
    return !common::IsEmptyValue(HostConnection()) && script_runners::IsWindowHandle(m_hostMainWindow);
}

void TForm1::SpeedButton3Click()
{
    if (HostMainWindowKnown())
        platform::shell::showWindow(m_hostMainWindow);
}

void TForm1::SpeedButton4Click()
{
    if (HostMainWindowKnown())
        platform::shell::hideWindow(m_hostMainWindow);
}

void TForm1::SpeedButton5Click()
{
    if (common::IsEmptyValue(HostConnection()))
        return;
    if (script_runners::IsWindowHandle(m_hostMainWindow))
        platform::shell::showWindow(m_hostMainWindow);
    if (!script_runners::ExecuteProgram(HostConnection(), programText(*RE_ExecuteBatch)))
        common::ui::showMessage(script_runners::ExecuteBatchFailedMessage);
}

void TForm1::SpeedButton6Click()
{
    ReleaseConnection();
    m_hostMainWindow = 0;
    SetConnectBoxesConnected(false);
}

} // namespace batch_runner
