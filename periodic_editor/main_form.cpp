// periodic_editor's main window: its controls and handlers.
#include "periodic_editor/main_form.h"

#include "periodic_editor/history_dialog.h"
#include "periodic_editor/periodic_attributes.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/open_type_operations.h"
#include "dialogs/open_type_queries.h"
#include "dialogs/picker_form.h"
#include "dialogs/today_text.h"

#include "common/host/host_call.h"
#include "common/text/number.h"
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
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>
#include <limits>

namespace periodic_editor {

using common::ByRef;
using common::CallMember;
using common::HostValue;
using common::ui::connectHandler;
using common::ui::named;

namespace {

// Shared by the checks in mayEdit, SpeedButton9Click and SpeedButton7Click.
const QString kNotOpen = QStringLiteral("Справочник не открыт");

// The controls of one attribute row, in the order of kPeriodicAttributes.
struct AttributeRow {
    const char *editButton;
    const char *historyButton;
    const char *box;
    // Pointers to members let the constructor's loop store each new box in its own field and
    // connect each button to its own handler.
    QLineEdit *TForm1::*boxField;
    void (TForm1::*edit)();
};

} // namespace

// Builds the controls without touching the host. The pickers and the history dialog are not known
// yet: useDialogs must supply them before a handler that needs them runs.
TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Редактирование элементов справочника"));
    resize(760, 560);

    Button1 = named(new QPushButton(QStringLiteral("Соединить с Ostrel"), this), "Button1");
    Edit1 = named(new QLineEdit(common::kHostServerName, this), "Edit1");
    Label2 = named(new QLabel(QStringLiteral("Строка инициализации = "), this), "Label2");
    Edit2 = named(new QLineEdit(QStringLiteral("/DE:\\Ostrel_example.DB"), this), "Edit2");
    SpeedButton1 = named(new QPushButton(QStringLiteral("Открыть справочник"), this), "SpeedButton1");
    Edit_RefName = named(new QLineEdit(kPeriodicCatalog, this), "Edit_RefName");
    // The name is fixed to kPeriodicCatalog. Its text is still read later, both to open the
    // catalog and as the catalog kind for the open type calls.
    Edit_RefName->setReadOnly(true);
    SpeedButton9 = named(new QPushButton(QStringLiteral("Найти по коду"), this), "SpeedButton9");
    SE_Code = named(new QSpinBox(this), "SE_Code");
    // A spin box accepts 0 to 99 by default and would hold back larger codes.
    SE_Code->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SE_Code->setValue(1);
    // Set after the first value and before the signals are connected, so SE_CodeChange compares
    // the first real change with "1" and construction starts no search.
    m_codeTextSearched = SE_Code->text();
    SpeedButton7 = named(new QPushButton(QStringLiteral("Наименование"), this), "SpeedButton7");
    Edit_Name = named(new QLineEdit(this), "Edit_Name");
    Edit_Name->setReadOnly(true);
    GroupBox_Attr = named(new QGroupBox(QStringLiteral("Периодические реквизиты : "), this), "GroupBox_Attr");
    Label1 = named(new QLabel(QStringLiteral("Использование объекта \"Периодический\""), GroupBox_Attr), "Label1");
    SpeedButton13 = named(new QPushButton(QStringLiteral("Тип"), GroupBox_Attr), "SpeedButton13");
    SpeedButton13->setToolTip(QStringLiteral("НазначитьТип"));
    // A small button before its box, as wide as its caption needs.
    SpeedButton13->setMaximumWidth(SpeedButton13->fontMetrics().horizontalAdvance(SpeedButton13->text()) + 24);

    // Row n is joined with kPeriodicAttributes[n] by position alone. Row 3, for example, has
    // SpeedButton5Click, which writes "Тип_Переч_СемейноеПоложение", so that attribute must be at
    // index 3. A wrong order would caption a button with one attribute and let it edit another.
    const AttributeRow rows[] = {
        {"SpeedButton2", "SpeedButton14", "Edit_STR", &TForm1::Edit_STR, &TForm1::SpeedButton2Click},
        {"SpeedButton3", "SpeedButton15", "Edit_NUM", &TForm1::Edit_NUM, &TForm1::SpeedButton3Click},
        {"SpeedButton4", "SpeedButton16", "Edit_DATE", &TForm1::Edit_DATE, &TForm1::SpeedButton4Click},
        {"SpeedButton5", "SpeedButton17", "Edit_Enum_SemPol", &TForm1::Edit_Enum_SemPol,
         &TForm1::SpeedButton5Click},
        {"SpeedButton6", "SpeedButton18", "Edit_Ref_FizLica", &TForm1::Edit_Ref_FizLica,
         &TForm1::SpeedButton6Click},
        {"SpeedButton8", "SpeedButton19", "Edit_Doc_SostFizLica",
         &TForm1::Edit_Doc_SostFizLica, &TForm1::SpeedButton8Click},
        {"SpeedButton10", "SpeedButton20", "Edit_Neopr", &TForm1::Edit_Neopr,
         &TForm1::SpeedButton10Click},
        {"SpeedButton11", "SpeedButton21", "Edit_Ref", &TForm1::Edit_Ref, &TForm1::SpeedButton11Click},
        {"SpeedButton12", "SpeedButton22", "Edit_Doc", &TForm1::Edit_Doc, &TForm1::SpeedButton12Click},
    };
    auto *attributeGrid = new QGridLayout;
    attributeGrid->setColumnStretch(3, 1);
    // Guards the number of rows, not their order; a new attribute needs a row here as well.
    static_assert(std::size(rows) == 9);
    for (int line = 0; line < int(std::size(rows)); ++line) {
        const AttributeRow &row = rows[line];
        const QString attribute = kPeriodicAttributes[line];
        auto *edit = named(new QPushButton(attribute, GroupBox_Attr), row.editButton);
        auto *history = named(new QPushButton(QStringLiteral("История"), GroupBox_Attr), row.historyButton);
        QLineEdit *box = named(new QLineEdit(GroupBox_Attr), row.box);
        box->setReadOnly(true);
        // The boxes take focus by mouse, for selecting and copying text, but the Tab key passes
        // them by.
        box->setFocusPolicy(Qt::ClickFocus);
        common::ui::setBoxColour(box, Qt::white);
        // Fills the field named in the row. SpeedButton9Click writes to each of these boxes, so no
        // row may leave its field unset.
        this->*row.boxField = box;
        connectHandler(edit, &QPushButton::clicked, this, row.edit);
        // The attribute's name is captured by value because the loop variable is gone by the time
        // the button is clicked.
        connectHandler(history, &QPushButton::clicked, this, [this, attribute] { HistoryClick(attribute); });
        attributeGrid->addWidget(edit, line, 0);
        attributeGrid->addWidget(history, line, 1);
        // The view compares the characters; comparing the two char pointers would compare
        // addresses. Column 2 is filled in this row only.
        if (row.box == QByteArrayView("Edit_Neopr"))
            attributeGrid->addWidget(SpeedButton13, line, 2);
        attributeGrid->addWidget(box, line, 3);
    }
    auto *frame = new QVBoxLayout(GroupBox_Attr);
    frame->addLayout(attributeGrid);
    frame->addStretch();
    frame->addWidget(Label1);

    auto *connectRow = new QHBoxLayout;
    connectRow->addWidget(Button1);
    connectRow->addWidget(Edit1, 1);
    connectRow->addWidget(Label2);
    connectRow->addWidget(Edit2, 1);
    auto *catalogRow = new QHBoxLayout;
    catalogRow->addWidget(SpeedButton1);
    catalogRow->addWidget(Edit_RefName, 1);
    catalogRow->addWidget(SpeedButton9);
    catalogRow->addWidget(SE_Code);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(SpeedButton7);
    nameRow->addWidget(Edit_Name, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(connectRow);
    layout->addLayout(catalogRow);
    layout->addLayout(nameRow);
    layout->addWidget(GroupBox_Attr, 1);

    common::ui::showConnectionState({Edit1, Edit_RefName}, false);
    common::ui::centreOnScreen(*this);

    // Connected after all controls exist, so no handler can meet a field that is not set yet.
    connectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connectHandler(SpeedButton1, &QPushButton::clicked, this, &TForm1::SpeedButton1Click);
    connectHandler(SpeedButton9, &QPushButton::clicked, this, &TForm1::SpeedButton9Click);
    // The spin box reports a change of its value, its edit box each typed
    // text, also one that is no number yet (a lone "-"); SE_CodeChange takes
    // each change of the text once.
    connectHandler(SE_Code, &QSpinBox::textChanged, this, &TForm1::SE_CodeChange);
    // The inner edit box is a child that QSpinBox creates itself, so it can be looked up here
    // without a name.
    connectHandler(SE_Code->findChild<QLineEdit *>(), &QLineEdit::textChanged, this, &TForm1::SE_CodeChange);
    connectHandler(SpeedButton7, &QPushButton::clicked, this, &TForm1::SpeedButton7Click);
    connectHandler(SpeedButton13, &QPushButton::clicked, this, &TForm1::SpeedButton13Click);
}

// Only the addresses are kept: the form owns none of the three, and they must live as long as its
// handlers can run. It has to be called before the first edit or history click, as the handlers
// use the pointers without a null check.
void TForm1::useDialogs(dialogs::TDlg_Select_ValueOfEnum &valuePicker, dialogs::TDlg_Select_ElemFromRef &elementPicker,
                        TDlg_AttrPeriod_History &history)
{
    m_valuePicker = &valuePicker;
    m_elementPicker = &elementPicker;
    m_history = &history;
}

// The catalog object came from the connection and is released before it. With m_found cleared as
// well, the edit and history handlers do nothing until a catalog is opened again.
void TForm1::closeEvent(QCloseEvent *event)
{
    m_catalog.clear();
    m_connection.clear();
    m_found = false;
    event->accept();
}

// Text that is no number counts as 0: "12" gives 12, while a lone "-" gives 0, and that code is
// then searched.
int TForm1::codeValue() const
{
    return common::TextToIntDef(SE_Code->text(), 0);
}

// Sets the date for which the catalog object reads and writes its periodic attributes. The edit
// handlers repeat it before each change, so a form left open past midnight works with the new day.
void TForm1::dateCatalog()
{
    CallMember(m_catalog, "ИспользоватьДату", dialogs::TodayText(), 1);
}

// Tells two cases apart: no open catalog brings a message, while an open catalog without a found
// element gives a silent false. A found group passes too, but its attribute buttons are hidden.
bool TForm1::mayEdit()
{
    if (common::IsEmptyValue(m_catalog)) {
        common::ui::showMessage(kNotOpen);
        return false;
    }
    return m_found;
}

// Sets the attribute, writes the element, then searches it again so that the boxes show what the
// host stored. The value is not const because it goes to the host by reference.
void TForm1::setAndWrite(const QString &attrName, HostValue &value)
{
    CallMember(m_catalog, "УстановитьАтрибут", attrName, ByRef(value));
    CallMember(m_catalog, "Записать");
    SpeedButton9Click();
}

// Built anew for each action, so it carries the present catalog and code. The refresh callback
// repeats the search after a change. Both picker pointers are dereferenced here, so useDialogs
// must have run.
dialogs::OpenTypeContext TForm1::openTypeContext()
{
    return {.connection = m_connection, .catalog = m_catalog, .catalogKind = Edit_RefName->text(),
            .codeText = SE_Code->text(), .dated = true, .refresh = [this] { SpeedButton9Click(); },
            .valuePicker = *m_valuePicker, .elementPicker = *m_elementPicker};
}

// Releases the old catalog and connection before it tries the new one, so a failed attempt leaves
// the form disconnected and not on the old server.
void TForm1::Button1Click()
{
    m_catalog.clear();
    m_connection.clear();
    m_found = false;
    common::ui::showConnectionState({Edit1, Edit_RefName}, false);
    m_connection = common::ConnectHost(Edit1->text(), Edit2->text());
    if (common::IsEmptyValue(m_connection)) {
        common::ui::showMessage(common::kNoConnectionMessage);
        return;
    }
    // Only the server box is marked as connected; the catalog box follows once SpeedButton1Click
    // has opened the catalog.
    common::ui::showConnectionState({Edit1}, true);
}

// Opens the catalog and at once searches the code in the spin box. m_found is cleared before the
// catalog object is replaced, because a new object stands on no element yet.
void TForm1::SpeedButton1Click()
{
    common::ui::showConnectionState({Edit_RefName}, false);
    if (common::IsEmptyValue(m_connection)) {
        common::ui::showMessage(common::kNoConnectionMessage);
        return;
    }
    m_found = false;
    m_catalog = CallMember(m_connection, "CreateObject", QStringLiteral("Справочник.") + Edit_RefName->text());
    if (common::IsEmptyValue(m_catalog)) {
        common::ui::showMessage(QStringLiteral("Неудачное открытие справочника"));
        return;
    }
    // The date is set before the search, so that the first values shown are already today's.
    dateCatalog();
    common::ui::showConnectionState({Edit_RefName}, true);
    SpeedButton9Click();
}

// The form's one refresh, run by its button, by a changed code, after opening the catalog and
// after a written attribute. It is also the only place that sets m_found to true, and only with an
// open catalog, so a true m_found implies a catalog object.
void TForm1::SpeedButton9Click()
{
    m_found = false;
    for (QLineEdit *box : {Edit_Name, Edit_STR, Edit_NUM, Edit_DATE, Edit_Enum_SemPol, Edit_Ref_FizLica,
                           Edit_Doc_SostFizLica, Edit_Neopr, Edit_Ref, Edit_Doc})
        box->setText(QStringLiteral("???"));
    // A group found earlier may have hidden the attributes.
    GroupBox_Attr->show();
    if (common::IsEmptyValue(m_catalog)) {
        common::ui::showMessage(kNotOpen);
        return;
    }
    // On success the catalog object itself stands on the element; later reads, changes and writes
    // go through it without naming the code again.
    if (!common::AnswersYes(CallMember(m_catalog, "НайтиПоКоду", codeValue(), 0))) {
        common::ui::showMessage(ElementNotFoundText(SE_Code->text()));
        return;
    }
    // Set before the group check, so that SpeedButton7Click can rename a group as well.
    m_found = true;
    // For a group only the name is shown. Hiding the frame also takes the edit and history buttons
    // away.
    if (common::AnswersYes(CallMember(m_catalog, "ЭтоГруппа"))) {
        GroupBox_Attr->hide();
        Edit_Name->setText(common::TrimmedText(CallMember(m_catalog, "Наименование")));
        return;
    }
    dateCatalog();
    const auto attribute = [this](const char *name) {
        return CallMember(m_catalog, "ПолучитьАтрибут", QString::fromUtf8(name));
    };
    Edit_Name->setText(common::TrimmedText(CallMember(m_catalog, "Наименование")));
    Edit_STR->setText(common::TrimmedText(attribute("Тип_Строка")));
    Edit_NUM->setText(common::TrimmedText(attribute("Тип_Число")));
    Edit_DATE->setText(common::TrimmedText(attribute("Тип_Дата")));
    // Enumeration, catalog and document values are objects, so a member is read for the text: the
    // identifier, the name, or the number and date.
    Edit_Enum_SemPol->setText(common::TrimmedText(CallMember(attribute("Тип_Переч_СемейноеПоложение"), "Идентификатор")));
    Edit_Ref_FizLica->setText(common::TrimmedText(CallMember(attribute("Тип_Справ_ФизЛица"), "Наименование")));
    const HostValue document = attribute("Тип_Док_ИзмСостФизЛица");
    // A document 7 of 01.02.03 reads "Nдок=7  Дата=01.02.03".
    Edit_Doc_SostFizLica->setText(QStringLiteral("Nдок=") + common::TrimmedText(CallMember(document, "НомерДок"))
                                  + QStringLiteral("  Дата=") + common::TrimmedText(CallMember(document, "ДатаДок")));
    const QString kind = Edit_RefName->text();
    const QString code = SE_Code->text();
    // The values of the last three attributes can be of varying type, so their text comes from
    // ShortValueText, which gets the kind and code and not the catalog object.
    Edit_Neopr->setText(dialogs::ShortValueText(m_connection, kind, "Тип_Неопределенный", code, QString()));
    Edit_Ref->setText(dialogs::ShortValueText(m_connection, kind, "Тип_Справочник", code, QString()));
    Edit_Doc->setText(dialogs::ShortValueText(m_connection, kind, "Тип_Документ", code, QString()));
}

// Two signals lead here for one change. Going from 1 to 12, the first call stores "12" and
// searches; the second finds the same text and returns.
void TForm1::SE_CodeChange()
{
    if (SE_Code->text() == m_codeTextSearched)
        return;
    // Stored before the search, because a failed search shows a message, and a signal handled
    // meanwhile must not start the same search again.
    m_codeTextSearched = SE_Code->text();
    SpeedButton9Click();
}

void TForm1::SpeedButton7Click()
{
    // After a failed search the catalog object still stands on the element
    // found before: its name must not be changed from a box showing "???".
    if (common::IsEmptyValue(m_catalog) || !m_found) {
        common::ui::showMessage(kNotOpen);
        return;
    }
    // The present name is offered as the start text; only cancel ends here, an empty answer goes
    // on.
    const std::optional<QString> answer =
        common::ui::inputText(SpeedButton7->text(), QStringLiteral("Новое значение"), Edit_Name->text());
    if (!answer)
        return;
    common::PutMember(m_catalog, "Наименование", common::Trim(*answer));
    CallMember(m_catalog, "Записать");
    // Read back from the host, so the box shows the name as it was kept. The other boxes do not
    // depend on the name, so no new search is needed.
    Edit_Name->setText(common::TrimmedText(CallMember(m_catalog, "Наименование")));
}

// Serves the string, number and date attributes alike: the answer goes to the host as trimmed
// text. The box's text is the start value, and the prompt names the same day that dateCatalog has
// just set. Cancel changes nothing, while an empty answer is written.
void TForm1::editSimpleAttribute(const QString &attrName, const QLineEdit *box)
{
    if (!mayEdit())
        return;
    dateCatalog();
    const std::optional<QString> answer = common::ui::inputText(
        attrName, QStringLiteral("Новое значение на дату=") + dialogs::TodayText(), box->text());
    if (!answer)
        return;
    CallMember(m_catalog, "УстановитьАтрибут", attrName, common::Trim(*answer));
    CallMember(m_catalog, "Записать");
    SpeedButton9Click();
}

void TForm1::SpeedButton2Click()
{
    editSimpleAttribute(QStringLiteral("Тип_Строка"), Edit_STR);
}

void TForm1::SpeedButton3Click()
{
    editSimpleAttribute(QStringLiteral("Тип_Число"), Edit_NUM);
}

void TForm1::SpeedButton4Click()
{
    editSimpleAttribute(QStringLiteral("Тип_Дата"), Edit_DATE);
}

// The identifier shown in the box is handed to the picker as the present value. The kind is fixed
// because this attribute is declared for one enumeration.
void TForm1::SpeedButton5Click()
{
    if (!mayEdit())
        return;
    dateCatalog();
    if (!m_valuePicker->SelectValue(m_connection, QStringLiteral("СемейноеПоложение"), Edit_Enum_SemPol->text()))
        return;
    setAndWrite(QStringLiteral("Тип_Переч_СемейноеПоложение"), m_valuePicker->SelectedValue);
}

// Works like the enumeration handler, but the picker is given no present element.
void TForm1::SpeedButton6Click()
{
    if (!mayEdit())
        return;
    dateCatalog();
    dialogs::handlePendingMessages();
    if (!m_elementPicker->SelectElement(m_connection, QStringLiteral("ФизЛица"), QString()))
        return;
    setAndWrite(QStringLiteral("Тип_Справ_ФизЛица"), m_elementPicker->SelectedElement);
}

// The document is chosen in the host's own window. The result is kept in a local variable because
// setAndWrite needs something it can pass by reference.
void TForm1::SpeedButton8Click()
{
    if (!mayEdit())
        return;
    dateCatalog();
    const HostValue documents = CallMember(m_connection, "CreateObject", "Документ.ИзменениеСостоянияФизЛиц");
    if (!common::AnswersYes(CallMember(documents, "Выбрать", "Выберите документ")))
        return;
    HostValue document = CallMember(documents, "ТекущийДокумент");
    setAndWrite(QStringLiteral("Тип_Док_ИзмСостФизЛица"), document);
}

// m_found alone is enough here: it is true only while a catalog is open. Without a found element
// the click does nothing and shows no message.
void TForm1::SpeedButton10Click()
{
    if (m_found)
        dialogs::EditOpenTypeValue(openTypeContext(), QStringLiteral("Тип_Неопределенный"));
}

// Changes the type assigned to the attribute that has no fixed type, where SpeedButton10Click
// changes its value.
void TForm1::SpeedButton13Click()
{
    if (m_found)
        dialogs::AssignAttributeType(openTypeContext(), QStringLiteral("Тип_Неопределенный"));
}

void TForm1::SpeedButton11Click()
{
    if (m_found)
        dialogs::ChooseAnyCatalogValue(openTypeContext(), QStringLiteral("Тип_Справочник"));
}

void TForm1::SpeedButton12Click()
{
    if (m_found)
        dialogs::ChooseAnyDocumentValue(openTypeContext(), QStringLiteral("Тип_Документ"));
}

// The dialog finds the element itself, through its own catalog object, from the kind and the code
// as decimal text. History changes are in the host before it closes; OK adds a write of this
// form's element and a new search that shows the current values.
void TForm1::HistoryClick(const QString &attrName)
{
    if (common::IsEmptyValue(m_catalog) || !m_found)
        return;
    const QString code = QString::number(codeValue());
    const QString kind = common::ValueText(CallMember(m_catalog, "Вид"));
    if (!m_history->ShowHistory(m_connection, kind, attrName, code))
        return;
    CallMember(m_catalog, "Записать");
    SpeedButton9Click();
}

} // namespace periodic_editor
