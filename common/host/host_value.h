// Values exchanged with the host: HostValue and its text, integer and
// emptiness. A HostValue is the component model's variant: empty, text,
// integer, floating number, exact decimal, date, boolean (true is -1) or a
// counted reference to a host object. Setting it empty (clear(), or
// assigning HostValue()) releases the reference it held.
#pragma once

#include "platform/com/variant.h"

#include <QString>

namespace common {

using HostValue = platform::com::Variant;

// The platform's standard conversion to text in the user's locale (12.5 is
// "12,5" under a Russian locale, a date is in the short date format; an
// object gives its default value). Throws common::Error for a value that has
// no text form.
QString ValueText(const HostValue &value);

// That text without the blanks around it (common::Trim): how the tools show
// and compare the host's names, codes and values.
QString TrimmedText(const HostValue &value);
// TrimmedText as a piece of the value's own text where it holds one, for a
// reader of many values that only copies them on; `converted` keeps the
// text of a value converted for it. The piece lives as long as both.
QStringView TrimmedTextView(const HostValue &value, QString &converted);

// The integer form: numbers are rounded (halves to even), a numeric text is
// read as its number, true is -1. Throws common::Error when the value is not
// a number or does not fit 32 bits.
int ValueInt(const HostValue &value);

// True for an empty value and for a reference to no object: the test for no
// connection and for no object.
bool IsEmptyValue(const HostValue &value);

// The value made a number, as multiplying it by 1 makes it: an exact
// decimal. Throws common::Error "Не удалось преобразовать "TEXT" в число"
// when it is no number.
HostValue MadeNumber(const HostValue &value);

// The sign of the value made a number: -1, 0 or 1, compared as a number,
// so -0.4 is negative and a value beyond the 32-bit range is no error.
// Throws common::Error when it is no number.
int NumberSign(const HostValue &value);

// Whether the host's selection and search members (`Выбран`, `НайтиПоКоду`,
// `Выбрать`, `ПолучитьЗначение` ...) said yes: their answer as a number is
// greater than 0. Throws common::Error when it is no number.
bool AnswersYes(const HostValue &value);

} // namespace common
