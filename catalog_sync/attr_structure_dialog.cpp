// Dlg_AttrStr over the attribute structures and "Контроль".
#include "catalog_sync/attr_structure_dialog.h"

#include "catalog_sync/attribute_structure.h"

#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace catalog_sync {

using common::ui::named;

namespace {

// A list box as "Контроль" walks it: the selection follows the scan.
class ListBoxAttributes final : public AttributeList {
public:
    explicit ListBoxAttributes(QListWidget *list) : m_list(list) {}

    int count() const override { return m_list->count(); }
    // The index has to be within the list: item() returns null for a row that is not there.
    QString line(int index) const override { return m_list->item(index)->text(); }
    void select(int index) override
    {
        // Clearing first leaves no earlier row marked when the list's selection mode allows
        // several.
        m_list->clearSelection();
        m_list->setCurrentRow(index);
    }
    void remove(int index) override { delete m_list->takeItem(index); }

private:
    // Not owned; the wrapper lives only for one run inside SpeedButton1Click.
    QListWidget *m_list;
};

// Messages in message boxes, and the dialog repainting between steps; a
// dialog closed meanwhile ends the check there, so no message of it comes
// after the dialog has gone.
class DialogFeedback final : public SyncFeedback {
public:
    explicit DialogFeedback(const QDialog &dialog) : m_dialog(dialog) {}

    void message(const QString &text) override { common::ui::showMessage(text); }
    void pause() override
    {
        // Besides repainting, this delivers waiting clicks, so the dialog's own handlers can run
        // in the middle of a check. That is why they test m_controlRunning.
        QCoreApplication::processEvents();
        // The exception unwinds the whole check from whatever step it is at; SpeedButton1Click
        // catches it.
        if (!m_dialog.isVisible())
            throw RunStopped{};
    }

private:
    const QDialog &m_dialog;
};

} // namespace

TDlg_AttrStr::TDlg_AttrStr(QWidget *parent)
    : TwoListDialog("Dlg_AttrStr", QStringLiteral("Структура реквизитов справочников"), parent)
{
    SpeedButton1 = named(new QPushButton(QStringLiteral("Контроль"), this), "SpeedButton1");
    Label1 = named(new QLabel(QStringLiteral("Двойной щелчок мышкой - удалить из списка"), this), "Label1");
    buttonRow()->insertWidget(0, SpeedButton1);
    buttonRow()->insertWidget(1, Label1);
    // The message of a click waits for the double-click interval, so that a second click can still
    // cancel it.
    m_clickMessageTimer = new QTimer(this);
    m_clickMessageTimer->setSingleShot(true);
    connect(m_clickMessageTimer, &QTimer::timeout, this, [this] { common::ui::showMessage(m_clickMessage); });

    common::ui::connectHandler(SpeedButton1, &QPushButton::clicked, this, &TDlg_AttrStr::SpeedButton1Click);
    common::ui::connectHandler(referenceList(), &QListWidget::itemDoubleClicked, this, &TDlg_AttrStr::ListBox1DblClick);
    common::ui::connectHandler(targetList(), &QListWidget::itemDoubleClicked, this, &TDlg_AttrStr::ListBox2DblClick);
}

bool TDlg_AttrStr::ShowAttrStructure(const common::HostValue &connection1, const common::HostValue &connection2)
{
    // The same dialog can be shown again, and without clearing the new lines would be added to
    // those of the last showing.
    referenceList()->clear();
    targetList()->clear();
    ReadAttributeLines(connection1, [this](const QString &line) { referenceList()->addItem(line); });
    ReadAttributeLines(connection2, [this](const QString &line) { targetList()->addItem(line); });
    return showModal();
}

QStringList TDlg_AttrStr::referenceLines() const
{
    return ListLines(referenceList());
}

QStringList TDlg_AttrStr::targetLines() const
{
    return ListLines(targetList());
}

void TDlg_AttrStr::SpeedButton1Click()
{
    // A click delivered while a check is pausing would otherwise start a second one over the same
    // lists.
    if (m_controlRunning)
        return;
    m_controlRunning = true;
    // The flag is reset however the check ends, by an exception too; left set, it would block both
    // this button and the removal by double click.
    const auto reset = qScopeGuard([this] { m_controlRunning = false; });
    ListBoxAttributes reference(referenceList());
    ListBoxAttributes target(targetList());
    DialogFeedback feedback(*this);
    try {
        // A stopped check ends quietly here, and the rows it had already removed stay removed.
        // Other exceptions pass on to the caller.
        RunControl(reference, target, feedback);
    } catch (const RunStopped &) {
    }
}

void TDlg_AttrStr::showClickMessage(const QString &text)
{
    // A further message within the interval replaces the text and restarts the timer, so only the
    // last one is shown.
    m_clickMessage = text;
    m_clickMessageTimer->start(QApplication::doubleClickInterval());
}

void TDlg_AttrStr::done(int result)
{
    // Closing by accept, reject or the window's close button ends up here, so no delayed message
    // appears once the dialog is closed.
    m_clickMessageTimer->stop();
    TwoListDialog::done(result);
}

void TDlg_AttrStr::ListBox1DblClick()
{
    removeSelected(referenceList());
}

void TDlg_AttrStr::ListBox2DblClick()
{
    removeSelected(targetList());
}

void TDlg_AttrStr::removeSelected(QListWidget *list)
{
    // The first click of the double click may have started a message. It is cancelled before the
    // test below, so this happens during a running check as well.
    m_clickMessageTimer->stop();
    // The check addresses rows by index, and a row removed between its steps would shift those it
    // has yet to visit.
    if (m_controlRunning)
        return;
    // The current item can be null in an empty list, or be current without being selected; in both
    // cases nothing is removed.
    QListWidgetItem *item = list->currentItem();
    if (item && item->isSelected())
        delete list->takeItem(list->row(item));
}

} // namespace catalog_sync
