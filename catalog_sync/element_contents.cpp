// Reading one side's element contents.
#include "catalog_sync/element_contents.h"

#include "catalog_sync/element_lines.h"
#include "catalog_sync/messages.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "common/text/number.h"
#include "common/text/text.h"

#include "platform/locale/user_locale.h"

#include <QDate>

namespace catalog_sync {

using common::CallMember;

namespace {

// Takes the member name as a UTF-16 literal so that callers can write u"Код", and returns the
// answer as trimmed text.
QString memberText(const common::HostValue &object, const char16_t *member)
{
    return common::TrimmedText(CallMember(object, QString::fromUtf16(member)));
}

// The value part of a contents line, nothing for a type with a kind that
// the dialog does not show.
std::optional<QString> valueText(const AttributeType &type, const common::HostValue &value)
{
    // A type without a kind is a plain value whose own text is shown. With a kind the value is an
    // object, so its identifying members are read instead.
    if (type.kind.isEmpty())
        return common::TrimmedText(value);
    // Upper case on both sides makes the comparison independent of how the host spells the type
    // name.
    const QString upper = type.type.toUpper();
    if (upper == QStringLiteral("СПРАВОЧНИК"))
        return memberText(value, u"Код") + QStringLiteral(" | ") + memberText(value, u"Наименование");
    if (upper == QStringLiteral("ПЕРЕЧИСЛЕНИЕ"))
        return memberText(value, u"Идентификатор");
    if (upper == QStringLiteral("ДОКУМЕНТ"))
        return memberText(value, u"НомерДок") + QLatin1Char(' ') + memberText(value, u"ДатаДок");
    // This is different from an empty text: ElementContents leaves the whole line out for nullopt,
    // but writes "identifier=" for an empty value.
    return std::nullopt;
}

} // namespace

// For "Должность=Справочник.Должности | 0" the second field between "=" and "|" is
// "Справочник.Должности", which splits at the dot into the type and the kind. For "Оклад=Число. |
// 0" the kind is empty.
AttributeType AttributeTypeOf(const QString &attributeLine)
{
    const QString described = common::Trim(common::FieldAt(QStringLiteral("=|"), common::Trim(attributeLine), 2));
    return {common::Trim(common::FieldAt(QStringLiteral("."), described, 1)),
            common::Trim(common::FieldAt(QStringLiteral("."), described, 2))};
}

std::optional<QStringList> ElementContents(const common::HostValue &catalog, const QString &selectedLine,
                                           const QStringList &attributeLines, SyncFeedback &feedback)
{
    const QString key = SelectedKey(selectedLine);
    // ElementLine puts "*" before a group's code. The test has to precede the search, because a
    // key such as "*12" is no integer and TextToInt would throw.
    if (key.startsWith(QLatin1Char('*'))) {
        feedback.message(ElementIsGroupMessage(key));
        return std::nullopt;
    }
    // A successful search also positions the catalog object on the element, and all the reads
    // below depend on that position.
    if (!common::AnswersYes(CallMember(catalog, QStringLiteral("НайтиПоКоду"), common::TextToInt(key), 0))) {
        feedback.message(ElementNotFoundMessage(key));
        return std::nullopt;
    }
    QStringList lines{QStringLiteral("Код=") + memberText(catalog, u"Код"),
                      QStringLiteral("Наименование=") + memberText(catalog, u"Наименование")};
    // Without attribute lines the code and the name are the whole result, and no date needs to be
    // set.
    if (attributeLines.isEmpty())
        return lines;
    // The date has to be set before the attributes are read, since the value of a periodic
    // attribute depends on it.
    CallMember(catalog, QStringLiteral("ИспользоватьДату"), platform::locale::shortDateText(QDate::currentDate()), 1);
    for (const QString &attributeLine : attributeLines) {
        const QString identifier = SelectedKey(attributeLine);
        const common::HostValue value = CallMember(catalog, QStringLiteral("ПолучитьАтрибут"), identifier);
        if (const std::optional<QString> text = valueText(AttributeTypeOf(attributeLine), value))
            lines.append(identifier + QLatin1Char('=') + *text);
    }
    return lines;
}

} // namespace catalog_sync
