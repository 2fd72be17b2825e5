// The main window of batch_runner: the connect panel with show, hide and
// disconnect, the EvalExpr panel, and below a splitter the ExecuteBatch
// panel with the program text. After connecting it looks for the host's
// main window by its caption, so that the user can show and hide it.
#pragma once

#include "script_runners/runner_form.h"
#include "script_runners/window_lookup.h"

class QSplitter;

namespace batch_runner {

class TForm1 : public script_runners::RunnerForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The host's main window found after connecting; 0 when none is known.
    script_runners::WindowHandle HostMainWindow() const { return m_hostMainWindow; }

public slots:
    // "Показать" and "Скрыть": the host's main window, when connected and
    // one was found.
    void SpeedButton3Click();
    void SpeedButton4Click();
    // "Выполнить" of the program text.
    void SpeedButton5Click();
    // "Разъединить": releases the host; the boxes turn white.
    void SpeedButton6Click();

private:
    void FormCreate();
    void ConnectionReleased() override;
    void Connected() override;
    bool HostMainWindowKnown() const;

    script_runners::WindowHandle m_hostMainWindow = 0;

    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton6;
    QSplitter *Splitter1;
    QGroupBox *GroupBox4;
    QWidget *Panel2;
    QToolButton *SpeedButton5;
    QGroupBox *GroupBox5;
    QPlainTextEdit *RE_ExecuteBatch;
};

} // namespace batch_runner
