// document_editor's window: its controls and handlers.
#include "document_editor/main_form.h"

#include "document_editor/messages.h"
#include "document_editor/spin_edit.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "common/text/text.h"
#include "common/ui/connect_panel.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace document_editor {

using common::CallMember;
using common::IsEmptyValue;
using common::ui::formButton;
using common::ui::named;

namespace {

// A read-only edit box showing its own name until the first read.
QLineEdit *fieldBox(QWidget *parent, const char *name)
{
    auto *box = named(new QLineEdit(QString::fromLatin1(name), parent), name);
    box->setReadOnly(true);
    return box;
}

// Wide enough for `text` and a little more.
void fitWidth(QLineEdit *box, const QString &text)
{
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(text) + 24);
}

// The object names of the button and the box that belong to one line field.
struct FieldControlNames {
    const char *button;
    const char *box;
};
// Entry i belongs to kLineFields[i], so both tables must keep the same order. The size is taken
// from kLineFields; if a field is added there without an entry here, its two names would be null
// pointers.
constexpr std::array<FieldControlNames, kLineFields.size()> kFieldControls = {{
    {"SpeedButton4", "Edit_FizLico"},
    {"SpeedButton5", "Edit_SumPlus"},
    {"SpeedButton6", "Edit_SumMinus"},
    {"SpeedButton7", "Edit_SumTake"},
    {"SpeedButton8", "Edit_VidVyplat"},
    {"SpeedButton10", "Edit_SposVyplat"},
}};

} // namespace

// Creates the controls, lays them out and connects the handlers last, so that the values set here
// don't run them. The handlers share three host values, each obtained from the one before:
// m_connection from Button1Click, m_docObject from SpeedButton1Click and m_currentDoc from
// SpeedButton9Click. An empty value means that its step hasn't succeeded yet, and the handlers
// test for that before they use the host.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Редактирование документов"));

    Button1 = formButton(this, "Button1", QStringLiteral("Соединить с Ostrel"));
    Edit1 = named(new QLineEdit(common::kHostServerName, this), "Edit1");
    Label2 = named(new QLabel(QStringLiteral("Строка инициализации = "), this), "Label2");
    Edit2 = named(new QLineEdit(QStringLiteral("/DE:\\Ostrel_example.DB"), this), "Edit2");

    SpeedButton1 = formButton(this, "SpeedButton1", QStringLiteral("Открыть документ"));
    Edit_DocName = named(new QLineEdit(kDocumentKind, this), "Edit_DocName");
    Edit_DocName->setReadOnly(true);
    SpeedButton9 = formButton(this, "SpeedButton9", QStringLiteral("Найти по номеру"));
    SE_NumDoc = named(new SpinEdit(1, this), "SE_NumDoc");
    Label1 = named(new QLabel(QStringLiteral("Дата"), this), "Label1");
    Edit_DateDoc = fieldBox(this, "Edit_DateDoc");
    // This box starts with a sample date instead of its own name.
    Edit_DateDoc->setText(QStringLiteral("14.07.2006"));
    SpeedButton11 = formButton(this, "SpeedButton11", QStringLiteral("Провести документ"));
    SpeedButton14 = formButton(this, "SpeedButton14", QStringLiteral("Новый документ"));

    GroupBox_Head = named(new QGroupBox(QStringLiteral("Шапка : "), this), "GroupBox_Head");
    SpeedButton2 = formButton(GroupBox_Head, "SpeedButton2", kCityAttribute);
    Edit_Gorod = fieldBox(GroupBox_Head, "Edit_Gorod");
    SpeedButton3 = formButton(GroupBox_Head, "SpeedButton3", kCommentAttribute);
    Edit_Comment = fieldBox(GroupBox_Head, "Edit_Comment");

    GroupBox1 = named(new QGroupBox(QStringLiteral("Табличная часть : "), this), "GroupBox1");
    Label3 = named(new QLabel(QStringLiteral("Строка N "), GroupBox1), "Label3");
    SE_NumLine = named(new SpinEdit(1, GroupBox1), "SE_NumLine");
    Label4 = named(new QLabel(QStringLiteral("Всего = "), GroupBox1), "Label4");
    Edit_CountLine = fieldBox(GroupBox1, "Edit_CountLine");
    SpeedButton12 = formButton(GroupBox1, "SpeedButton12", QStringLiteral("Новая строка"));
    SpeedButton13 = formButton(GroupBox1, "SpeedButton13", QStringLiteral("Удалить строку"));
    SpeedButton15 = formButton(GroupBox1, "SpeedButton15", QStringLiteral("Удалить все строки"));
    for (size_t i = 0; i < kLineFields.size(); ++i) {
        m_fieldButtons[i] = formButton(GroupBox1, kFieldControls[i].button, kLineFields[i].attribute);
        m_fieldBoxes[i] = fieldBox(GroupBox1, kFieldControls[i].box);
    }

    fitWidth(Edit_DocName, kDocumentKind);
    fitWidth(Edit_DateDoc, QStringLiteral("00.00.0000"));
    // Sized for its own name, which it shows until the first search puts a count there.
    fitWidth(Edit_CountLine, QStringLiteral("Edit_CountLine"));
    for (SpinEdit *number : {SE_NumDoc, SE_NumLine})
        number->setFixedWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 32);
    for (QToolButton *button : {SpeedButton2, SpeedButton3})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Neither the server nor the document kind is open yet; each box is switched on by the handler
    // that opens it.
    common::ui::showConnectionState({Edit1, Edit_DocName}, false);
    common::ui::setBoxColour(SE_NumLine, Qt::white);

    // The connect row; the document row; the header's two attributes; the
    // line number with the count and the line operations above the six
    // line fields, each a button beside its box.
    auto *connectRow = new QHBoxLayout;
    connectRow->addWidget(Button1);
    connectRow->addWidget(Edit1, 1);
    connectRow->addWidget(Label2);
    connectRow->addWidget(Edit2, 2);

    auto *documentRow = new QHBoxLayout;
    documentRow->addWidget(SpeedButton1);
    documentRow->addWidget(Edit_DocName);
    documentRow->addWidget(SpeedButton9);
    documentRow->addWidget(SE_NumDoc);
    documentRow->addWidget(Label1);
    documentRow->addWidget(Edit_DateDoc);
    documentRow->addStretch(1);
    documentRow->addWidget(SpeedButton11);
    documentRow->addWidget(SpeedButton14);

    auto *headLayout = new QGridLayout(GroupBox_Head);
    headLayout->addWidget(SpeedButton2, 0, 0);
    headLayout->addWidget(Edit_Gorod, 0, 1);
    headLayout->addWidget(SpeedButton3, 1, 0);
    headLayout->addWidget(Edit_Comment, 1, 1);
    headLayout->setColumnStretch(1, 1);

    auto *lineRow = new QHBoxLayout;
    lineRow->addWidget(Label3);
    lineRow->addWidget(SE_NumLine);
    lineRow->addWidget(Label4);
    lineRow->addWidget(Edit_CountLine);
    lineRow->addStretch(1);
    lineRow->addWidget(SpeedButton12);
    lineRow->addWidget(SpeedButton13);
    lineRow->addWidget(SpeedButton15);
    auto *fieldGrid = new QGridLayout;
    for (size_t i = 0; i < kLineFields.size(); ++i) {
        m_fieldButtons[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        fieldGrid->addWidget(m_fieldButtons[i], int(i), 0);
        fieldGrid->addWidget(m_fieldBoxes[i], int(i), 1);
    }
    fieldGrid->setColumnStretch(1, 1);
    auto *linesLayout = new QVBoxLayout(GroupBox1);
    linesLayout->addLayout(lineRow);
    linesLayout->addLayout(fieldGrid);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(connectRow);
    layout->addLayout(documentRow);
    layout->addWidget(GroupBox_Head);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);

    resize(760, sizeHint().height());
    common::ui::centreOnScreen(*this);

    using common::ui::connectHandler;
    connectHandler(Button1, &QToolButton::clicked, this, &TForm1::Button1Click);
    connectHandler(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connectHandler(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
    connectHandler(SE_NumDoc, &SpinEdit::changed, this, &TForm1::SE_NumDocChange);
    connectHandler(SE_NumLine, &SpinEdit::changed, this, &TForm1::SE_NumLineChange);
    connectHandler(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connectHandler(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    // In the order of kLineFields, as each entry is connected to the button with the same index.
    // The names jump from 8 to 10 because SpeedButton9 is the search button.
    const std::array<void (TForm1::*)(), kLineFields.size()> fieldHandlers = {
        &TForm1::SpeedButton4Click, &TForm1::SpeedButton5Click, &TForm1::SpeedButton6Click,
        &TForm1::SpeedButton7Click, &TForm1::SpeedButton8Click, &TForm1::SpeedButton10Click};
    for (size_t i = 0; i < kLineFields.size(); ++i)
        connectHandler(m_fieldButtons[i], &QToolButton::clicked, this, fieldHandlers[i]);
    connectHandler(SpeedButton12, &QToolButton::clicked, this, &TForm1::SpeedButton12Click);
    connectHandler(SpeedButton13, &QToolButton::clicked, this, &TForm1::SpeedButton13Click);
    connectHandler(SpeedButton15, &QToolButton::clicked, this, &TForm1::SpeedButton15Click);
    connectHandler(SpeedButton11, &QToolButton::clicked, this, &TForm1::SpeedButton11Click);
    connectHandler(SpeedButton14, &QToolButton::clicked, this, &TForm1::SpeedButton14Click);
}

// Keeps the addresses alone, so both pickers must live as long as the form uses them. Call this
// before the user can edit the city or a line field that is chosen from a picker, since those
// handlers use the pointers without testing them.
void TForm1::UsePickers(dialogs::TDlg_Select_ValueOfEnum &valuePicker,
                        dialogs::TDlg_Select_ElemFromRef &elementPicker)
{
    m_valuePicker = &valuePicker;
    m_elementPicker = &elementPicker;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Released in the reverse order of their creation, so the document values go before the
    // connection they came from.
    m_currentDoc.clear();
    m_docObject.clear();
    m_connection.clear();
    event->accept();
}

void TForm1::Button1Click()
{
    // The old values go before the new attempt, so a failed connection leaves the form
    // disconnected rather than working on with the previous server.
    m_currentDoc.clear();
    m_docObject.clear();
    m_connection.clear();
    common::ui::showConnectionState({Edit1, Edit_DocName}, false);
    m_connection = common::ConnectHost(Edit1->text(), Edit2->text());
    // Edit_DocName stays in its unconnected state here, because the document kind has still to be
    // opened with SpeedButton1.
    if (!IsEmptyValue(m_connection))
        common::ui::showConnectionState({Edit1}, true);
    else
        common::ui::showMessage(common::kNoConnectionMessage);
}

void TForm1::SpeedButton1Click()
{
    // The document shown is dropped first. If opening fails below, m_currentDoc stays empty and
    // HasCurrentDocument refuses further edits.
    m_currentDoc.clear();
    common::ui::showConnectionState({Edit_DocName}, false);
    if (IsEmptyValue(m_connection)) {
        common::ui::showMessage(common::kNoConnectionMessage);
        return;
    }
    m_docObject = OpenDocumentKind(m_connection, Edit_DocName->text());
    if (IsEmptyValue(m_docObject)) {
        common::ui::showMessage(kKindNotOpened);
        return;
    }
    common::ui::showConnectionState({Edit_DocName}, true);
    // Searches at once for the number already in SE_NumDoc, so the boxes are filled without a
    // second click.
    SpeedButton9Click();
}

// Clears the line fields and the red mark of SE_NumLine, but leaves its number and the host object
// alone.
void TForm1::BlankLine()
{
    common::ui::setBoxColour(SE_NumLine, Qt::white);
    for (QLineEdit *box : m_fieldBoxes)
        box->setText(kNothingToShow);
}

// Finds the document by the number in SE_NumDoc and shows it. Everything shown is cleared before
// the first test, so neither a closed kind nor an unknown number leaves the previous document's
// text on the screen. Opening a kind, changing the number and the editing handlers all come
// through here, and it moves the line number back to the start.
void TForm1::SpeedButton9Click()
{
    m_currentDoc.clear();
    Edit_CountLine->setText(QStringLiteral("0"));
    // Setting the number it already holds shows nothing anew, so the line
    // fields are blanked here as well.
    SE_NumLine->setValue(0);
    BlankLine();
    Edit_Comment->setText(kNothingToShow);
    Edit_Gorod->setText(kNothingToShow);
    Edit_DateDoc->setText(kNothingToShow);
    if (IsEmptyValue(m_docObject)) {
        common::ui::showMessage(kListNotOpen);
        return;
    }
    if (!FindByNumber(m_docObject, SE_NumDoc->number())) {
        common::ui::showMessage(NotFoundMessage(SE_NumDoc->text()));
        return;
    }
    // Set after a successful search and nowhere else, so a value here means that a document was
    // found. The texts below are still read through m_docObject, which the search has positioned.
    m_currentDoc = CurrentDocument(m_docObject);
    Edit_DateDoc->setText(DateText(m_docObject));
    Edit_CountLine->setText(LineCountText(m_docObject));
    Edit_Comment->setText(CommentText(m_docObject));
    Edit_Gorod->setText(CityText(m_docObject));
    // The step from 0 to 1 runs SE_NumLineChange, which fills the line fields. A document without
    // lines keeps the number 0 and blank fields.
    if (LineCount(m_docObject) > 0)
        SE_NumLine->setValue(1);
}

void TForm1::SE_NumDocChange()
{
    SpeedButton9Click();
}

// An open kind is not enough: m_docObject remains set after a search that found nothing, while
// m_currentDoc is then empty.
bool TForm1::HasCurrentDocument() const
{
    return !IsEmptyValue(m_docObject) && !IsEmptyValue(m_currentDoc);
}

// Tells what the number in SE_NumLine stands for and, when it is a line, leaves m_docObject on
// that line for the caller to read or change. With three lines, a blank box or 0 gives NoNumber, 4
// gives NotALine, and 2 selects the second line and gives Line.
TForm1::LineTest TForm1::TestLine()
{
    if (SE_NumLine->isBlank())
        return LineTest::NoNumber;
    const int n = SE_NumLine->number();
    if (n <= 0)
        return LineTest::NoNumber;
    // The order matters: without a current document the host is not asked for a count, and a
    // number past the end is not passed to SelectLine. Thus a positive number with no document
    // found is NotALine too.
    if (!HasCurrentDocument() || n > LineCount(m_docObject) || !SelectLine(m_docObject, n))
        return LineTest::NotALine;
    return LineTest::Line;
}

void TForm1::SE_NumLineChange()
{
    // Blanked before the test, so the fields of the previous line don't stay beside a number that
    // has no line.
    BlankLine();
    const LineTest test = TestLine();
    // A blank box or 0 stays white, as nothing has been asked for; red marks a positive number
    // without a line.
    if (test == LineTest::NotALine)
        common::ui::setBoxColour(SE_NumLine, Qt::red);
    if (test != LineTest::Line)
        return;
    // TestLine has just selected the line, and FieldText reads from that one.
    for (size_t i = 0; i < kLineFields.size(); ++i)
        m_fieldBoxes[i]->setText(FieldText(m_docObject, kLineFields[i]));
}

void TForm1::ReRead()
{
    const int line = SE_NumLine->number();
    SpeedButton9Click();
    SE_NumLine->setValue(line);
}

// Stores the change made in m_docObject, then reads it back, so the boxes show what the host holds
// and not what was typed.
void TForm1::WriteAndReRead()
{
    CallMember(m_docObject, QStringLiteral("Записать"));
    ReRead();
}

// Besides testing, it tells the user why nothing happens, so callers simply return on false.
bool TForm1::KindOpen()
{
    if (!IsEmptyValue(m_docObject))
        return true;
    common::ui::showMessage(kDocumentNotOpen);
    return false;
}

// Gives a separate message for each obstacle: no kind opened, or a kind opened but no document
// found.
bool TForm1::HeaderEditable()
{
    if (!KindOpen())
        return false;
    if (HasCurrentDocument())
        return true;
    common::ui::showMessage(kNoSuchDocument);
    return false;
}

void TForm1::SpeedButton3Click()
{
    if (!HeaderEditable())
        return;
    const std::optional<QString> entered =
        common::ui::inputText(kCommentAttribute, kNewValuePrompt, common::Trim(Edit_Comment->text()));
    // No value means that the prompt gave no answer, and nothing is written. An empty answer is a
    // value, so it goes on and empties the comment.
    if (!entered)
        return;
    CallMember(m_docObject, QStringLiteral("УстановитьАтрибут"), kCommentAttribute, common::Trim(*entered));
    WriteAndReRead();
}

void TForm1::SpeedButton2Click()
{
    if (!HeaderEditable())
        return;
    // The attribute is set after a successful choice; otherwise the document is neither changed
    // nor written.
    if (!m_elementPicker->SelectElement(m_connection, kCityCatalog, QString()))
        return;
    CallMember(m_docObject, QStringLiteral("УстановитьАтрибут"), kCityAttribute,
               common::ByRef(m_elementPicker->SelectedElement));
    WriteAndReRead();
}

// Does the work of the six field buttons. The index picks the entry of kLineFields, whose kind
// decides whether the new value comes from the element picker, a text prompt or the enumeration
// picker. Each way out without a value returns before the document is touched, so the write at the
// end is reached after a real change.
void TForm1::EditLineField(size_t field)
{
    if (!KindOpen() || !LineIsValid())
        return;
    const LineField &edited = kLineFields[field];
    // The text in the box is the starting value of the number prompt and is handed to the
    // enumeration picker; the element picker gets an empty string instead.
    const QString shown = common::Trim(m_fieldBoxes[field]->text());
    const QString setAttribute = QStringLiteral("УстановитьАтрибут");
    switch (edited.kind) {
    case FieldKind::Element:
        if (!m_elementPicker->SelectElement(m_connection, edited.valueKind, QString()))
            return;
        CallMember(m_docObject, setAttribute, edited.attribute, common::ByRef(m_elementPicker->SelectedElement));
        break;
    case FieldKind::Number: {
        const std::optional<QString> entered = common::ui::inputText(edited.attribute, kNewValuePrompt, shown);
        if (!entered)
            return;
        // The number is passed on as trimmed text; it is not parsed or checked here.
        CallMember(m_docObject, setAttribute, edited.attribute, common::Trim(*entered));
        break;
    }
    case FieldKind::Enumeration:
        if (!m_valuePicker->SelectValue(m_connection, edited.valueKind, shown))
            return;
        CallMember(m_docObject, setAttribute, edited.attribute, common::ByRef(m_valuePicker->SelectedValue));
        break;
    }
    WriteAndReRead();
}

// The argument is the position in kLineFields and kFieldControls, not the number in the button's
// name: SpeedButton4 is entry 0.
void TForm1::SpeedButton4Click()
{
    EditLineField(0);
}

void TForm1::SpeedButton5Click()
{
    EditLineField(1);
}

void TForm1::SpeedButton6Click()
{
    EditLineField(2);
}

void TForm1::SpeedButton7Click()
{
    EditLineField(3);
}

void TForm1::SpeedButton8Click()
{
    EditLineField(4);
}

// The last entry, 5, directly after SpeedButton8's 4.
void TForm1::SpeedButton10Click()
{
    EditLineField(5);
}

void TForm1::SpeedButton12Click()
{
    // A kind that isn't open brings a message from KindOpen; a missing document ends the handler
    // silently.
    if (!KindOpen() || !HasCurrentDocument())
        return;
    const int count = LineCount(m_docObject);
    CallMember(m_docObject, QStringLiteral("НоваяСтрока"));
    // Written before the search below, which positions the object anew and reads the count from
    // it.
    CallMember(m_docObject, QStringLiteral("Записать"));
    SpeedButton9Click();
    // Must follow the search, which has put the number back to 1, or left it at 0 if no line was
    // found.
    SE_NumLine->setValue(count + 1);
}

void TForm1::SpeedButton13Click()
{
    if (!KindOpen() || !LineIsValid())
        return;
    if (!common::ui::confirm(kConfirmDeleteLine))
        return;
    // The call names no line: it acts on the one the object stands on, so nothing may move the
    // object between the line check and this call.
    CallMember(m_docObject, QStringLiteral("УдалитьСтроку"));
    CallMember(m_docObject, QStringLiteral("Записать"));
    SpeedButton9Click();
}

void TForm1::SpeedButton15Click()
{
    if (!KindOpen() || !HasCurrentDocument())
        return;
    if (!common::ui::confirm(kConfirmDeleteLines))
        return;
    CallMember(m_docObject, QStringLiteral("УдалитьСтроки"));
    CallMember(m_docObject, QStringLiteral("Записать"));
    // With no lines left the search shows a count of 0 and leaves the line fields blank.
    SpeedButton9Click();
}

void TForm1::SpeedButton11Click()
{
    if (!KindOpen() || !HasCurrentDocument())
        return;
    if (!common::ui::confirm(kConfirmPost))
        return;
    // Nothing is read again after posting, so the boxes and the selected line stay as they were.
    CallMember(m_docObject, QStringLiteral("Провести"), 0, QString());
}

void TForm1::SpeedButton14Click()
{
    // An open kind is enough here: a document can be created even when the search found none.
    if (!KindOpen())
        return;
    if (!common::ui::confirm(kConfirmNewDocument))
        return;
    // SE_NumDoc keeps its number, so the window does not move to the new document.
    CallMember(m_docObject, QStringLiteral("Новый"));
    CallMember(m_docObject, QStringLiteral("Записать"));
    // The object stands on the new document; reading the shown one again
    // puts it back there, so that the next edit lands where the user sees.
    ReRead();
}

} // namespace document_editor
