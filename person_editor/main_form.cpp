// person_editor's window: its attribute rows and their handlers.
#include "person_editor/main_form.h"

#include "person_editor/attribute_boxes.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/long_string_editor.h"
#include "dialogs/picker_form.h"

#include "common/host/host_call.h"
#include "common/text/text.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace person_editor {

using common::ByRef;
using common::CallMember;
using common::TrimmedText;

namespace {

// Lays out six attribute rows and edits each through an input box, a picker or the long-string
// editor. The handlers follow one path: stop if MayEdit refuses, get the new value, stop if the
// user cancels, set the attribute on m_catalog, write the element, and read the attribute back
// into its own box. Reading back after the write makes the box show what the host holds and not
// what was typed. The three dialogs come from outside through setDialogs, which has to run before
// the rows that need them are used.
const QString kNewValuePrompt = QStringLiteral("Новое значение");

void write(const common::HostValue &catalog)
{
    CallMember(catalog, QStringLiteral("Записать"));
}

common::HostValue attributeOf(const common::HostValue &catalog, const QString &attribute)
{
    return CallMember(catalog, QStringLiteral("ПолучитьАтрибут"), attribute);
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : CatalogEditorForm(kCatalogKind, parent)
{
    SpeedButton2 = attributeButton(kBirthDate, "SpeedButton2");
    Edit_DR = valueBox("Edit_DR");
    SpeedButton3 = attributeButton(kUnionMember, "SpeedButton3");
    Edit_Prof = valueBox("Edit_Prof");
    SpeedButton4 = attributeButton(kHomeAddress, "SpeedButton4");
    Edit_Addr = valueBox("Edit_Addr");
    SpeedButton5 = attributeButton(kMaritalStatus, "SpeedButton5");
    Edit_Fam = valueBox("Edit_Fam");
    SpeedButton6 = attributeButton(kCity, "SpeedButton6");
    Edit_Gorod = valueBox("Edit_Gorod");
    SpeedButton8 = attributeButton(kAdditionalInformation, "SpeedButton8");
    Memo1 = common::ui::named(new QPlainTextEdit(GroupBox_Attr), "Memo1");
    Memo1->setPlainText(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With click focus only, the Tab key passes over the memo, while a click still allows its text
    // to be selected and copied.
    Memo1->setFocusPolicy(Qt::ClickFocus);
    common::ui::setBoxColour(Memo1, Qt::white);

    QGridLayout *rows = attributeRows();
    // The position in this array is the grid row: Edit_DR gets row 0 and Memo1 row 5. Memo1 has to
    // stay last, because the row stretched below is worked out as the array's size less one.
    const std::pair<QPushButton *, QWidget *> row[] = {
        {SpeedButton2, Edit_DR}, {SpeedButton3, Edit_Prof}, {SpeedButton4, Edit_Addr},
        {SpeedButton5, Edit_Fam}, {SpeedButton6, Edit_Gorod}, {SpeedButton8, Memo1},
    };
    for (int i = 0; i < int(std::size(row)); ++i) {
        // The button spans columns 0 and 1 and the value takes column 2. Top alignment keeps the
        // last button beside the memo's first lines when that row grows.
        rows->addWidget(row[i].first, i, 0, 1, 2, Qt::AlignTop);
        rows->addWidget(row[i].second, i, 2);
    }
    // The additional information grows with the window.
    stretchAttributeRow(int(std::size(row)) - 1);

    common::ui::connectHandler(SpeedButton2, &QPushButton::clicked, this, &TForm1::SpeedButton2Click);
    common::ui::connectHandler(SpeedButton3, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);
    common::ui::connectHandler(SpeedButton4, &QPushButton::clicked, this, &TForm1::SpeedButton4Click);
    common::ui::connectHandler(SpeedButton5, &QPushButton::clicked, this, &TForm1::SpeedButton5Click);
    common::ui::connectHandler(SpeedButton6, &QPushButton::clicked, this, &TForm1::SpeedButton6Click);
    common::ui::connectHandler(SpeedButton8, &QPushButton::clicked, this, &TForm1::SpeedButton8Click);
}

// Only the addresses are kept, so the dialogs must live as long as the window uses them. The
// handlers of SpeedButton5, SpeedButton6 and SpeedButton8 use the pointers directly.
void TForm1::setDialogs(dialogs::TDlg_Select_ValueOfEnum &valuePicker, dialogs::TDlg_Select_ElemFromRef &elementPicker,
                        dialogs::TDlg_Edit_AttrString0 &stringEditor)
{
    m_valuePicker = &valuePicker;
    m_elementPicker = &elementPicker;
    m_stringEditor = &stringEditor;
}

void TForm1::clearAttributeBoxes()
{
    for (QLineEdit *box : {Edit_DR, Edit_Prof, Edit_Addr, Edit_Fam, Edit_Gorod})
        box->setText(QStringLiteral("???"));
    Memo1->clear();
}

QList<dialogs::BoxText> TForm1::attributeBoxes()
{
    return AttributeBoxes(m_catalog);
}

void TForm1::editAsText(const QString &attribute, const QPushButton *button, QLineEdit *box)
{
    if (!MayEdit(true))
        return;
    // An empty optional means cancel. An empty text confirmed with OK is still an answer and goes
    // on to be set and written.
    const std::optional<QString> answer = common::ui::inputText(button->text(), kNewValuePrompt, box->text());
    if (!answer)
        return;
    // The host converts the text to the attribute's type, a date or a number
    // too; a text it cannot convert fails the call and nothing is written.
    CallMember(m_catalog, QStringLiteral("УстановитьАтрибут"), attribute, common::Trim(*answer));
    write(m_catalog);
    box->setText(TrimmedText(attributeOf(m_catalog, attribute)));
}

void TForm1::SpeedButton2Click()
{
    editAsText(kBirthDate, SpeedButton2, Edit_DR);
}

void TForm1::SpeedButton3Click()
{
    editAsText(kUnionMember, SpeedButton3, Edit_Prof);
}

void TForm1::SpeedButton4Click()
{
    editAsText(kHomeAddress, SpeedButton4, Edit_Addr);
}

void TForm1::SpeedButton5Click()
{
    if (!MayEdit(true))
        return;
    // The picker gets the text on screen as the present value, which is the identifier
    // MaritalStatusText put there.
    if (!m_valuePicker->SelectValue(m_connection, kMaritalStatusKind, Edit_Fam->text()))
        return;
    CallMember(m_catalog, QStringLiteral("УстановитьАтрибут"), kMaritalStatus, ByRef(m_valuePicker->SelectedValue));
    write(m_catalog);
    Edit_Fam->setText(MaritalStatusText(attributeOf(m_catalog, kMaritalStatus)));
}

// The present city is handed to the picker by its code, read from the catalog object, because
// Edit_Gorod holds only the city's name.
void TForm1::SpeedButton6Click()
{
    if (!MayEdit(true))
        return;
    dialogs::handlePendingMessages();
    // The member name in small letters, as the host takes any letter case.
    const QString presentCode
        = common::ValueText(CallMember(CallMember(m_catalog, kCity), QStringLiteral("код")));
    if (!m_elementPicker->SelectElement(m_connection, kCityCatalogKind, presentCode))
        return;
    CallMember(m_catalog, QStringLiteral("УстановитьАтрибут"), kCity, ByRef(m_elementPicker->SelectedElement));
    write(m_catalog);
    // The attribute is a reference to a city, so its name has to be asked for again after the
    // write.
    Edit_Gorod->setText(CityText(attributeOf(m_catalog, kCity)));
}

void TForm1::SpeedButton8Click()
{
    if (!MayEdit(true))
        return;
    // The editor starts from the memo's text, which has been trimmed for display, and not from the
    // stored value.
    if (!m_stringEditor->EditText(kCatalogKind, kAdditionalInformation, Memo1->toPlainText()))
        return;
    // Written as typed, line breaks and surrounding blanks included; only the
    // display below is trimmed.
    CallMember(m_catalog, QStringLiteral("УстановитьАтрибут"), kAdditionalInformation, m_stringEditor->Text());
    write(m_catalog);
    Memo1->setPlainText(TrimmedText(attributeOf(m_catalog, kAdditionalInformation)));
}

} // namespace person_editor
