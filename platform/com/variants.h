// Variants of the component model: initialise, clear, copy and change of
// type. The ownership rule is abi.h's rule 5; Variant in variant.h holds one
// for C++ code.
//
// Change of type follows the user's locale (QLocale::system()):
//  - to VT_BSTR: integers in decimal; doubles with up to 15 significant
//    digits and the locale's decimal separator, no grouping (12.5 -> "12,5"
//    under a Russian locale), an exponent as "E+20" or "E-05"; decimals exactly, likewise; booleans "-1"/"0";
//    dates in the locale's short date format, followed by the long time
//    format (without a time zone: a DATE has none) when the time of day is
//    not midnight; VT_EMPTY gives "".
//  - to VT_I2, VT_I4, VT_R8, VT_DECIMAL, VT_BOOL: from any number, from a
//    boolean (-1/0), from VT_EMPTY (0), and from a text that holds a number
//    (blanks around it allowed; the locale's decimal separator or '.').
//    Fractions are rounded to the nearest integer, halves to even.
//    DISP_E_TYPEMISMATCH for a text that is not a number; DISP_E_OVERFLOW
//    for a value out of the target's range.
//  - to VT_DATE: from numbers (days since 30.12.1899) and from a text in the
//    locale's short date format, optionally followed by a time.
//  - to VT_DISPATCH, VT_UNKNOWN: through QueryInterface; VT_EMPTY gives null.
//  - from VT_DISPATCH to anything else: the object's default member
//    (DISPID_VALUE, read as a property) is converted instead.
//  - VT_NULL and VT_ERROR convert to nothing but themselves: DISP_E_TYPEMISMATCH.
//  - a by-reference source converts the value it points at.
#pragma once

#include "platform/com/abi.h"

#include <QString>

namespace platform::com {

// Makes `v` VT_EMPTY without looking at what it held.
inline void variantInit(VARIANT *v)
{
    v->vt = VT_EMPTY;
    v->reserved1 = v->reserved2 = v->reserved3 = 0;
    v->decVal = DECIMAL{};
}
// What variantClear does for a variant that owns something (or whose type
// tag is unknown).
HRESULT variantClearOwned(VARIANT *v);
// Frees what `v` owns and makes it VT_EMPTY. DISP_E_BADVARTYPE (and `v`
// untouched) for a type tag this model does not know. The plain values,
// cleared most often, own nothing and are cleared here.
inline HRESULT variantClear(VARIANT *v)
{
    if (!v)
        return E_INVALIDARG;
    switch (v->vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R8: case VT_DATE:
    case VT_ERROR: case VT_BOOL: case VT_DECIMAL:
        variantInit(v);
        return S_OK;
    default:
        return variantClearOwned(v);
    }
}
// Clears `dest`, then copies `source` into it: strings and arrays are
// duplicated, an interface gets one more reference, a by-reference variant
// is copied as the same reference. `dest` may be `source`.
HRESULT variantCopy(VARIANT *dest, const VARIANT *source);
// As variantCopy, but a by-reference source gives a copy of what it points at.
HRESULT variantCopyValue(VARIANT *dest, const VARIANT *source);
// Converts `source` to `type` into `dest` (cleared first, on success only);
// `dest` may be `source`. See the rules at the top of this file.
HRESULT variantChangeType(VARIANT *dest, const VARIANT *source, VARTYPE type);
// The text variantChangeType(..., VT_BSTR) gives, without the string it
// would make in between: what readers of many values take.
HRESULT variantToText(const VARIANT *source, QString *text);

} // namespace platform::com
