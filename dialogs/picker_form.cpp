// The pickers' shared form.
#include "dialogs/picker_form.h"

#include "common/ui/form_controls.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

using common::ui::named;

// Builds the pickers' common controls into a dialog the caller owns, wires them to accept and
// reject, and lays them out. Every widget has a parent from the start, so Qt deletes it with the
// dialog, and the returned pointers must be neither deleted by the caller nor used after that.
// Filling the controls is left to the picker.
PickerControls buildPickerForm(QDialog &dialog, const char *headingName, const char *subheadingName)
{
    auto *panel2 = named(new QFrame(&dialog), "Panel2");
    auto *panel1 = named(new QFrame(&dialog), "Panel1");
    // The initialisers follow the field order of PickerControls; swapping the two labels or the
    // two buttons would still compile.
    PickerControls c{
        named(new QLabel(QStringLiteral("???"), &dialog), headingName),
        named(new QLabel(QStringLiteral("???"), &dialog), subheadingName),
        named(new QListWidget(panel2), "ListBox1"),
        named(new QPushButton(QStringLiteral("OK"), panel1), "OKBtn"),
        named(new QPushButton(QStringLiteral("Cancel"), panel1), "CancelBtn"),
    };
    QFont bold = c.heading->font();
    bold.setBold(true);
    c.heading->setFont(bold);
    QPalette darkRed = c.heading->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    c.heading->setPalette(darkRed);
    common::ui::setBoxColour(c.list, Qt::white);

    c.ok->setDefault(true);
    QObject::connect(c.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // QDialog rejects on Esc by itself; Cancel does the same.
    QObject::connect(c.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // A double click chooses the line it selects, as in other pick lists.
    QObject::connect(c.list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);

    auto *listLayout = new QVBoxLayout(panel2);
    // The dialog's own layout already leaves a margin, so a second one would indent the list
    // against the labels.
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(c.list);
    auto *buttons = new QHBoxLayout(panel1);
    buttons->addStretch();
    buttons->addWidget(c.ok);
    buttons->addWidget(c.cancel);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(c.heading);
    layout->addWidget(c.subheading);
    layout->addWidget(panel2, 1);
    layout->addWidget(panel1);
    return c;
}

void handlePendingMessages()
{
    // Slots for queued events run here, in the middle of the caller's loop, so a handler may meet
    // a half-filled list.
    QCoreApplication::processEvents();
}

} // namespace dialogs
