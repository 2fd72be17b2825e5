// What an editor asks the example base's global module about an attribute
// whose type the configuration leaves open: the present (or a dated) value
// as a short display text, its value type code (value_type_code.h) and its
// type as a text that `НазначитьТип` accepts back. Each query is one
// `EvalExpr` call of a "гл9_" function on the catalog kind, the attribute,
// the element's code and a date:
//
//   гл9_СокрЛПдляЗначРеквизитаСправочника("СправПериодРекв","Тип_Неопределенный",1,"",0)
//
// Only a code of decimal digits with an optional sign goes into the
// expression, and nothing that holds a double quote or a line break goes
// between double quotes: a query with such an argument is withheld and
// gives an empty text (code 0) without asking the host.
#pragma once

#include "common/host/connection.h"

#include <QString>
#include <optional>

namespace dialogs {

// The expressions, or nothing when the guard withholds an argument.
std::optional<QString> ShortValueTextExpression(const QString &catalogKind, const QString &attrName,
                                                const QString &codeText, const QString &dateText);
std::optional<QString> ValueTypeCodeExpression(const QString &catalogKind, const QString &attrName,
                                               const QString &codeText);
std::optional<QString> ValueTypeTextExpression(const QString &catalogKind, const QString &attrName,
                                               const QString &codeText);

// The value of the attribute of the element with that code on that date (an
// empty date: the present value) as a short text, trimmed.
QString ShortValueText(const common::HostConnection &connection, const QString &catalogKind,
                       const QString &attrName, const QString &codeText, const QString &dateText);
// The value type code of the present value; less than 1 while it has no
// type. Throws common::Error when the answer is no number.
int ValueTypeCode(const common::HostConnection &connection, const QString &catalogKind, const QString &attrName,
                  const QString &codeText);
// The present value's type as the host's type text, trimmed.
QString ValueTypeText(const common::HostConnection &connection, const QString &catalogKind,
                      const QString &attrName, const QString &codeText);

} // namespace dialogs
