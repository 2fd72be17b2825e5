// Where the language meets the component model: values to and from variants,
// and late-bound calls of an object's members by name (GetIDsOfNames, then
// Invoke). Host objects, component objects and the language's own value
// lists all go through here alike.
#pragma once

#include "host/language/values.h"

#include "platform/com/variant.h"

#include <span>

namespace host::language {

// Numbers cross as exact decimals, the empty date as an empty variant.
platform::com::Variant toVariant(const Value &v);
// Integers, doubles, decimals and booleans (1 or 0) become numbers; a
// by-reference variant gives what it points at; an array of variants becomes
// a value list. A variant kind with no counterpart raises.
Value fromVariant(const platform::com::VARIANT &v);

// One argument of a member call: its value, and the variable it was read
// from (nullptr for any other expression). A variable goes by reference and
// receives what the callee leaves in it.
struct CallArgument {
    Value value;
    Value *variable = nullptr;
    bool omitted = false;
};

// A method call or property read `object.name(arguments)`; `isCall` is false
// for `object.name` without parentheses (a property read only).
Value callMember(const Value &object, const QString &name, std::span<CallArgument> arguments, bool isCall);
// `object.name = value`; an object value is assigned by reference.
void putMember(const Value &object, const QString &name, const Value &value);

} // namespace host::language
