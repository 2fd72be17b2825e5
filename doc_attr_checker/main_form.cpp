// doc_attr_checker's window: its controls and the three handlers over the
// attribute operations.
#include "doc_attr_checker/main_form.h"

#include "doc_attr_checker/attribute_lists.h"
#include "doc_attr_checker/messages.h"

#include "common/host/connection.h"
#include "common/text/text.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace doc_attr_checker {

using common::ui::named;

// Builds the window and runs its operations: connecting to the host, reading the sections of a
// document kind into the list, and checking one identifier. The two buttons are wired to their
// slots here, while the double click comes through an event filter on the list's viewport. The
// handlers share m_connection: Button1Click replaces it, the read and the check use it, and
// closing the window clears it. An empty connection is allowed and gives an empty list or a "не
// корректен" answer.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Чтение реквизитов документов"));
    resize(640, 440);

    Button1 = named(new QPushButton(QStringLiteral("Соединить с Ostrel"), this), "Button1");
    Label1 = named(new QLabel(QStringLiteral("Имя Ostrel-сервера (OLE Automation) ="), this), "Label1");
    Edit1 = named(new QLineEdit(common::kHostServerName, this), "Edit1");
    Label2 = named(new QLabel(QStringLiteral("Строка инициализации = "), this), "Label2");
    Edit2 = named(new QLineEdit(QStringLiteral("/DE:\\Ostrel_example.DB"), this), "Edit2");
    Label3 = named(new QLabel(QStringLiteral("Прочитать реквизиты документа :"), this), "Label3");
    Button2 = named(new QPushButton(QStringLiteral("Прочитать"), this), "Button2");
    Edit3 = named(new QLineEdit(QStringLiteral("ИзменениеСостоянияФизЛиц"), this), "Edit3");
    ListBox1 = named(new QListWidget(this), "ListBox1");

    // The connect button beside the two rows of its boxes, the kind to read
    // on a row of its own, and the list below.
    auto *connectRows = new QGridLayout;
    connectRows->addWidget(Button1, 0, 0, 2, 1);
    connectRows->addWidget(Label1, 0, 1);
    connectRows->addWidget(Edit1, 0, 2);
    connectRows->addWidget(Label2, 1, 1);
    connectRows->addWidget(Edit2, 1, 2);
    connectRows->setColumnStretch(2, 1);
    auto *readRow = new QHBoxLayout;
    readRow->addWidget(Label3);
    readRow->addWidget(Button2);
    readRow->addWidget(Edit3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(connectRows);
    layout->addLayout(readRow);
    layout->addWidget(ListBox1, 1);

    common::ui::centreOnScreen(*this);

    common::ui::connectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    common::ui::connectHandler(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // Mouse events of a QListWidget arrive at its viewport, so a filter on the list itself would
    // miss them.
    ListBox1->viewport()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != ListBox1->viewport()
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick))
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // On a line, the press that began the double click has already selected it, so the check sees
    // the clicked line.
    if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
        common::ui::runHandler([this] { ListBox1DblClick(); });
    // A click beside the lines keeps the selected line, as a list box does;
    // the list view would clear it.
    const bool besideTheLines = ListBox1->itemAt(mouse->position().toPoint()) == nullptr;
    // The filter keeps this press from the list, so keyboard focus is set here explicitly.
    if (besideTheLines && type == QEvent::MouseButtonPress)
        ListBox1->setFocus(Qt::MouseFocusReason);
    // True stops the event before the list sees it; events on a line go on to the list as usual.
    return besideTheLines;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The connection is dropped at closing and doesn't wait for the form's destruction.
    common::ui::runHandler([this] { m_connection.clear(); });
    event->accept();
}

void TForm1::Button1Click()
{
    // Dropped first, so that when ConnectHost throws the form is left unconnected and not on the
    // previous connection.
    m_connection.clear();
    m_connection = common::ConnectHost(Edit1->text(), Edit2->text());
}

void TForm1::Button2Click()
{
    // Emptied even without a connection, when nothing is added afterwards.
    ListBox1->clear();
    ReadAttributeSections(m_connection, Edit3->text(),
                          [this](const QStringList &lines) { ListBox1->addItems(lines); });
}

void TForm1::ListBox1DblClick()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    const QString line = selected.front()->text();
    // From "Оклад=Вид:;  Тип:Число" this takes "Оклад"; a section title has no "=" and gives an
    // empty prefill.
    const QString prefill = common::Trim(line.contains(QLatin1Char('=')) ? line.section(QLatin1Char('='), 0, 0) : QString());
    const std::optional<QString> entered = common::ui::inputText(CheckTitle, CheckPrompt, prefill);
    if (!entered)
        return;
    const QString identifier = common::Trim(*entered);
    if (identifier.isEmpty())
        return;
    // The kind is taken from the box now, not from the last read. The lookup trims it, but the
    // message quotes it untrimmed.
    const AttrClass place = ClassifyAttr(m_connection, Edit3->text(), identifier);
    common::ui::showMessage(CheckMessage(place, identifier, Edit3->text()));
}

} // namespace doc_attr_checker
