// catalog_editor's window: its attribute rows and their handlers.
#include "catalog_editor/main_form.h"

#include "catalog_editor/attribute_boxes.h"

#include "dialogs/open_type_operations.h"

#include "common/host/host_call.h"
#include "common/text/text.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace catalog_editor {

// Builds the attribute rows under the shared editor head and routes each button to an edit of one
// attribute. Four of the five buttons go through runOpenTypeOperation, which checks that an edit
// is allowed, packs the connection, the catalog object and the pickers into a context and hands it
// to a shared operation. The note button writes to the catalog object itself and rereads only its
// own box. setDialogs has to run before an open-type button gets past the edit check, because the
// context dereferences both picker pointers.
TForm1::TForm1(QWidget *parent)
    : CatalogEditorForm(kCatalogKind, parent)
{
    SpeedButton2 = attributeButton(kAnyTypeAttribute, "SpeedButton2");
    SpeedButton6 = attributeButton(QStringLiteral("Тип"), "SpeedButton6");
    SpeedButton6->setToolTip(QStringLiteral("НазначитьТип"));
    Edit_N = valueBox("Edit_N");
    SpeedButton3 = attributeButton(kAnyCatalogAttribute, "SpeedButton3");
    Edit_NR = valueBox("Edit_NR");
    SpeedButton4 = attributeButton(kAnyDocumentAttribute, "SpeedButton4");
    Edit_ND = valueBox("Edit_ND");
    SpeedButton5 = attributeButton(kNoteAttribute, "SpeedButton5");
    Edit_Prim = valueBox("Edit_Prim");

    // Only the first row has two buttons, in columns 0 and 1. The other buttons span both columns,
    // which keeps the boxes aligned in column 2.
    QGridLayout *rows = attributeRows();
    rows->addWidget(SpeedButton2, 0, 0);
    rows->addWidget(SpeedButton6, 0, 1);
    rows->addWidget(Edit_N, 0, 2);
    rows->addWidget(SpeedButton3, 1, 0, 1, 2);
    rows->addWidget(Edit_NR, 1, 2);
    rows->addWidget(SpeedButton4, 2, 0, 1, 2);
    rows->addWidget(Edit_ND, 2, 2);
    rows->addWidget(SpeedButton5, 3, 0, 1, 2);
    rows->addWidget(Edit_Prim, 3, 2);

    common::ui::connectHandler(SpeedButton2, &QPushButton::clicked, this, &TForm1::SpeedButton2Click);
    common::ui::connectHandler(SpeedButton6, &QPushButton::clicked, this, &TForm1::SpeedButton6Click);
    common::ui::connectHandler(SpeedButton3, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);
    common::ui::connectHandler(SpeedButton4, &QPushButton::clicked, this, &TForm1::SpeedButton4Click);
    common::ui::connectHandler(SpeedButton5, &QPushButton::clicked, this, &TForm1::SpeedButton5Click);
}

void TForm1::setDialogs(dialogs::TDlg_Select_ValueOfEnum &valuePicker, dialogs::TDlg_Select_ElemFromRef &elementPicker)
{
    m_valuePicker = &valuePicker;
    m_elementPicker = &elementPicker;
}

void TForm1::clearAttributeBoxes()
{
    for (QLineEdit *box : {Edit_N, Edit_NR, Edit_ND, Edit_Prim})
        box->setText(QStringLiteral("???"));
}

QList<dialogs::BoxText> TForm1::attributeBoxes()
{
    return AttributeBoxes(m_connection, Edit_RefName->text(), SE_Code->text());
}

void TForm1::runOpenTypeOperation(void (*operation)(const dialogs::OpenTypeContext &, const QString &),
                                  const QString &attribute)
{
    // The operations are silent without a catalog object, and so is the
    // refusal after a failed search.
    if (!MayEdit(false))
        return;
    // Kind and code are read from the controls at the moment of the click. The refresh callback
    // reruns the search, so the boxes are filled from the base again and not from what was typed.
    const dialogs::OpenTypeContext context{
        .connection = m_connection,
        .catalog = m_catalog,
        .catalogKind = Edit_RefName->text(),
        .codeText = SE_Code->text(),
        .dated = false,
        .refresh = [this] { SpeedButton9Click(); },
        .valuePicker = *m_valuePicker,
        .elementPicker = *m_elementPicker,
        .documentByReference = true,
    };
    operation(context, attribute);
}

void TForm1::SpeedButton2Click()
{
    runOpenTypeOperation(&dialogs::EditOpenTypeValue, kAnyTypeAttribute);
}

void TForm1::SpeedButton6Click()
{
    // The type goes to the same attribute that SpeedButton2 edits: one still without a type gets
    // it here, and its value can then be entered there.
    runOpenTypeOperation(&dialogs::AssignAttributeType, kAnyTypeAttribute);
}

void TForm1::SpeedButton3Click()
{
    runOpenTypeOperation(&dialogs::ChooseAnyCatalogValue, kAnyCatalogAttribute);
}

void TForm1::SpeedButton4Click()
{
    runOpenTypeOperation(&dialogs::ChooseAnyDocumentValue, kAnyDocumentAttribute);
}

void TForm1::SpeedButton5Click()
{
    // Unlike the open-type buttons this one passes true: before the catalog is opened it says so,
    // while after a failed search it stays silent too.
    if (!MayEdit(true))
        return;
    const std::optional<QString> answer
        = common::ui::inputText(SpeedButton5->text(), QStringLiteral("Новое значение"), Edit_Prim->text());
    // Only a cancelled prompt stops here; an empty text that was confirmed is still an answer and
    // is written.
    if (!answer)
        return;
    // The new text has to be put on the object before "Записать" is called, or the element would
    // be written with its old note.
    common::PutMember(m_catalog, kNoteAttribute, common::Trim(*answer));
    common::CallMember(m_catalog, QStringLiteral("Записать"));
    // Only the note is read again, through the property.
    Edit_Prim->setText(common::TrimmedText(common::CallMember(m_catalog, kNoteAttribute)));
}

} // namespace catalog_editor
