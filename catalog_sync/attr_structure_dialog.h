// The attribute structure dialog Dlg_AttrStr: the attributes of ФизЛица in
// both bases, the check "Контроль", and removal of a line by double click.
// Its reference list is the list of attributes the transfer copies.
#pragma once

#include "catalog_sync/two_list_dialog.h"

#include "common/host/host_value.h"

class QLabel;
class QTimer;

namespace catalog_sync {

class TDlg_AttrStr : public TwoListDialog {
    Q_OBJECT
public:
    explicit TDlg_AttrStr(QWidget *parent = nullptr);

    // Fills both lists afresh from the two connections and shows the dialog
    // modally; true when it was closed with OK. A failed host call ends it
    // (with the lines read so far) before the dialog is shown.
    bool ShowAttrStructure(const common::HostValue &connection1, const common::HostValue &connection2);

    QStringList referenceLines() const;
    QStringList targetLines() const;

public slots:
    // "Контроль"; a press while it runs is ignored, and closing the dialog
    // ends it at its next step.
    void SpeedButton1Click();
    // Remove the selected line; ignored while "Контроль" runs.
    void ListBox1DblClick();
    void ListBox2DblClick();

protected:
    // A message box opened by the first click of a double click would take
    // the second one, and the line could never be removed: the message of a
    // click waits for the double-click time and is dropped when a double
    // click (or the dialog's closing) comes first.
    void showClickMessage(const QString &text) override;
    void done(int result) override;

private:
    void removeSelected(QListWidget *list);

    QPushButton *SpeedButton1;
    QLabel *Label1;
    QTimer *m_clickMessageTimer;
    QString m_clickMessage;
    bool m_controlRunning = false;
};

} // namespace catalog_sync
