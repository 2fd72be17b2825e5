// The text form of a value that ЗначениеВСтроку writes and ЗначениеИзСтроки
// reads back: braces around a type letter and the value's fields, each in
// double quotes with inner quotes doubled, e.g. {"N","12.5"} or
// {"L",{"S","один"},"первый"}. Host objects keep the text their host gives.
#pragma once

#include "host/language/host_context.h"
#include "host/language/values.h"

namespace host::language {

QString valueToText(const Value &v, HostContext &host);
// Raises ScriptError for a text that is not such a form.
Value valueFromText(const QString &text, HostContext &host);

} // namespace host::language
