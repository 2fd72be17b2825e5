// The element transfer and the copy of its attributes.
#include "catalog_sync/transfer.h"

#include "catalog_sync/element_lines.h"
#include "catalog_sync/messages.h"
#include "catalog_sync/valid_date.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "common/text/number.h"
#include "common/text/text.h"

namespace catalog_sync {

using common::AnswersYes;
using common::CallMember;
using common::HostValue;
using common::PutMember;

namespace {

// Carries one catalog element from a reference base into a target base through host calls by
// member name. TransferElement places both catalog objects on the same code, creating the target
// element if needed, and then lets CopyAttributes send each chosen attribute either to a plain
// copy or to a rewrite of its history. The helpers work on whatever element the two shared catalog
// objects currently stand on, so positioning has to come first. Plain attributes are followed by
// the element's final Записать, while history values are recorded one by one through a periodic
// object of their own.
QString memberText(const HostValue &object, const char16_t *member)
{
    return common::TrimmedText(CallMember(object, QString::fromUtf16(member)));
}

bool answersYes(const HostValue &object, const char16_t *member)
{
    return AnswersYes(CallMember(object, QString::fromUtf16(member)));
}

// How a value of a type is copied.
enum class TypeGroup { AsText, Enumeration, Catalog, NotCopied };

// Type names are compared in upper case, so "Строка" and "СТРОКА" give the same group. An unknown
// or empty type ends as NotCopied, which leaves the target's value alone.
TypeGroup typeGroupOf(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper == QStringLiteral("СТРОКА") || upper == QStringLiteral("ЧИСЛО") || upper == QStringLiteral("ДАТА"))
        return TypeGroup::AsText;
    if (upper == QStringLiteral("ПЕРЕЧИСЛЕНИЕ"))
        return TypeGroup::Enumeration;
    if (upper == QStringLiteral("СПРАВОЧНИК"))
        return TypeGroup::Catalog;
    return TypeGroup::NotCopied;
}

// Does not check that the attribute exists; CopyAttributes asks the target's description for
// Выбран before it goes on.
HostValue attributeDescription(const HostValue &connection, const QString &identifier)
{
    const HostValue metadata = CallMember(connection, QStringLiteral("Метаданные"));
    const HostValue catalog = CallMember(metadata, QStringLiteral("Справочник"), kCatalogName);
    return CallMember(catalog, QStringLiteral("Реквизит"), identifier);
}

// What must agree in both bases before an attribute is copied. Two enumerations of different
// kinds, for instance, compare unequal and the attribute is skipped.
struct AttributeDescription {
    int periodic = 0;
    QString type;
    QString kind;

    // The comparison is by exact text and covers every field, so a field added here also becomes a
    // condition for copying.
    bool operator==(const AttributeDescription &) const = default;
};

AttributeDescription describe(const HostValue &description)
{
    AttributeDescription d;
    d.periodic = common::CountValue(CallMember(description, QStringLiteral("Периодический")));
    d.type = memberText(description, u"Тип");
    d.kind = memberText(description, u"Вид");
    return d;
}

// The enumeration value of `value`'s identifier in the target base;
// nothing when the identifier or the kind cannot be put into an expression.
std::optional<HostValue> targetEnumerationValue(const BaseSide &target, const QString &kind, const HostValue &value)
{
    const std::optional<QString> expression = EnumerationExpression(kind, memberText(value, u"Идентификатор"));
    if (!expression)
        return std::nullopt;
    // Evaluated on the target's connection, so the result is a value of that base and not an
    // object of the reference base.
    return CallMember(target.connection, QStringLiteral("EvalExpr"), *expression);
}

// The referenced element's counterpart in the target base, found by code
// under the counterpart of its owner; the steps are shown as they go.
void copyCatalogReference(const BaseSide &target, const QString &identifier, const HostValue &value,
                          SyncFeedback &feedback)
{
    const QString code = memberText(value, u"Код");
    QString ownerCode;
    if (answersYes(CallMember(value, QStringLiteral("Владелец")), u"Выбран"))
        ownerCode = memberText(CallMember(value, QStringLiteral("Владелец")), u"Код");
    // Stays empty when the value has no owner with a code and also when the target has no such
    // owner; in both cases the search below runs without an owner.
    HostValue ownerElement;
    if (!ownerCode.isEmpty()) {
        const QString ownerKind = memberText(CallMember(value, QStringLiteral("Владелец")), u"Вид");
        const HostValue ownerCatalog =
            CallMember(target.connection, QStringLiteral("CreateObject"), QStringLiteral("Справочник.") + ownerKind);
        if (common::ValueInt(CallMember(ownerCatalog, QStringLiteral("НайтиПоКоду"), ownerCode, 0)) != 0)
            ownerElement = CallMember(ownerCatalog, QStringLiteral("ТекущийЭлемент"));
    }
    const QString kind = memberText(value, u"Вид");
    const HostValue referenced =
        CallMember(target.connection, QStringLiteral("CreateObject"), QStringLiteral("Справочник.") + kind);
    feedback.message(QStringLiteral("oleVal.Вид=") + kind);
    if (!common::IsEmptyValue(ownerElement)) {
        feedback.message(QStringLiteral("ИспользоватьВладельца = ") + memberText(ownerElement, u"Код"));
        // The owner has to be set on this object before НайтиПоКоду is called on it, or the search
        // would not be held to that owner.
        CallMember(referenced, QStringLiteral("ИспользоватьВладельца"), ownerElement, 0);
    }
    // When no counterpart is found, the target's attribute keeps the value it had.
    if (AnswersYes(CallMember(referenced, QStringLiteral("НайтиПоКоду"), code, 1))) {
        feedback.message(QStringLiteral("oleRef2.НайтиПоКоду=") + code);
        CallMember(target.catalog, QStringLiteral("УстановитьАтрибут"), identifier,
                   CallMember(referenced, QStringLiteral("ТекущийЭлемент")));
    }
}

void copyOrdinaryValue(const BaseSide &reference, const BaseSide &target, const QString &identifier,
                       const AttributeDescription &description, SyncFeedback &feedback)
{
    const HostValue value = CallMember(reference.catalog, QStringLiteral("ПолучитьАтрибут"), identifier);
    switch (typeGroupOf(description.type)) {
    case TypeGroup::AsText:
        // Strings, numbers and dates all cross over as trimmed text.
        CallMember(target.catalog, QStringLiteral("УстановитьАтрибут"), identifier, common::TrimmedText(value));
        break;
    case TypeGroup::Enumeration:
        // Without a usable expression nothing is set, and the target's value stays.
        if (const std::optional<HostValue> found = targetEnumerationValue(target, description.kind, value))
            CallMember(target.catalog, QStringLiteral("УстановитьАтрибут"), identifier, *found);
        break;
    case TypeGroup::Catalog:
        copyCatalogReference(target, identifier, value, feedback);
        break;
    case TypeGroup::NotCopied:
        break;
    }
}

// Whether the periodic object's current value was set by a document.
bool setByDocument(const HostValue &periodic)
{
    // The answer concerns the value the object stands on, so ask only after ПолучитьЗначение has
    // answered yes.
    return answersYes(CallMember(periodic, QStringLiteral("ТекущийДокумент")), u"Выбран");
}

// Steps through the history of the element's attribute; false when the
// object or its history cannot be selected.
bool selectHistory(const HostValue &periodic, const QString &identifier, const HostValue &catalog)
{
    // Binding to the attribute and element comes first, and the values are selected only if it
    // succeeded.
    return AnswersYes(CallMember(periodic, QStringLiteral("ИспользоватьОбъект"), identifier,
                                 CallMember(catalog, QStringLiteral("ТекущийЭлемент"))))
           && answersYes(periodic, u"ВыбратьЗначения");
}

// The history in three phases on one writer: the target's values not set
// by documents removed, the reference values with a valid date written,
// and target values without a valid date (not set by documents) removed.
void copyPeriodicHistory(const BaseSide &reference, const BaseSide &target, const QString &identifier,
                         const AttributeDescription &description)
{
    // Only AsText and Enumeration reach this point, because CopyAttributes holds back the rest.
    // The writing loop treats whatever is not AsText as an enumeration, so a further group needs
    // its own branch there.
    const TypeGroup group = typeGroupOf(description.type);
    const HostValue writer = CallMember(target.connection, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
    // This call also ties the writer to the target element's attribute; the second phase writes
    // through that binding without selecting again.
    if (selectHistory(writer, identifier, target.catalog)) {
        while (answersYes(writer, u"ПолучитьЗначение")) {
            // Values set by documents stay in the target's history.
            if (!setByDocument(writer))
                CallMember(writer, QStringLiteral("Удалить"));
        }
    }

    const HostValue reader = CallMember(reference.connection, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
    if (selectHistory(reader, identifier, reference.catalog)) {
        while (answersYes(reader, u"ПолучитьЗначение")) {
            if (!IsValidDateText(HostDateText(CallMember(reader, QStringLiteral("ДатаЗнач")))))
                continue;
            PutMember(writer, QStringLiteral("ДатаЗнач"), memberText(reader, u"ДатаЗнач"));
            const HostValue value = CallMember(reader, QStringLiteral("Значение"));
            HostValue written;
            if (group == TypeGroup::AsText) {
                written = HostValue(common::TrimmedText(value));
            } else if (const std::optional<HostValue> found = targetEnumerationValue(target, description.kind, value)) {
                written = *found;
            } else {
                // A kind or identifier with a quote: nothing written for it
                // (the date set above is replaced by the next value's).
                continue;
            }
            // Date and value are both put on the writer before Записать records them as one entry.
            PutMember(writer, QStringLiteral("Значение"), written);
            CallMember(writer, QStringLiteral("Записать"));
        }
    }

    // Selected anew, because the first pass has run to its end and the history has changed since.
    if (selectHistory(writer, identifier, target.catalog)) {
        while (answersYes(writer, u"ПолучитьЗначение")) {
            if (setByDocument(writer) || IsValidDateText(HostDateText(CallMember(writer, QStringLiteral("ДатаЗнач")))))
                continue;
            CallMember(writer, QStringLiteral("Удалить"));
        }
    }
}

} // namespace

// For kind "Пол" and identifier "Муж" the result is
// ЗначениеИзСтроки(ЗначениеВСтроку(Перечисление.ПолучитьАтрибут("Пол").ЗначениеПоИдентификатору("Муж"))).
// Both texts stand inside quoted literals, so a quote in either would end its literal early and
// change the expression; such input gives nothing.
std::optional<QString> EnumerationExpression(const QString &kind, const QString &valueIdentifier)
{
    const QChar quote = QLatin1Char('"');
    if (kind.contains(quote) || valueIdentifier.contains(quote))
        return std::nullopt;
    return QStringLiteral("ЗначениеИзСтроки(ЗначениеВСтроку(") + QStringLiteral("Перечисление.ПолучитьАтрибут(") + quote
           + kind + quote + QStringLiteral(")") + QStringLiteral(".ЗначениеПоИдентификатору(") + quote + valueIdentifier
           + quote + QStringLiteral(")") + QStringLiteral("))");
}

// Both catalog objects must already stand on the element. An attribute that the target lacks, or
// that is described differently in the two bases, is passed over without a message.
void CopyAttributes(const BaseSide &reference, const BaseSide &target, const QStringList &attributeLines,
                    SyncFeedback &feedback)
{
    for (const QString &line : attributeLines) {
        const QString identifier = SelectedKey(line);
        const HostValue targetDescription = attributeDescription(target.connection, identifier);
        if (answersYes(targetDescription, u"Выбран")) {
            const AttributeDescription own = describe(attributeDescription(reference.connection, identifier));
            const AttributeDescription other = describe(targetDescription);
            if (own == other) {
                // A positive Периодический means the attribute keeps a history, which is copied as
                // a whole instead of a single value.
                if (own.periodic <= 0) {
                    copyOrdinaryValue(reference, target, identifier, own, feedback);
                } else {
                    const TypeGroup group = typeGroupOf(own.type);
                    // Periodic references to catalog elements are left untouched; only text-like
                    // and enumeration histories are carried over.
                    if (group == TypeGroup::AsText || group == TypeGroup::Enumeration)
                        copyPeriodicHistory(reference, target, identifier, own);
                }
            }
        }
        // Runs after each line, also after one that was skipped.
        feedback.pause();
    }
}

// Returns false when the key holds no code, the reference has no such element, the target lacks
// the parent, or the element cannot be found in the target after creation. True does not mean that
// every attribute was copied.
bool TransferElement(BaseSide &reference, BaseSide &target, const QString &key,
                     const QStringList &attributeLines, SyncFeedback &feedback)
{
    const QString code = common::TrimChars(QStringLiteral("* "), key);
    if (code.isEmpty())
        return false;
    // Searches use the number while the text is what gets stored: the key "* 0012" gives the code
    // "0012" and a search for 12.
    const int number = common::TextToInt(code);
    const HostValue &source = reference.catalog;
    const HostValue &destination = target.catalog;
    if (!AnswersYes(CallMember(source, QStringLiteral("НайтиПоКоду"), number, 0)))
        return false;

    HostValue parent;
    QString parentCode;
    if (answersYes(CallMember(source, QStringLiteral("Родитель")), u"Выбран"))
        parentCode = memberText(CallMember(source, QStringLiteral("Родитель")), u"Код");
    if (!parentCode.isEmpty()) {
        // Checked before anything is created, so a missing parent leaves the target unchanged.
        if (!AnswersYes(CallMember(destination, QStringLiteral("НайтиПоКоду"), common::TextToInt(parentCode), 0))) {
            feedback.message(ParentMissingMessage());
            return false;
        }
        // Kept as a value of its own, because the next search moves the same catalog object away
        // from the parent.
        parent = CallMember(destination, QStringLiteral("ТекущийЭлемент"));
    }

    if (!AnswersYes(CallMember(destination, QStringLiteral("НайтиПоКоду"), number, 0))) {
        // The reference decides between group and element at creation.
        CallMember(destination, answersYes(source, u"ЭтоГруппа") ? QStringLiteral("НоваяГруппа") : QStringLiteral("Новый"));
        PutMember(destination, QStringLiteral("Код"), code);
        PutMember(destination, QStringLiteral("Наименование"), memberText(source, u"Наименование"));
        CallMember(destination, QStringLiteral("Записать"));
    }
    feedback.pause();
    // Places the object on the recorded element again, for new and existing ones alike; all writes
    // below depend on this position.
    if (!AnswersYes(CallMember(destination, QStringLiteral("НайтиПоКоду"), number, 0)))
        return false;

    // Needed for an element that already existed, whose name may differ from the reference.
    PutMember(destination, QStringLiteral("Наименование"), memberText(source, u"Наименование"));
    // An empty parent is written explicitly; otherwise an existing element would stay in its old
    // group although the reference has it at the top level.
    if (common::IsEmptyValue(parent))
        PutMember(destination, QStringLiteral("Родитель"), QString());
    else
        PutMember(destination, QStringLiteral("Родитель"), parent);
    // The reference element alone decides, asked once more now.
    if (!answersYes(source, u"ЭтоГруппа"))
        CopyAttributes(reference, target, attributeLines, feedback);
    // Must come after CopyAttributes, so that the name, the parent and the plain attributes set
    // above are recorded together.
    CallMember(destination, QStringLiteral("Записать"));
    return true;
}

} // namespace catalog_sync
