// The file-view dialog: a text file's lines, read as the structure text is.
#include "structure_reader/view_file_text_dialog.h"

#include "structure_reader/structure_file.h"

#include "common/text/text.h"
#include "common/ui/interaction.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace structure_reader {

// Builds a modal, read-only text viewer and fills it anew for each file. The constructor creates
// the widgets, joins the buttons to accept and reject and lays everything out; ShowFileText then
// puts in the name and the text, runs the dialog and turns its result into a bool. The widgets are
// children of the dialog, which deletes them.
TDlg_ViewFileText::TDlg_ViewFileText(QWidget *parent)
    : QDialog(parent)
    , m_fileName(new QLabel(this))
    , m_text(new QPlainTextEdit(this))
    , m_ok(new QPushButton(QStringLiteral("OK"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("Dlg_ViewFileText"));
    setWindowTitle(QStringLiteral("Содержание текстового файла"));
    resize(640, 480);

    m_fileName->setObjectName(QStringLiteral("Label_FileName"));
    // A label does not paint its own background by default, so the yellow set below would not show
    // without this.
    m_fileName->setAutoFillBackground(true);
    QPalette palette = m_fileName->palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    m_fileName->setPalette(palette);
    m_fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Hidden but still connected, so the dialog offers only OK to the user.
    m_cancel->hide();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fileName);
    // The stretch of 1 gives the text all the extra height when the dialog grows.
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
}

// The trimmed name serves for the label, the existence check and the reading alike. A missing file
// still opens the dialog, with the message in place of the text, so the result does not tell
// whether the file was found.
bool TDlg_ViewFileText::ShowFileText(const QString &fileName)
{
    const QString name = common::Trim(fileName);
    m_fileName->setText(name);
    m_text->clear();
    if (QFile::exists(name))
        m_text->setPlainText(readTextLines(name).join(u'\n'));
    else
        m_text->appendPlainText(QStringLiteral("Файл не найден: ") + name);
    return common::ui::runModal(*this) == QDialog::Accepted;
}

} // namespace structure_reader
