// The names and argument counts of the built-in functions and procedures, as
// the parser needs them to bind and check calls. Their behaviour is in
// builtins.cpp.
#pragma once

#include <QString>

namespace host::language {

// ORDER BUILTINS: keep in step with kBuiltinTable in builtin_table.cpp and
// the dispatch in builtins.cpp.
enum class Builtin {
    Message, ClearMessages, Warning,
    ToString, ToNumber, ToDate,
    TrimLeft, TrimRight, TrimBoth, Left, Right, Middle, Length, Find, Replace, CountOccurrences,
    Upper, Lower, Char, CharCode,
    CurrentDate, CurrentTime, Year, Month, Day, BeginOfMonth, EndOfMonth, AddMonth,
    Round, Integer, Minimum, Maximum,
    ValueType, ValueTypeText, IsEmptyValue, ValueToText, ValueFromText,
    CreateObject, ErrorDescription, LoadComponent,
    Count
};

struct BuiltinInfo {
    Builtin id;
    const char16_t *name;
    int minArguments;
    int maxArguments;   // -1: any number
    bool isFunction;
    // The built-in leaves values in its arguments (ТекущееВремя(Час, Минута,
    // Секунда)): a variable given as an argument receives what it leaves.
    bool writesArguments = false;
};

// The built-in of that folded name, or nullptr.
const BuiltinInfo *findBuiltin(const QString &foldedName);
const BuiltinInfo &builtinInfo(Builtin id);

} // namespace host::language
