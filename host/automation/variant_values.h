// The host's values as they cross the component model: numbers as exact
// decimals, strings as texts, dates as dates without a time part (the empty
// date as an empty variant, so that it never reads as a real date), the
// undefined value as an empty variant, and references (enumeration values,
// catalog elements, documents, empty ones included) as value objects.
#pragma once

#include "host/automation/open_base.h"
#include "host/engine/value.h"
#include "platform/com/dispatch_object.h"

namespace host::automation {

// A reference becomes a value object over `cell`, which it shares: a later
// НазначитьВид on the object changes that very value.
platform::com::Variant toVariant(const OpenBasePtr &open, const engine::ValueCellPtr &cell);
platform::com::Variant toVariant(const OpenBasePtr &open, const engine::Value &value);

// A value given to the host. Texts stay texts (the engine reads them as the
// target's type); a value object gives its value; any other object is refused.
engine::Value fromVariant(const platform::com::Variant &v);
// Argument i of a call, by value or by reference.
engine::Value argumentValue(const platform::com::DispatchArgs &args, int i);

// The answer of selection, search and flag members: the integer 1 for yes,
// 0 for no (callers read a value above 0 as yes).
platform::com::Variant yesNo(bool yes);
// The answer of Initialize and ExecuteBatch: true (-1) or false (0).
platform::com::Variant success(bool ok);

// A date argument: a date, or a text typed as the user types dates.
QDate dateArgument(const platform::com::DispatchArgs &args, int i, const QString &label);

} // namespace host::automation
