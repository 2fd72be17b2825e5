// Wide strings (BSTR) of the component model: allocation, release, length.
// The layout and the ownership rule are in abi.h (rule 4); BString in
// bstring.h holds one for C++ code.
#pragma once

#include "platform/com/abi.h"

#include <QString>
#include <QStringView>

namespace platform::com {

// A new string with the `length` characters at `text` (zeros when `text` is
// null), terminated. Null when memory runs out.
BSTR allocString(const OLECHAR *text, UINT length);
// A new string with the characters of a zero-terminated text (null gives null).
BSTR allocString(const OLECHAR *text);
BSTR allocString(QStringView text);
// Frees a string from allocString; null is ignored.
void freeString(BSTR text);
// Characters, not counting the terminator; 0 for null.
UINT stringLength(BSTR text);
// The string's characters as a QString; null gives an empty QString.
QString stringToQString(BSTR text);

} // namespace platform::com
