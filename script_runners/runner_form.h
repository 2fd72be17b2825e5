// What the main windows of expr_runner and batch_runner share: the connect
// panel, the EvalExpr panel with its result log, the connection, and the
// handlers of connecting, evaluating and closing. Each program's TForm1
// derives from it, arranges the panels and adds its own controls.
#pragma once

#include "common/host/host_value.h"
#include "common/ui/form_controls.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace script_runners {

class RunnerForm : public QWidget {
    Q_OBJECT
public:
    // The connection, empty when not connected.
    const common::HostValue &HostConnection() const { return m_connection; }

public slots:
    // "Соединить": releases the old connection, then connects with the
    // trimmed command line; the boxes turn white before and yellow after a
    // success, and the focus moves to the expression.
    void SpeedButton1Click();
    // "Выполнить" of the expression.
    void SpeedButton2Click();

protected:
    explicit RunnerForm(QWidget *parent = nullptr);

    // Empties the expression and the log.
    void FormCreate();
    // Closing is always allowed; the connection is released.
    void FormCloseQuery();
    void closeEvent(QCloseEvent *event) override;

    // Called after the old connection was released, before the new attempt.
    virtual void ConnectionReleased() {}
    // Called after a successful connection.
    virtual void Connected() {}

    // Appends lines to the result log and brings the newest into view.
    void AppendToLog(const QStringList &lines);

    void ReleaseConnection() { m_connection.clear(); }
    void SetConnectBoxesConnected(bool connected);

    QGroupBox *GroupBox1;
    // The rows of the connect panel: the server name, then the command line
    // with the connect button; a program adds its own rows below them.
    QVBoxLayout *ConnectLayout;
    QLabel *Label1;
    QLineEdit *Edit_Ostrelsrv;
    QLabel *Label2;
    QLineEdit *Edit_Ostrelinit;
    QToolButton *SpeedButton1;
    QGroupBox *GroupBox2;
    QWidget *Panel1;
    QToolButton *SpeedButton2;
    QLineEdit *Edit_EvalExpr;
    QGroupBox *GroupBox3;
    QPlainTextEdit *RE_Result;

private:
    common::HostValue m_connection;
};

// The runners' forms name their controls and make their buttons with the
// suite's helpers.
using common::ui::formButton;
using common::ui::named;

// A plain-text log or program box: white, both scroll bars, no word wrap.
QPlainTextEdit *plainTextBox(QWidget *parent, const char *name);

} // namespace script_runners
