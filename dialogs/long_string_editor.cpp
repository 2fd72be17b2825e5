// The long-string editor.
#include "dialogs/long_string_editor.h"


#include "common/ui/form_controls.h"
#include "common/ui/interaction.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

using common::ui::named;

// Edits a multi-line text in a modal dialog whose controls are built once, in the constructor, and
// reused by later calls. EditText loads the headings and the text into the widgets and runs the
// dialog; Text then reads the memo. The memo is the only store of the text, so after Cancel Text
// still returns the abandoned edit, and the answer of EditText decides whether it counts. The
// window flags ask for a title bar without a close button.
TDlg_Edit_AttrString0::TDlg_Edit_AttrString0(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Dlg_Edit_AttrString0"));
    setWindowTitle(QStringLiteral("Редактирование строки неораниченной длины"));
    resize(560, 400);

    Label_idRef = named(new QLabel(QStringLiteral("???"), this), "Label_idRef");
    Label_idAttr = named(new QLabel(QStringLiteral("???"), this), "Label_idAttr");
    // The starting text is a placeholder that EditText replaces before it runs the dialog.
    Memo1 = named(new QPlainTextEdit(QStringLiteral("Memo1"), this), "Memo1");
    auto *panel1 = named(new QFrame(this), "Panel1");
    OKBtn = named(new QPushButton(QStringLiteral("OK"), panel1), "OKBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("Cancel"), panel1), "CancelBtn");

    QFont headingFont = Label_idRef->font();
    headingFont.setBold(true);
    QFont largerFont = headingFont;
    // A quarter larger than the second heading and bold like it: a 10 point font gives 12.5.
    largerFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    Label_idRef->setFont(largerFont);
    Label_idAttr->setFont(headingFont);
    QPalette darkRed = Label_idRef->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label_idRef->setPalette(darkRed);
    QPalette navy = Label_idAttr->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    Label_idAttr->setPalette(navy);

    // Enter breaks the line in the memo; the default button takes Enter only
    // where the focus is not in the memo.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout(panel1);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_idRef);
    layout->addWidget(Label_idAttr);
    // The only stretch factor in this column, so extra window height goes to the memo.
    layout->addWidget(Memo1, 1);
    layout->addWidget(panel1);
    common::ui::centreOnScreen(*this);
}

bool TDlg_Edit_AttrString0::EditText(const QString &firstHeading, const QString &secondHeading, const QString &text)
{
    Label_idRef->setText(firstHeading);
    Label_idAttr->setText(secondHeading);
    // Setting the plain text also resets the undo history, so undo cannot bring back the text of a
    // previous call.
    Memo1->setPlainText(text);
    return common::ui::runModal(*this) == QDialog::Accepted;
}

QString TDlg_Edit_AttrString0::Text() const
{
    return Memo1->toPlainText();
}

} // namespace dialogs
