// The built-in functions and procedures of the language.
#pragma once

#include "host/language/builtin_table.h"
#include "host/language/host_context.h"
#include "host/language/values.h"

#include <span>

namespace host::language {

// Runs a built-in with its arguments (an omitted one is empty); one that
// writes its arguments leaves its results in them. `errorDescription` is
// what ОписаниеОшибки() gives.
Value runBuiltin(Builtin id, std::span<Value> arguments, HostContext &host, const QString &errorDescription);

// The type name of a value as ТипЗначенияСтр gives it, and its code as
// ТипЗначения gives it (0 empty, 1 number, 2 string, 3 date, 10 enumeration,
// 11 catalog, 12 document, 13 to 17 the other reference types, 100 any
// other object).
QString valueTypeName(const Value &v, HostContext &host);
int valueTypeCode(const Value &v, HostContext &host);

} // namespace host::language
