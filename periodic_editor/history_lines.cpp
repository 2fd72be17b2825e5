// Reading a periodic attribute's dated values into history lines.
#include "periodic_editor/history_lines.h"

#include "dialogs/open_type_queries.h"
#include "dialogs/value_type_code.h"

#include "common/host/host_call.h"
#include "common/text/text.h"

namespace periodic_editor {

using common::CallMember;
using common::HostValue;

namespace {

QString memberText(const HostValue &object, const char *member)
{
    return common::TrimmedText(CallMember(object, QString::fromUtf8(member)));
}

// "<Kind.???>": the marks and the bracket are written apart, because
// "??>" in one literal is a trigraph to the compiler's warnings.
QString unknownOfKind(const char *kind)
{
    return QStringLiteral("<") + QString::fromUtf8(kind) + QStringLiteral(".???") + QStringLiteral(">");
}

// The value's text by the attribute's value type code.
QString valueText(const HistoryElement &element, const QString &attrName, int code, const HostValue &periodic,
                  const QString &dateText)
{
    if (dialogs::IsSimpleTypeCode(code))
        return memberText(periodic, "Значение");
    if (code == dialogs::NoTypeCode)
        return dialogs::ShortValueText(element.connection, memberText(element.elementCatalog, "Вид"), attrName,
                                       memberText(element.element, "Код"), dateText);
    if (code < dialogs::EnumerationCode || code > dialogs::DocumentCode)
        return QStringLiteral("<???") + QStringLiteral(">");
    const HostValue value = CallMember(periodic, "Значение");
    const bool hasKind = !memberText(value, "Вид").isEmpty();
    if (code == dialogs::EnumerationCode)
        return hasKind ? memberText(value, "Идентификатор") : unknownOfKind("Перечисление");
    if (code == dialogs::CatalogCode)
        return hasKind ? memberText(value, "Наименование") : unknownOfKind("Справочник");
    return hasKind ? DocumentText(value) : unknownOfKind("Документ");
}

QString field(const QString &line, int n)
{
    return common::Trim(common::FieldAt(QStringLiteral("|"), common::Trim(line), n));
}

} // namespace

std::optional<FoundElement> FindElement(const common::HostConnection &connection, const QString &catalogKind,
                                        const QString &codeText)
{
    FoundElement found{CallMember(connection, "CreateObject", QStringLiteral("Справочник.") + catalogKind), {}};
    if (common::IsEmptyValue(found.catalog) || !common::AnswersYes(CallMember(found.catalog, "НайтиПоКоду", codeText, 0)))
        return std::nullopt;
    found.element = CallMember(found.catalog, "ТекущийЭлемент");
    if (common::IsEmptyValue(found.element))
        return std::nullopt;
    return found;
}

QString HistoryFailureText(HistoryFailure failure)
{
    switch (failure) {
    case HistoryFailure::NoPeriodicObject:
        return QStringLiteral("Неудачное создание объекта типа \"Периодический\"");
    case HistoryFailure::NotBound:
        return QStringLiteral("Неудачный вызов метода ИспользоватьОбъект()");
    }
    return {};
}

BoundPeriodic BindPeriodic(const common::HostConnection &connection, HostValue &element, const QString &attrName)
{
    BoundPeriodic bound{CallMember(connection, "CreateObject", "Периодический"), std::nullopt};
    if (common::IsEmptyValue(bound.periodic))
        bound.failure = HistoryFailure::NoPeriodicObject;
    else if (!common::AnswersYes(CallMember(bound.periodic, "ИспользоватьОбъект", attrName, common::ByRef(element))))
        bound.failure = HistoryFailure::NotBound;
    return bound;
}

HistoryLines ReadHistoryLines(const HistoryElement &element, const QString &attrName, int code)
{
    HostValue bindable = element.element;
    const BoundPeriodic bound = BindPeriodic(element.connection, bindable, attrName);
    if (bound.failure)
        return {{}, bound.failure};
    HistoryLines history;
    CallMember(bound.periodic, "ВыбратьЗначения");
    while (common::AnswersYes(CallMember(bound.periodic, "ПолучитьЗначение"))) {
        const QString date = memberText(bound.periodic, "ДатаЗнач");
        HistoryEntry entry{date + QStringLiteral(" | ") + valueText(element, attrName, code, bound.periodic, date), {}};
        const HostValue document = CallMember(bound.periodic, "ТекущийДокумент");
        if (!memberText(document, "Вид").isEmpty()) {
            entry.documentPart = QStringLiteral(" <- ") + DocumentText(document);
            entry.line += entry.documentPart;
        }
        history.entries.append(entry);
    }
    return history;
}

QString DocumentText(const HostValue &document)
{
    return memberText(document, "Вид") + QStringLiteral("  N ") + memberText(document, "НомерДок") + QStringLiteral(" [")
        + memberText(document, "ДатаДок") + QStringLiteral("] ") + memberText(document, "Комментарий");
}

QString LineDate(const QString &line)
{
    return field(line, 1);
}

QString LineValueText(const QString &line)
{
    return field(line, 2);
}

QString EntryValueText(const HistoryEntry &entry)
{
    return LineValueText(entry.line.chopped(entry.documentPart.size()));
}

} // namespace periodic_editor
