// The history dialog of a periodic attribute.
#include "periodic_editor/history_dialog.h"

#include "periodic_editor/attribute_type.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/today_text.h"
#include "dialogs/value_type_code.h"

#include "common/host/host_call.h"
#include "common/text/text.h"
#include "common/ui/form_controls.h"
#include "common/ui/handler.h"
#include "common/ui/interaction.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace periodic_editor {

using common::ByRef;
using common::CallMember;
using common::HostValue;
using common::ui::named;

namespace {

// Runs `cleanUp` when the scope ends, also when an error ends it.
template <class CleanUp>
class AtScopeEnd {
public:
    // The callable is stored by value, but whatever it captures by reference or pointer must still
    // exist when the scope ends. Copying is deleted below, so one guard runs its clean-up once.
    explicit AtScopeEnd(CleanUp cleanUp) : m_cleanUp(std::move(cleanUp)) {}
    // A destructor is noexcept unless declared otherwise, so an exception leaving the clean-up
    // would terminate the program.
    ~AtScopeEnd() { m_cleanUp(); }
    AtScopeEnd(const AtScopeEnd &) = delete;
    AtScopeEnd &operator=(const AtScopeEnd &) = delete;

private:
    CleanUp m_cleanUp;
};

const QString kTitle = QStringLiteral("Периодический реквизит");

} // namespace

// Both pickers are kept as references and must outlive the dialog. The widgets belong to their Qt
// parents, so nothing is deleted by hand. The constructor touches no host object: one dialog can
// be built early and filled anew by each ShowHistory call.
TDlg_AttrPeriod_History::TDlg_AttrPeriod_History(dialogs::TDlg_Select_ValueOfEnum &valuePicker,
                                                 dialogs::TDlg_Select_ElemFromRef &elementPicker, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_valuePicker(valuePicker), m_elementPicker(elementPicker)
{
    setObjectName(QStringLiteral("Dlg_AttrPeriod_History"));
    setWindowTitle(QStringLiteral("История периодического реквизита"));
    resize(560, 420);

    auto *panel3 = named(new QFrame(this), "Panel3");
    Label2 = named(new QLabel(QStringLiteral("Иденификатор реквизита : "), panel3), "Label2");
    Label_id_Attr_Period = named(new QLabel(QStringLiteral("???"), panel3), "Label_id_Attr_Period");
    GroupBox1 = named(new QGroupBox(QStringLiteral("История реквизита : "), this), "GroupBox1");
    ListBox1 = named(new QListWidget(GroupBox1), "ListBox1");
    Label_id_Ref = named(new QLabel(QStringLiteral("???"), GroupBox1), "Label_id_Ref");
    auto *panel1 = named(new QFrame(this), "Panel1");
    OKBtn = named(new QPushButton(QStringLiteral("OK"), panel1), "OKBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("Cancel"), panel1), "CancelBtn");

    // The palette is changed in a copy and set back, so the label keeps its other colours.
    QPalette darkRed = Label_id_Attr_Period->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label_id_Attr_Period->setPalette(darkRed);
    Label_id_Ref->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    common::ui::setBoxColour(ListBox1, Qt::white);

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = named(PopupMenu1->addAction(QStringLiteral("Новое значение")), "N1");
    N2 = named(PopupMenu1->addAction(QStringLiteral("Редактировать значение")), "N2");
    N4 = named(PopupMenu1->addSeparator(), "N4");
    N3 = named(PopupMenu1->addAction(QStringLiteral("Удалить значение")), "N3");
    // With this policy the list shows no menu itself but emits customContextMenuRequested, which
    // showHistoryMenu answers. Without it the signal would not come and N1, N2 and N3 could not be
    // reached by a right click.
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    common::ui::connectHandler(ListBox1, &QListWidget::customContextMenuRequested, this,
                               &TDlg_AttrPeriod_History::showHistoryMenu);
    common::ui::connectHandler(N1, &QAction::triggered, this, &TDlg_AttrPeriod_History::N1Click);
    common::ui::connectHandler(N2, &QAction::triggered, this, &TDlg_AttrPeriod_History::N2Click);
    common::ui::connectHandler(N3, &QAction::triggered, this, &TDlg_AttrPeriod_History::N3Click);

    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout(panel3);
    top->addWidget(Label2);
    top->addWidget(Label_id_Attr_Period, 1);
    auto *history = new QVBoxLayout(GroupBox1);
    history->addWidget(ListBox1, 1);
    history->addWidget(Label_id_Ref);
    auto *buttons = new QHBoxLayout(panel1);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel3);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(panel1);
    common::ui::centreOnScreen(*this);
}

// The signal gives the point in the coordinates of the list's viewport, not of the list widget, so
// it is mapped from the viewport. popup() returns at once; the chosen action arrives later through
// its own triggered signal.
void TDlg_AttrPeriod_History::showHistoryMenu(const QPoint &at)
{
    PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at));
}

// Works in a fixed order: forget the previous element, find the new one, read the attribute's
// declaration, fill the list, then run modally. The menu handlers run inside that modal loop and
// rely on m_connection, Element, AttrName and AttrKind set here, so these must be complete before
// runModal.
bool TDlg_AttrPeriod_History::ShowHistory(const common::HostConnection &connection, const QString &catalogKind,
                                          const QString &attrName, const QString &codeText)
{
    ElementCatalog.clear();
    Element.clear();
    ListBox1->clear();
    m_entries.clear();
    AttrName = common::Trim(attrName);
    const QString kind = common::Trim(catalogKind);
    const QString code = common::Trim(codeText);
    Label_id_Attr_Period->clear();
    Label_id_Ref->clear();
    // Whatever ends the call, the dialog lets go of the host's objects.
    const AtScopeEnd release([this] {
        // Objects obtained through the connection are dropped before the connection itself. The
        // list and m_entries are emptied together, so no line is left without its entry. The
        // labels, AttrName and AttrKind are not touched here; the next call sets them again.
        Element.clear();
        ElementCatalog.clear();
        ListBox1->clear();
        m_entries.clear();
        m_connection.clear();
    });
    // Both texts are trimmed by now, so one made of spaces counts as blank.
    if (AttrName.isEmpty() || code.isEmpty() || common::IsEmptyValue(connection))
        return false;
    m_connection = connection;

    Label_id_Attr_Period->setText(AttrName);
    std::optional<FoundElement> found = FindElement(m_connection, kind, code);
    if (!found)
        return false;
    ElementCatalog = found->catalog;
    Element = found->element;
    // This label is also working data: typeCode() passes its text on as the catalog kind. It has
    // to be set before FillHistory, which asks for the type code.
    Label_id_Ref->setText(common::TrimmedText(CallMember(Element, "Вид")));
    // Walks the host's metadata from the catalog's kind to the attribute's declaration. The kind
    // is asked of the found catalog object, not taken from the parameter.
    const HostValue declared = CallMember(CallMember(CallMember(m_connection, "Метаданные"), "Справочник",
                                                     common::TrimmedText(CallMember(ElementCatalog, "Вид"))),
                                          "Реквизит", AttrName);
    // An empty AttrKind means that the declaration names no kind; editReferenceValue then asks the
    // user for one.
    AttrKind = common::TrimmedText(CallMember(declared, "Вид"));

    // The list is filled first because widenToLines measures its lines.
    FillHistory();
    widenToLines();
    return common::ui::runModal(*this) == QDialog::Accepted;
}

void TDlg_AttrPeriod_History::widenToLines()
{
    // A value set by a document makes a long line; the dialog grows so that
    // the longest shows whole, up to three quarters of the screen's width.
    // It never shrinks here, so a width the user chose stays.
    // The list's place is known once both layouts have laid out the hidden
    // dialog, the frame's inside the dialog's.
    layout()->activate();
    GroupBox1->layout()->activate();
    const QScreen *shownOn = screen();
    // On a screen with 1920 usable pixels the limit is 1440; without a known screen it is 800.
    const int limit = shownOn ? shownOn->availableGeometry().width() * 3 / 4 : 800;
    // Around the lines: the dialog's margins and frames, the list's frame
    // and room for its vertical scroll bar.
    const int around = width() - ListBox1->width() + 2 * ListBox1->frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListBox1);
    // For example, a dialog 560 wide with a list of 520, a frame of 1 and a scroll bar of 16 has
    // 40 + 2 + 16 = 58 around the lines. A longest line of 700 then asks for 758, which is more
    // than 560, so the dialog grows.
    const int wanted = std::min(ListBox1->sizeHintForColumn(0) + around, limit);
    if (wanted > width()) {
        resize(wanted, height());
        common::ui::centreOnScreen(*this);
    }
}

// The code is asked for at each call and not kept. It needs m_connection and the catalog kind in
// Label_id_Ref, so it is meaningful only while ShowHistory runs.
int TDlg_AttrPeriod_History::typeCode() const
{
    return AttributeTypeCode(m_connection, Label_id_Ref->text(), AttrName);
}

// Keeps the list and m_entries in step: both are cleared together and filled in the same order, so
// row n shows m_entries[n]. A rebuild drops the selection and makes any pointer from selectedEntry
// invalid. After a failed read both stay empty and the dialog remains open.
void TDlg_AttrPeriod_History::FillHistory()
{
    ListBox1->clear();
    m_entries.clear();
    if (common::IsEmptyValue(Element))
        return;
    const HistoryLines history = ReadHistoryLines({m_connection, ElementCatalog, Element}, AttrName, typeCode());
    if (history.failure) {
        common::ui::showMessage(HistoryFailureText(*history.failure));
        return;
    }
    m_entries = history.entries;
    for (const HistoryEntry &entry : m_entries)
        ListBox1->addItem(entry.line);
}

// Returns a pointer into m_entries, valid only until FillHistory rebuilds it, or null when no line
// is selected. Callers copy the texts they need before they change anything.
const HistoryEntry *TDlg_AttrPeriod_History::selectedEntry() const
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    const int row = ListBox1->row(selected.front());
    return row >= 0 && row < m_entries.size() ? &m_entries[row] : nullptr;
}

// Each call creates a new periodic object, so no position is carried over from an earlier action.
// Both failures give nothing, but only a refused binding can be reported here, and only on
// request.
std::optional<HostValue> TDlg_AttrPeriod_History::boundPeriodic(bool reportRefusal)
{
    const BoundPeriodic bound = BindPeriodic(m_connection, Element, AttrName);
    if (bound.failure == HistoryFailure::NotBound && reportRefusal)
        common::ui::showMessage(QStringLiteral("Позиционирование на текущем элементе справочника - неудачно !"));
    if (bound.failure)
        return std::nullopt;
    return bound.periodic;
}

// The common end of adding and editing. The type code picks an editor, which puts the date and
// value into the periodic object, and the result is written only when that editor returned true.
// startText serves simple types only; reference editors start from the object's present value. A
// code that matches no branch writes nothing.
void TDlg_AttrPeriod_History::obtainAndWrite(int code, HostValue &periodic, const QString &dateText,
                                             const QString &startText)
{
    bool obtained = false;
    if (dialogs::IsSimpleTypeCode(code))
        obtained = EditSimpleValue(periodic, dateText, startText);
    else if (code == dialogs::EnumerationCode)
        obtained = EditEnumValue(periodic, dateText, CallMember(periodic, "Значение"));
    else if (code == dialogs::CatalogCode)
        obtained = EditCatalogValue(periodic, dateText, CallMember(periodic, "Значение"));
    else if (code == dialogs::DocumentCode)
        obtained = EditDocumentValue(periodic, dateText, CallMember(periodic, "Значение"));
    else if (code == dialogs::NoTypeCode)
        common::ui::showMessage(QStringLiteral("Еще не готово - доработать ..."));
    if (!obtained)
        return;
    // The editors only set members of the periodic object; this call stores them. The list is read
    // again afterwards, so it shows what the host holds.
    CallMember(periodic, "Записать");
    FillHistory();
}

// Adds a value: unlike N2Click it looks up no existing value, so the periodic object is bound but
// not placed on a date.
void TDlg_AttrPeriod_History::N1Click()
{
    if (common::IsEmptyValue(Element))
        return;
    // Today's date is offered as the default. Cancel and a blank answer both end the action before
    // any host call.
    const std::optional<QString> answer =
        common::ui::inputText(kTitle, QStringLiteral("Введите дату нового значения"), dialogs::TodayText());
    if (!answer || common::Trim(*answer).isEmpty())
        return;
    const QString date = common::Trim(*answer);
    const int code = typeCode();
    std::optional<HostValue> periodic = boundPeriodic(true);
    if (!periodic)
        return;
    obtainAndWrite(code, *periodic, date, QString());
}

// Changes the value on the selected line. The date and the value text are copied out of the entry
// first, because obtainAndWrite ends in FillHistory, which replaces the entries.
void TDlg_AttrPeriod_History::N2Click()
{
    const HistoryEntry *entry = selectedEntry();
    if (common::IsEmptyValue(Element) || !entry)
        return;
    // From the line "01.02.03 | 15 <- Приказ  N 7 [01.02.03] " this takes "01.02.03", the text
    // before the first bar. EntryValueText below cuts the part from " <- " on and gives "15".
    const QString date = LineDate(entry->line);
    // The value as it reads, without the document that set it: that part is
    // no part of the value and must not be stored with it.
    const QString value = EntryValueText(*entry);
    const int code = typeCode();
    std::optional<HostValue> periodic = boundPeriodic(true);
    if (!periodic)
        return;
    // The periodic object must stand on the value of this date before it is changed. The list
    // shows an earlier reading, so the host may no longer have the value.
    if (!common::AnswersYes(CallMember(*periodic, "НайтиЗначение", date, 0))) {
        common::ui::showMessage(QStringLiteral("Значение за дату <") + date + QStringLiteral(">  не обнаружено"));
        return;
    }
    obtainAndWrite(code, *periodic, date, value);
}

// Asks first and touches the host only after a yes. A failed binding ends the action without a
// message, since boundPeriodic gets false.
void TDlg_AttrPeriod_History::N3Click()
{
    const HistoryEntry *entry = selectedEntry();
    if (common::IsEmptyValue(Element) || !entry)
        return;
    const QString date = LineDate(entry->line);
    // Taken from the whole line, so the question also names the document that set the value, which
    // N2Click leaves out.
    const QString value = LineValueText(entry->line);
    if (!common::ui::confirm(QStringLiteral("Вы желаете удалить значение <") + value + QStringLiteral(">")))
        return;
    std::optional<HostValue> periodic = boundPeriodic(false);
    if (!periodic)
        return;
    if (!common::AnswersYes(CallMember(*periodic, "НайтиЗначение", date, 0))) {
        common::ui::showMessage(QStringLiteral("Значение за дату <") + date + QStringLiteral(">  не обнаружено"));
        return;
    }
    CallMember(*periodic, "Удалить");
    FillHistory();
}

// Cancel leaves the periodic object as it was. An empty answer is not a cancel: it is put as an
// empty value. The value goes to the host as trimmed text for each simple type.
bool TDlg_AttrPeriod_History::EditSimpleValue(HostValue &periodic, const QString &dateText, const QString &startText)
{
    if (common::IsEmptyValue(periodic))
        return false;
    const std::optional<QString> answer = common::ui::inputText(kTitle, QStringLiteral("Введите новое значение"), startText);
    if (!answer)
        return false;
    common::PutMember(periodic, "ДатаЗнач", dateText);
    common::PutMember(periodic, "Значение", common::Trim(*answer));
    return true;
}

bool TDlg_AttrPeriod_History::EditEnumValue(HostValue &periodic, const QString &dateText, const HostValue &currentValue)
{
    return editReferenceValue(ReferenceKind::Enumeration, periodic, dateText, currentValue);
}

bool TDlg_AttrPeriod_History::EditCatalogValue(HostValue &periodic, const QString &dateText,
                                               const HostValue &currentValue)
{
    return editReferenceValue(ReferenceKind::Catalog, periodic, dateText, currentValue);
}

bool TDlg_AttrPeriod_History::EditDocumentValue(HostValue &periodic, const QString &dateText,
                                                const HostValue &currentValue)
{
    return editReferenceValue(ReferenceKind::Document, periodic, dateText, currentValue);
}

// Settles the kind first, then lets the user pick a value of that kind, and only then puts the
// date and value. A cancel at either step returns false, and obtainAndWrite then writes nothing.
bool TDlg_AttrPeriod_History::editReferenceValue(ReferenceKind reference, HostValue &periodic, const QString &dateText,
                                                 const HostValue &currentValue)
{
    if (common::IsEmptyValue(periodic))
        return false;
    // Indexed by the number of the ReferenceKind, so the titles must keep the order of that enum:
    // Catalog is 1 and gives "Справочник".
    static const QString kKindTitles[] = {QStringLiteral("Перечисление"), QStringLiteral("Справочник"),
                                          QStringLiteral("Документ")};
    QString kind = common::TrimmedText(CallMember(currentValue, "Вид"));
    // The user is asked when the present value has no kind or the attribute is declared without
    // one; a known kind is then offered as the default. Otherwise the value's own kind is used
    // without a question.
    if (kind.isEmpty() || AttrKind.isEmpty()) {
        const std::optional<QString> answer =
            common::ui::inputText(kKindTitles[int(reference)], QStringLiteral("Введите Вид"), kind);
        if (!answer)
            return false;
        kind = common::Trim(*answer);
    }
    CallMember(m_connection, "НазначитьВид", CallMember(periodic, "Значение"), kind);

    HostValue newValue;
    switch (reference) {
    case ReferenceKind::Enumeration:
        // The kind just asked for or confirmed: the present value may have none.
        if (!m_valuePicker.SelectValue(m_connection, kind, common::TrimmedText(CallMember(currentValue, "Идентификатор"))))
            return false;
        newValue = m_valuePicker.SelectedValue;
        break;
    case ReferenceKind::Catalog:
        if (!m_elementPicker.SelectElement(m_connection, kind, QString()))
            return false;
        newValue = m_elementPicker.SelectedElement;
        break;
    case ReferenceKind::Document: {
        // The host's own selection window picks the document, so no picker of this program is
        // involved. For a kind "X" the object created is "Документ.X".
        const HostValue documents = CallMember(m_connection, "CreateObject", QStringLiteral("Документ.") + kind);
        if (!common::AnswersYes(CallMember(documents, "Выбрать", "Выберите документ")))
            return false;
        newValue = CallMember(documents, "ТекущийДокумент");
        break;
    }
    }
    common::PutMember(periodic, "ДатаЗнач", dateText);
    // newValue is passed by reference and must live until the call returns, which is why it is
    // declared outside the switch.
    common::PutMember(periodic, "Значение", ByRef(newValue));
    return true;
}

} // namespace periodic_editor
