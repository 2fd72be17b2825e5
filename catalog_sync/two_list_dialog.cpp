// The frames, lists and buttons the two dialogs share.
#include "catalog_sync/two_list_dialog.h"

#include "catalog_sync/element_lines.h"
#include "catalog_sync/list_box.h"
#include "catalog_sync/messages.h"

#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace catalog_sync {

using common::ui::named;

namespace {

QGroupBox *framedList(QListWidget *list, const QString &caption, const char *name, QWidget *parent)
{
    auto *frame = named(new QGroupBox(caption, parent), name);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(list);
    return frame;
}

} // namespace

QStringList ListLines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

TwoListDialog::TwoListDialog(const char *name, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    resize(760, 420);

    ListBox1 = named(new ListBox(this), "ListBox1");
    ListBox2 = named(new ListBox(this), "ListBox2");
    Splitter1 = named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    GroupBox1 = framedList(ListBox1, kReferenceCaption, "GroupBox1", Splitter1);
    GroupBox2 = framedList(ListBox2, kTargetCaption, "GroupBox2", Splitter1);
    Splitter1->addWidget(GroupBox1);
    Splitter1->addWidget(GroupBox2);
    OKBtn = named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    // Not reachable: closing by the close box is what gives Cancel.
    CancelBtn = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    CancelBtn->hide();

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(OKBtn);
    m_buttonRow->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1, 1);
    layout->addLayout(m_buttonRow);

    common::ui::centreOnScreen(*this);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    common::ui::connectHandler(ListBox1, &ListBox::lineChosen, this, &TwoListDialog::ListBox1Click);
    common::ui::connectHandler(ListBox2, &ListBox::lineChosen, this, &TwoListDialog::ListBox2Click);
}

bool TwoListDialog::showModal()
{
    widenToLines();
    return common::ui::runModal(*this) == QDialog::Accepted;
}

void TwoListDialog::widenToLines()
{
    // The lines are what the dialog is for: it grows so that the longest
    // of either list shows whole in its half, up to nine tenths of the
    // screen's width, and stays centred. It never shrinks here, so a width
    // the user chose stays. The width the lines need is what the layouts
    // ask for with both lists at that width, known before the dialog shows.
    const int longest = std::max(ListBox1->sizeHintForColumn(0), ListBox2->sizeHintForColumn(0));
    if (longest <= 0)
        return;
    // Around each list's lines: its frame and room for its vertical scroll bar.
    const int listWidth = longest + 2 * ListBox1->frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListBox1);
    // The lists stand in a splitter, which passes no change of theirs on
    // to the dialog's layout: that is told by hand.
    const auto minimumWithListsAt = [this](int listMinimum) {
        for (QListWidget *list : {ListBox1, ListBox2})
            list->setMinimumWidth(listMinimum);
        for (QGroupBox *frame : {GroupBox1, GroupBox2})
            frame->layout()->activate();
        Splitter1->updateGeometry();
        layout()->activate();
        return minimumSizeHint().width();
    };
    // Measuring grows the dialog to the minimum it measures: it is given
    // back its own size or the one wanted.
    const QSize before = size();
    const int needed = minimumWithListsAt(listWidth);
    minimumWithListsAt(0);
    const QScreen *shownOn = screen();
    const int screenWidth = shownOn ? shownOn->availableGeometry().width() : 1024;
    const int wanted = std::min(needed, screenWidth * 9 / 10);
    if (wanted <= before.width()) {
        resize(before);
        return;
    }
    resize(wanted, before.height());
    Splitter1->setSizes({wanted, wanted});
    common::ui::centreOnScreen(*this);
}

void TwoListDialog::ListBox1Click()
{
    matchLine(ListBox1, ListBox2);
}

void TwoListDialog::ListBox2Click()
{
    matchLine(ListBox2, ListBox1);
}

void TwoListDialog::matchLine(QListWidget *clicked, QListWidget *other)
{
    if (!clicked->hasFocus() || !clicked->currentItem() || !clicked->currentItem()->isSelected())
        return;
    const int match = FindLineByKey(ListLines(other), SelectedKey(clicked->currentItem()->text()));
    if (match < 0) {
        showClickMessage(kNoSuchAttributeMessage);
        return;
    }
    other->setCurrentRow(match);
    const QListWidgetItem *reference = ListBox1->currentItem();
    const QListWidgetItem *target = ListBox2->currentItem();
    if (reference && target && reference->text() != target->text())
        showClickMessage(kAttributesDifferMessage);
}

void TwoListDialog::showClickMessage(const QString &text)
{
    common::ui::showMessage(text);
}

} // namespace catalog_sync
