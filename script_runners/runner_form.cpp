// The shared part of the runners' main windows.
#include "script_runners/runner_form.h"

#include "script_runners/host_script.h"

#include "common/host/connection.h"
#include "common/text/text.h"
#include "common/ui/connect_panel.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace script_runners {

// Builds the window that both runner programs derive from and runs one host connection through it.
// The constructor lays out the connect and EvalExpr panels and wires their buttons;
// SpeedButton1Click fills m_connection, SpeedButton2Click uses it to evaluate the expression and
// hands the resulting lines to AppendToLog, and closing the window empties it. An empty
// m_connection is what the handlers take as "not connected", so the box colours have to change
// along with it. The constructor does not call FormCreate.
QPlainTextEdit *plainTextBox(QWidget *parent, const char *name)
{
    auto *box = named(new QPlainTextEdit(parent), name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Each scroll bar appears when the text needs it, as a rich edit's do,
    // so that a box one line high still shows that line.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setMinimumHeight(28);
    common::ui::setBoxColour(box, Qt::white);
    return box;
}

RunnerForm::RunnerForm(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("Подключение к Ostrel : "), this), "GroupBox1");
    Label1 = named(new QLabel(QStringLiteral("Имя Ostrel (как сервера-автоматизации) = "), GroupBox1), "Label1");
    Edit_Ostrelsrv = named(new QLineEdit(RunnerServerName, GroupBox1), "Edit_Ostrelsrv");
    Edit_Ostrelsrv->setToolTip(RunnerServerName);
    Label2 = named(new QLabel(QStringLiteral("Строка инициал. = "), GroupBox1), "Label2");
    Edit_Ostrelinit = named(new QLineEdit(QStringLiteral("/DE:\\Ostrel_example.DB"), GroupBox1), "Edit_Ostrelinit");
    SpeedButton1 = formButton(GroupBox1, "SpeedButton1", QStringLiteral("Соединить"));
    // Fixed vertically, so spare window height goes to the other panels instead of spreading the
    // connect rows apart.
    GroupBox1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ConnectLayout = new QVBoxLayout(GroupBox1);
    ConnectLayout->setContentsMargins(6, 0, 6, 2);
    ConnectLayout->setSpacing(1);
    auto *serverRow = new QHBoxLayout;
    serverRow->addWidget(Label1);
    serverRow->addWidget(Edit_Ostrelsrv, 1);
    auto *commandLineRow = new QHBoxLayout;
    commandLineRow->addWidget(Label2);
    commandLineRow->addWidget(Edit_Ostrelinit, 1);
    commandLineRow->addWidget(SpeedButton1);
    ConnectLayout->addLayout(serverRow);
    ConnectLayout->addLayout(commandLineRow);

    GroupBox2 = named(new QGroupBox(QStringLiteral("Метод EvalExpr : "), this), "GroupBox2");
    Panel1 = named(new QWidget(GroupBox2), "Panel1");
    Panel1->setFixedHeight(26);
    SpeedButton2 = formButton(Panel1, "SpeedButton2", QStringLiteral("Выполнить"));
    Edit_EvalExpr = named(new QLineEdit(Panel1), "Edit_EvalExpr");
    Edit_EvalExpr->setMinimumWidth(329);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(SpeedButton2);
    panelLayout->addWidget(Edit_EvalExpr, 1);
    GroupBox3 = named(new QGroupBox(QStringLiteral("Результат : "), GroupBox2), "GroupBox3");
    RE_Result = plainTextBox(GroupBox3, "RE_Result");
    auto *resultLayout = new QVBoxLayout(GroupBox3);
    resultLayout->setContentsMargins(2, 2, 2, 2);
    resultLayout->addWidget(RE_Result);
    auto *evalLayout = new QVBoxLayout(GroupBox2);
    evalLayout->setContentsMargins(4, 0, 4, 2);
    evalLayout->setSpacing(2);
    evalLayout->addWidget(Panel1);
    // The stretch of 1 gives the log the extra height, while Panel1 stays at 26 pixels.
    evalLayout->addWidget(GroupBox3, 1);

    common::ui::connectHandler(SpeedButton1, &QToolButton::clicked, this, &RunnerForm::SpeedButton1Click);
    common::ui::connectHandler(SpeedButton2, &QToolButton::clicked, this, &RunnerForm::SpeedButton2Click);
    // Enter in the expression runs it, as the button beside it does.
    common::ui::connectHandler(Edit_EvalExpr, &QLineEdit::returnPressed, this, &RunnerForm::SpeedButton2Click);
}

void RunnerForm::FormCreate()
{
    Edit_EvalExpr->clear();
    RE_Result->clear();
}

void RunnerForm::FormCloseQuery()
{
    ReleaseConnection();
}

void RunnerForm::closeEvent(QCloseEvent *event)
{
    // The connection is released before the event is accepted, so a closed window no longer holds
    // the host.
    common::ui::runHandler([this] { FormCloseQuery(); });
    event->accept();
}

void RunnerForm::SetConnectBoxesConnected(bool connected)
{
    common::ui::showConnectionState({Edit_Ostrelsrv, Edit_Ostrelinit}, connected);
}

void RunnerForm::SpeedButton1Click()
{
    // Releasing first means that a refused or throwing attempt leaves the window without a
    // connection, never on the old host with a new command line in the box.
    ReleaseConnection();
    ConnectionReleased();
    SetConnectBoxesConnected(false);
    m_connection = ConnectRunner(Edit_Ostrelinit->text());
    // A refusal ends here without a message: the boxes stay white, the focus stays where it was
    // and Connected is not called.
    if (common::IsEmptyValue(m_connection))
        return;
    SetConnectBoxesConnected(true);
    Edit_EvalExpr->setFocus();
    // Called last, so an override finds m_connection filled, the boxes yellow and the focus
    // already moved.
    Connected();
}

void RunnerForm::SpeedButton2Click()
{
    // Tested before the expression, so a blank expression without a connection also gives the
    // message.
    if (common::IsEmptyValue(m_connection)) {
        common::ui::showMessage(common::kNoConnectionMessage);
        return;
    }
    const QString expression = common::Trim(Edit_EvalExpr->text());
    // Evaluate finishes before anything is appended: when it throws, as for 1/0, the log gets no
    // partial block and the focus line below is skipped. A blank expression skips the host but
    // still gets the focus.
    if (!expression.isEmpty())
        AppendToLog(EvaluationLogLines(Evaluate(m_connection, expression)));
    Edit_EvalExpr->setFocus();
}

void RunnerForm::AppendToLog(const QStringList &lines)
{
    // Each line becomes a paragraph of its own, so two evaluations give six lines with no blank
    // one between them.
    for (const QString &line : lines)
        RE_Result->appendPlainText(line);
    // The box follows its end only while the end is in view, which a log
    // lower than one line never has.
    RE_Result->verticalScrollBar()->setValue(RE_Result->verticalScrollBar()->maximum());
}

} // namespace script_runners
