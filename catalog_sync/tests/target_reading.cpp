// Reading persons back for the transfer tests.
#include "catalog_sync/tests/target_reading.h"

#include "common/host/host_call.h"

#include <gtest/gtest.h>

namespace catalog_sync_testing {

using common::CallMember;

// Reads one person of a base back as plain strings that tests can compare directly. Each reader
// positions a fresh ФизЛица object by code first and then asks it by member name, so no position
// carries over from one read to the next. A code that is not found is recorded as a non-fatal test
// failure: the object is still returned and the reader carries on with it.
common::HostValue findElement(const common::HostValue &host, const QString &code)
{
    const common::HostValue catalog = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Справочник.ФизЛица"));
    EXPECT_TRUE(common::AnswersYes(CallMember(catalog, QStringLiteral("НайтиПоКоду"), code, 0))) << code.toStdString();
    return catalog;
}

// Without a selected parent the middle part is empty, so a top-level person reads "name||city".
QString elementState(const common::HostValue &host, const QString &code)
{
    const common::HostValue catalog = findElement(host, code);
    const common::HostValue parent = CallMember(catalog, QStringLiteral("Родитель"));
    const QString parentCode = common::AnswersYes(CallMember(parent, QStringLiteral("Выбран")))
                                   ? common::ValueText(CallMember(parent, QStringLiteral("Код")))
                                   : QString();
    QString city;
    // A group is never asked for the city attribute; its text ends with the last separator, as in
    // "name|parent|".
    if (!common::AnswersYes(CallMember(catalog, QStringLiteral("ЭтоГруппа")))) {
        const common::HostValue value = CallMember(catalog, QStringLiteral("ПолучитьАтрибут"), QStringLiteral("ГородПроживания"));
        city = common::ValueText(CallMember(value, QStringLiteral("Наименование")));
    }
    return common::ValueText(CallMember(catalog, QStringLiteral("Наименование"))) + QLatin1Char('|') + parentCode
           + QLatin1Char('|') + city;
}

QStringList attributeTexts(const common::HostValue &host, const QString &code, const QStringList &attributes)
{
    const common::HostValue catalog = findElement(host, code);
    QStringList texts;
    for (const QString &attribute : attributes)
        texts.append(common::ValueText(CallMember(catalog, QStringLiteral("ПолучитьАтрибут"), attribute)));
    return texts;
}

// An empty list can mean that the attribute or its values could not be selected, or that the
// selection held no value; the result does not tell these apart.
QStringList history(const common::HostValue &host, const QString &code, const QString &attribute)
{
    const common::HostValue catalog = findElement(host, code);
    const common::HostValue periodic = CallMember(host, QStringLiteral("CreateObject"), QStringLiteral("Периодический"));
    QStringList values;
    // The object is tied to the attribute and element before its values are selected; a refusal of
    // the first call stops the second from being made.
    if (!common::AnswersYes(CallMember(periodic, QStringLiteral("ИспользоватьОбъект"), attribute,
                                       CallMember(catalog, QStringLiteral("ТекущийЭлемент"))))
        || !common::AnswersYes(CallMember(periodic, QStringLiteral("ВыбратьЗначения"))))
        return values;
    while (common::AnswersYes(CallMember(periodic, QStringLiteral("ПолучитьЗначение")))) {
        const common::HostValue value = CallMember(periodic, QStringLiteral("Значение"));
        QString text;
        // Only object values have a kind to ask for; anything else is turned into text as it is.
        if (value.raw().vt != platform::com::VT_DISPATCH) {
            text = common::ValueText(value);
        } else {
            // This is the one kind read by identifier. Every other object is read by Код, so an
            // attribute with another enumeration kind needs a case here.
            const bool isEnumeration = common::ValueText(CallMember(value, QStringLiteral("Вид"))) == u"СемейноеПоложение";
            text = common::ValueText(CallMember(value, isEnumeration ? QStringLiteral("Идентификатор") : QStringLiteral("Код")));
        }
        const bool byDocument = common::AnswersYes(
            CallMember(CallMember(periodic, QStringLiteral("ТекущийДокумент")), QStringLiteral("Выбран")));
        values.append(common::ValueText(CallMember(periodic, QStringLiteral("ДатаЗнач"))) + QLatin1Char(' ') + text
                      + (byDocument ? QStringLiteral(" (документ)") : QString()));
    }
    return values;
}

} // namespace catalog_sync_testing
