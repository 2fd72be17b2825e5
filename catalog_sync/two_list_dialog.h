// What the two dialogs of catalog_sync share: the reference list on the
// left and the target list on the right, each in its frame, a splitter
// between them, OK and a hidden Cancel, and the click that finds the
// clicked attribute's line in the other list.
#pragma once

#include "catalog_sync/list_box.h"

#include <QDialog>

class QBoxLayout;
class QGroupBox;
class QPushButton;
class QSplitter;

namespace catalog_sync {

class TwoListDialog : public QDialog {
    Q_OBJECT
public:
    QListWidget *referenceList() const { return ListBox1; }
    QListWidget *targetList() const { return ListBox2; }

public slots:
    // Selects the line of the other list with the clicked line's key and
    // tells when the two lines differ; acts only for the focused list.
    void ListBox1Click();
    void ListBox2Click();

protected:
    TwoListDialog(const char *name, const QString &caption, QWidget *parent);

    // The row below the lists, where OK stands; a dialog adds its own
    // controls in front of it.
    QBoxLayout *buttonRow() const { return m_buttonRow; }

    // Shows the dialog modally through the interaction seam; true for OK.
    bool showModal();

    // Shows what a click found; a dialog whose lines also answer a double
    // click puts it off until no double click can follow.
    virtual void showClickMessage(const QString &text);

private:
    void matchLine(QListWidget *clicked, QListWidget *other);
    void widenToLines();

    QGroupBox *GroupBox1;
    ListBox *ListBox1;
    QGroupBox *GroupBox2;
    ListBox *ListBox2;
    QSplitter *Splitter1;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QBoxLayout *m_buttonRow;
};

// The texts of a list box's lines.
QStringList ListLines(const QListWidget *list);

} // namespace catalog_sync
