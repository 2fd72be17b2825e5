// What every slot of a component does around its work: no exception leaves
// it, a null out-pointer fails, and parameter arrays are read and written
// only within their bounds.
#pragma once

#include "platform/com/variant.h"

#include <exception>

namespace components::protocol {

using platform::com::HRESULT;
using platform::com::LONG;
using platform::com::SAFEARRAY;
using platform::com::Variant;

// Thrown inside a slot to end the operation with E_FAIL: a host callback or
// a late-bound call failed, or a value could not be converted.
struct OperationFailed : std::exception {
    const char *what() const noexcept override { return "the operation failed"; }
};

// Runs the slot's body; any exception gives E_FAIL.
template <class Body>
HRESULT guardedSlot(Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return platform::com::E_FAIL;
    }
}

// Whether `parameters` points at an array holding at least `count` elements
// from index 0.
bool hasParameters(SAFEARRAY **parameters, LONG count);
// A copy of element `index` (converted by the caller); throws OperationFailed
// when the array does not hold it.
Variant parameterAt(SAFEARRAY **parameters, LONG index);
// Replaces element `index` with a copy of `value`; throws OperationFailed
// when the array does not hold it.
void setParameter(SAFEARRAY **parameters, LONG index, const Variant &value);

// The conversions of member arguments; a value that does not convert throws
// OperationFailed.
QString textOf(const Variant &value);
LONG integerOf(const Variant &value);
// The value multiplied by 1 as a variant: a number, or a numeric text read
// as its number.
double numberOf(const Variant &value);

// Empties an out-parameter (a variant is cleared, a text slot set to null);
// throws OperationFailed for null.
void clearOut(platform::com::VARIANT *out);
void clearOut(platform::com::BSTR *out);

} // namespace components::protocol
