// The three global-module queries and the guard on their arguments.
#include "dialogs/open_type_queries.h"

#include "common/host/host_call.h"
#include "common/text/text.h"

#include <QRegularExpression>

namespace dialogs {
namespace {

// A decimal number literal: an optional sign and ASCII digits.
std::optional<QString> codeLiteral(const QString &codeText)
{
    // Static, so the pattern is compiled once. It needs at least one digit: "-12" and "+7" pass,
    // while an empty text, "1.5" and "1)" are refused. The code goes into the expression without
    // quotes, so this check is what keeps other expression text out of that position.
    static const QRegularExpression kCode(QStringLiteral("^[+-]?[0-9]+$"));
    const QString code = common::Trim(codeText);
    if (!kCode.match(code).hasMatch())
        return std::nullopt;
    return code;
}

// The text between double quotes; nothing when it would end the literal or
// the line early.
std::optional<QString> quoted(const QString &text)
{
    if (text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return std::nullopt;
    return u'"' + text + u'"';
}

// Builds the text of one call, or nothing as soon as one of the four checked arguments is refused.
// An empty date passes and becomes a pair of quotes. The function name and the further arguments
// go in unchecked, so they must stay constants of the callers below. Kind "A", attribute "B", code
// 5, no date and further "0,1" give f("A","B",5,"",0,1).
std::optional<QString> expression(const QString &function, const QString &catalogKind, const QString &attrName,
                                  const QString &codeText, const QString &dateText, const QString &further)
{
    const std::optional<QString> kind = quoted(catalogKind);
    const std::optional<QString> attr = quoted(attrName);
    const std::optional<QString> code = codeLiteral(codeText);
    const std::optional<QString> date = quoted(dateText);
    if (!kind || !attr || !code || !date)
        return std::nullopt;
    return function + u'(' + *kind + u',' + *attr + u',' + *code + u',' + *date + u',' + further + u')';
}

// Takes the text by value: ByRef gets a variable of its own to refer to, and the caller's const
// expression is left untouched.
common::HostValue evaluate(const common::HostConnection &connection, QString text)
{
    return common::CallMember(connection, "EvalExpr", common::ByRef(text));
}

} // namespace

// The one query of the three that passes a date on; the other two hand over an empty one and so
// ask about the present value.
std::optional<QString> ShortValueTextExpression(const QString &catalogKind, const QString &attrName,
                                                const QString &codeText, const QString &dateText)
{
    return expression(QStringLiteral("гл9_СокрЛПдляЗначРеквизитаСправочника"), catalogKind, attrName, codeText,
                      dateText, QStringLiteral("0"));
}

std::optional<QString> ValueTypeCodeExpression(const QString &catalogKind, const QString &attrName,
                                               const QString &codeText)
{
    return expression(QStringLiteral("гл9_ТипЗначения_ДляЗначРеквизитаСправочника"), catalogKind, attrName,
                      codeText, QString(), QStringLiteral("0"));
}

std::optional<QString> ValueTypeTextExpression(const QString &catalogKind, const QString &attrName,
                                               const QString &codeText)
{
    // Two arguments in one string, inserted as they stand, so this function is called with six
    // arguments and the other two with five.
    return expression(QStringLiteral("гл9_ТипЗначенияСтр_ДляЗначРеквизитаСправочника"), catalogKind, attrName,
                      codeText, QString(), QStringLiteral("0,1"));
}

QString ShortValueText(const common::HostConnection &connection, const QString &catalogKind,
                       const QString &attrName, const QString &codeText, const QString &dateText)
{
    const std::optional<QString> text = ShortValueTextExpression(catalogKind, attrName, codeText, dateText);
    // A withheld query and an empty answer from the host look the same to the caller.
    return text ? common::TrimmedText(evaluate(connection, *text)) : QString();
}

int ValueTypeCode(const common::HostConnection &connection, const QString &catalogKind, const QString &attrName,
                  const QString &codeText)
{
    const std::optional<QString> text = ValueTypeCodeExpression(catalogKind, attrName, codeText);
    // The 0 of a withheld query falls in the same range below 1 as a value without a type, so
    // EditOpenTypeValue treats both alike.
    return text ? common::CountValue(evaluate(connection, *text)) : 0;
}

QString ValueTypeText(const common::HostConnection &connection, const QString &catalogKind,
                      const QString &attrName, const QString &codeText)
{
    const std::optional<QString> text = ValueTypeTextExpression(catalogKind, attrName, codeText);
    // AssignAttributeType offers this text for editing, so its form must remain one that can be
    // assigned again.
    return text ? common::TrimmedText(evaluate(connection, *text)) : QString();
}

} // namespace dialogs
