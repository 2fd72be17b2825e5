// The main window of catalog_sync: the reference base on the left, the
// target base on the right, each with its connect panel and element list,
// and between them the buttons for the attribute structure ("Мета"), the
// element contents ("Спр") and the transfer ("->").
//
// Connecting, "Мета", "Спр" and the transfer let events run while they
// work; while one of them runs the five buttons do nothing, so no second
// run repositions the catalog objects under the first. A close request
// during a run ends the run at its next pause, and the window then closes.
#pragma once

#include "catalog_sync/base_side.h"

#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;

namespace catalog_sync {

class ListBox;

class TDlg_AttrStr;
class TDlg_Elem_Info;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The program's two dialogs, created after the window; set before the
    // window is shown, they outlive its handlers.
    void setDialogs(TDlg_Elem_Info &elemInfo, TDlg_AttrStr &attrStr);

    const BaseSide &reference() const { return m_reference; }
    const BaseSide &target() const { return m_target; }
    // Whether a connect, "Мета", "Спр" or a transfer is running.
    bool isRunning() const { return m_running; }

public slots:
    // Connect the reference (target) base and list its elements.
    void SpeedButton2Click();
    void SpeedButton3Click();
    // Select the line of the other list with the clicked line's key.
    void ListBox1Click();
    void ListBox2Click();
    // "Мета": the attribute structure dialog, when both bases are connected.
    void SpeedButton4Click();
    // "Спр": the element contents dialog, when both catalogs are open.
    void SpeedButton5Click();
    // "->": transfer the selected reference element.
    void SpeedButton1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class WindowFeedback;

    // Runs `work` unless a run is going on; a RunStopped ends it quietly,
    // and a close asked for meanwhile follows.
    void runExclusive(const std::function<void(SyncFeedback &)> &work);
    void connectSide(BaseSide &side, QLineEdit *commandLine, QListWidget *list, SyncFeedback &feedback);
    void matchLine(QListWidget *clicked, QListWidget *other);

    TDlg_Elem_Info *m_elemInfo = nullptr;
    TDlg_AttrStr *m_attrStr = nullptr;
    BaseSide m_reference;
    BaseSide m_target;
    bool m_running = false;
    bool m_closeRequested = false;

    QSplitter *Splitter1;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QPushButton *SpeedButton2;
    QLineEdit *Edit_Ostrel_Init_1;
    QGroupBox *GroupBox3;
    ListBox *ListBox1;
    QGroupBox *GroupBox2;
    QLabel *Label2;
    QPushButton *SpeedButton3;
    QLineEdit *Edit_Ostrel_Init_2;
    QGroupBox *GroupBox4;
    ListBox *ListBox2;
    QPushButton *SpeedButton4;
    QPushButton *SpeedButton5;
    QPushButton *SpeedButton1;
};

} // namespace catalog_sync
