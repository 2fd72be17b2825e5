// The main window of structure_reader: the connect panel, the check list of
// what the walk reads, the structure tree, the progress outputs of the walk,
// and the buttons that save, load, expand, collapse and export.
#pragma once

#include "structure_reader/structure_tree_model.h"
#include "structure_reader/walk_options.h"
#include "structure_reader/walk_progress.h"

#include "common/host/host_value.h"
#include "common/ui/file_dialog.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QTimer;
class QToolButton;
class QTreeView;

namespace structure_reader {

class TDlg_ViewFileText;

class TForm1 : public QWidget, private WalkProgress {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The dialog the INI export shows its file in; created after this window.
    void setViewDialog(TDlg_ViewFileText *dialog) { m_viewDialog = dialog; }

public slots:
    void Timer1Timer();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void ListWhatClickCheck(QListWidgetItem *item);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormCloseQuery();
    void BuildControls();
    // Reads a structure text into the tree behind a wait cursor, the tree
    // hidden meanwhile.
    void LoadSteps(const QString &fileName, bool firstTick);
    void ReadStructure();
    void ExportIniDescription();
    void SetTreeShown(bool shown);
    void ExpandOrCollapse(bool expand);
    void SelectFirstNode();
    void ShowCheckList();
    // The window as it is between walks: tree and date shown, progress hidden.
    void ShowIdle();

    // WalkProgress
    void showGauge(int maximum) override;
    void setGaugePosition(int position) override;
    void hideGauge() override;
    void setInfo(const QString &text) override;
    void setPhase(const QString &text) override;
    void setTitle(const QString &text) override;
    void letEventsRun() override;

    common::HostValue m_connection;
    WalkOptions m_options;
    StructureTreeModel m_model;
    common::ui::FileDialog m_saveDialog;   // SD1
    common::ui::FileDialog m_openDialog;   // OD1
    TDlg_ViewFileText *m_viewDialog = nullptr;
    bool m_firstTick = true;
    bool m_walking = false;

    QLabel *LabelTime;
    QWidget *Panel9;
    QLabel *LabelYesConnectOstrel;
    QGroupBox *GroupBox1;
    QLineEdit *Edit_Ostrelsrv;
    QLineEdit *Edit_Ostrelinit;
    QToolButton *SpeedButton2;
    QCheckBox *CB_Yes_Sys_ID;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QLabel *Panel16;
    QProgressBar *Gauge2;
    QWidget *Panel6;
    QLabel *LabelDateStr;
    QWidget *Panel11;
    QLabel *LabelInfo1;
    QGroupBox *GroupBox5;
    QLabel *Panel12;
    QTreeView *ListStr;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QListWidget *ListWhat;
    QTimer *Timer1;
};

} // namespace structure_reader
