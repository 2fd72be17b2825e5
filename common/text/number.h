// Numbers to and from text in the forms the tools write and read, apart from
// the user's locale.
#pragma once

#include <QString>

namespace common {

// The trimmed text read as a signed 32-bit integer: an optional sign, then
// decimal digits, or hexadecimal digits after "$" or "0x". An empty text,
// any other character or a value outside the 32-bit range gives `fallback`.
int TextToIntDef(const QString &text, int fallback);
// The same reading without a fallback: throws common::Error
// "'<text>' is not a valid integer value" for a text that is no integer.
int TextToInt(const QString &text);

// The number in fixed notation with `decimals` decimals (the nearest such
// value, halves away from zero), a full stop as separator, no grouping, a
// minus sign only when the shown value is below zero: (1, 12.5) is "12.5",
// (1, 100) is "100.0".
QString FloatToFixedText(int decimals, double number);

} // namespace common
