// The four edits of an attribute of open type.
#include "dialogs/open_type_operations.h"

#include "dialogs/element_picker.h"
#include "dialogs/enum_value_picker.h"
#include "dialogs/open_type_queries.h"
#include "dialogs/today_text.h"
#include "dialogs/value_type_code.h"

#include "common/host/host_call.h"
#include "common/text/number.h"
#include "common/text/text.h"
#include "common/ui/interaction.h"

namespace dialogs {

using common::ByRef;
using common::CallMember;
using common::HostValue;

namespace {

// Changes one attribute of a host catalog object: its value, its type, or its kind together with a
// value. The exported operations stop on an empty catalog object, read what is present, ask the
// user, and write only once the questions are answered. The host object carries the state between
// steps: attribute() fetches the value afresh on each call, while setAndWrite assigns the new one,
// writes the object and runs the caller's refresh.
HostValue attribute(const OpenTypeContext &context, const QString &attrName)
{
    return CallMember(context.catalog, "ПолучитьАтрибут", attrName);
}

// Checks the catalog object and dates it where the context says so; false
// when there is nothing to edit.
bool prepare(const OpenTypeContext &context)
{
    if (common::IsEmptyValue(context.catalog))
        return false;
    // The date is set on the catalog object itself, so it has to come before the attribute is read
    // or set through that object.
    if (context.dated)
        CallMember(context.catalog, "ИспользоватьДату", TodayText(), 1);
    return true;
}

// The shared end of the edits that set a value. Refresh runs last so that the caller re-reads what
// was written; a host call that throws skips the steps after it. The context must carry a callable
// refresh, because calling an empty std::function throws, and here that would happen after the
// write.
void setAndWrite(const OpenTypeContext &context, const QString &attrName, const common::HostArgument &value)
{
    CallMember(context.catalog, "УстановитьАтрибут", attrName, value);
    CallMember(context.catalog, "Записать");
    context.refresh();
}

// The document object of "Документ." + kind after the host's selection
// window; false when the user cancelled.
bool chooseDocument(const common::HostConnection &connection, const QString &kind, HostValue &documentObject)
{
    // The object is filled before the user answers, so it is set even on false; callers look at it
    // only after true.
    documentObject = CallMember(connection, "CreateObject", QStringLiteral("Документ.") + kind);
    return common::AnswersYes(CallMember(documentObject, "Выбрать", "Выберите документ"));
}

} // namespace

void EditOpenTypeValue(const OpenTypeContext &context, const QString &attrName)
{
    if (!prepare(context))
        return;
    // The type is asked through a global-module expression built from the kind and code texts, not
    // from the catalog object, so those texts must name the element the object stands on. A code
    // text that is no number, such as "abc", gives 0 and ends in the message below.
    const int code = ValueTypeCode(context.connection, context.catalogKind, attrName, context.codeText);
    if (code < 1) {
        common::ui::showMessage(QStringLiteral("Сначала нужно реквизиту назначить тип"));
        return;
    }
    if (IsSimpleTypeCode(code)) {
        // An empty answer is still an answer and is assigned; only a box that returns nothing
        // leaves the attribute alone.
        const std::optional<QString> answer = common::ui::inputText(
            attrName, QStringLiteral("Новое значение"), common::TrimmedText(attribute(context, attrName)));
        if (answer)
            setAndWrite(context, attrName, common::Trim(*answer));
        return;
    }
    if (code == EnumerationCode) {
        // The kind is taken from the present value, so the picker lists only values of the
        // enumeration the attribute already has. The identifier lets it start on the present line.
        const HostValue present = attribute(context, attrName);
        const QString kind = common::TrimmedText(CallMember(present, "Вид"));
        const QString identifier = common::TrimmedText(CallMember(present, "Идентификатор"));
        if (context.valuePicker.SelectValue(context.connection, kind, identifier))
            setAndWrite(context, attrName, ByRef(context.valuePicker.SelectedValue));
        return;
    }
    if (code == CatalogCode) {
        const HostValue present = attribute(context, attrName);
        const QString kind = common::TrimmedText(CallMember(present, "Вид"));
        const QString presentCode = common::TrimmedText(CallMember(present, "Код"));
        if (context.elementPicker.SelectElement(context.connection, kind, presentCode))
            setAndWrite(context, attrName, ByRef(context.elementPicker.SelectedElement));
        return;
    }
    // The last case: a code that is neither simple nor one of the three compared here falls
    // through, and nothing is changed.
    if (code == DocumentCode) {
        const QString kind = common::TrimmedText(CallMember(attribute(context, attrName), "Вид"));
        HostValue documentObject;
        if (!chooseDocument(context.connection, kind, documentObject))
            return;
        // A confirmed selection window is not enough: the object must also report a selected
        // document, or the attribute stays as it was.
        if (!common::AnswersYes(CallMember(documentObject, "Выбран"))) {
            common::ui::showMessage(QStringLiteral("???"));
            return;
        }
        HostValue document = CallMember(documentObject, "ТекущийДокумент");
        // The attribute gets the document's type before the value is set. For the kind "Счет" the
        // type text is "Документ.Счет", with length and precision 0. The write inside setAndWrite
        // covers both changes.
        CallMember(context.catalog, "НазначитьТип", attrName, QStringLiteral("Документ.") + kind, 0, 0);
        setAndWrite(context, attrName, ByRef(document));
    }
}

void AssignAttributeType(const OpenTypeContext &context, const QString &attrName)
{
    if (common::IsEmptyValue(context.catalog))
        return;
    // Only the starting text of the input box: when the query is withheld the box opens empty and
    // the user can still enter a type.
    const QString present = ValueTypeText(context.connection, context.catalogKind, attrName, context.codeText);
    const std::optional<QString> entered =
        common::ui::inputText(QStringLiteral("НазначитьТип"), QStringLiteral("Новый тип"), present);
    if (!entered)
        return;
    const QString type = common::Trim(*entered);
    if (type.isEmpty())
        return;

    // Types that ask no further question keep these defaults: length 0, precision 0 and allowed.
    int length = 0;
    int precision = 0;
    bool allowed = true;
    // Only Latin letters are folded here: the Cyrillic type names must be
    // typed with the letter case shown, or they are assigned as typed.
    const QString folded = common::UpperLatin(type);
    if (folded == QStringLiteral("Число")) {
        // Stays refused until both boxes are answered and the length is above 0, so giving up
        // halfway assigns nothing.
        allowed = false;
        const QString title = QStringLiteral("Тип <Число>");
        if (const auto digits = common::ui::inputText(title, QStringLiteral("Кол-во цифр всего"), QStringLiteral("10"))) {
            length = common::TextToInt(common::Trim(*digits));
            if (length > 0) {
                if (const auto decimals =
                        common::ui::inputText(title, QStringLiteral("Кол-во цифр после запятой"), QStringLiteral("2"))) {
                    precision = common::TextToInt(common::Trim(*decimals));
                    allowed = true;
                }
            }
        }
    } else if (folded == QStringLiteral("Строка")) {
        allowed = false;
        if (const auto characters = common::ui::inputText(QStringLiteral("Тип <Строка>"),
                                                          QStringLiteral("Кол-во символов всего"), QStringLiteral("25"))) {
            length = common::TextToInt(common::Trim(*characters));
            // One question is enough here; precision stays 0.
            allowed = length > 0;
        }
    }
    if (!allowed)
        return;
    // The host gets the trimmed text as typed, not the folded copy used for comparing. The offered
    // defaults give 10 and 2 for "Число", and 25 and 0 for "Строка".
    CallMember(context.catalog, "НазначитьТип", attrName, type, length, precision);
    CallMember(context.catalog, "Записать");
    context.refresh();
}

void ChooseAnyCatalogValue(const OpenTypeContext &context, const QString &attrName)
{
    if (!prepare(context))
        return;
    const QString kind = common::TrimmedText(CallMember(attribute(context, attrName), "Вид"));
    // A value without a kind is not asked for its code; the picker then gets an empty present
    // code.
    const QString presentCode = kind.isEmpty() ? QString() : common::TrimmedText(CallMember(attribute(context, attrName), "Код"));
    const std::optional<QString> entered = common::ui::inputText(attrName, QStringLiteral("Новый Вид"), kind);
    if (!entered)
        return;
    const QString newKind = common::Trim(*entered);
    // The kind is set on the attribute's value before the picker opens. If the picker returns
    // false, neither the write nor the refresh follows.
    CallMember(context.connection, "НазначитьВид", attribute(context, attrName), newKind);
    if (context.elementPicker.SelectElement(context.connection, newKind, presentCode))
        setAndWrite(context, attrName, ByRef(context.elementPicker.SelectedElement));
}

void ChooseAnyDocumentValue(const OpenTypeContext &context, const QString &attrName)
{
    if (!prepare(context))
        return;
    const QString kind = common::TrimmedText(CallMember(attribute(context, attrName), "Вид"));
    const std::optional<QString> entered = common::ui::inputText(attrName, QStringLiteral("Новый Вид"), kind);
    if (!entered)
        return;
    const QString newKind = common::Trim(*entered);
    CallMember(context.connection, "НазначитьВид", attribute(context, attrName), newKind);
    HostValue documentObject;
    if (!chooseDocument(context.connection, newKind, documentObject))
        return;
    // Kept in a local variable because an argument passed by reference must refer to an object
    // that lives through the host call.
    HostValue document = CallMember(documentObject, "ТекущийДокумент");
    if (context.documentByReference)
        setAndWrite(context, attrName, ByRef(document));
    else
        setAndWrite(context, attrName, document);
}

} // namespace dialogs
