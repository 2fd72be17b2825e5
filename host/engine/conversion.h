// What an attribute, a periodic value or a document field holds when a
// caller gives it a value: the one place where texts become numbers and
// dates, numbers are fitted to length and precision, strings to their length,
// and references are checked against the declared kind. A value that does
// not fit raises a Refusal with a Russian description.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/value.h"

#include <QString>

namespace host::engine {

struct Target {
    const config::Configuration &configuration;
    const config::AttributeDef &attribute;
    const Base *base;        // references from another base are refused
    Value current;           // the value held now (its type decides for open types)
};

// Converts `given` to what the target holds. A string given to a number or
// date target is read as typed text; for an open type a string becomes a
// value of the current value's type when that is a number or a date. The
// undefined value clears: the target gets the empty value of its type.
Value convertForTarget(const Target &target, const Value &given);

// Fits a value of its own type: numbers to length and precision, strings to
// their length. `label` names the attribute in messages.
Value fitToType(const Value &value, const ValueType &type, const QString &label, bool nonNegative);

// The empty value an attribute of this type starts with.
Value initialValue(const ValueType &type);

// НазначитьТип: parses a type text with length and precision and checks that
// the attribute's declared type admits it; the result is the empty value of
// that type.
Value valueForAssignedType(const config::Configuration &configuration, const config::AttributeDef &attribute,
                           const QString &typeText, int length, int precision);

// НазначитьВид: the kind must exist for the value's base type.
void assignKind(const config::Configuration &configuration, Value &value, const QString &kind);

// A date given as a date or as typed text.
QDate dateFromValue(const Value &value, const QString &label);

} // namespace host::engine
