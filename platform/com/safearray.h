// One-dimensional safe arrays of variants: create with a chosen lower bound,
// copy, destroy, bounds, and element get (a copy) and put (a copy).
#pragma once

#include "platform/com/abi.h"

namespace platform::com {

// A new array of `count` empty variants indexed from `lowerBound`. Only
// VT_VARIANT elements exist in this model: null for any other `elementType`,
// and when memory runs out.
SAFEARRAY *safeArrayCreateVector(VARTYPE elementType, LONG lowerBound, ULONG count);
// Clears every element and frees the array; null is ignored.
// DISP_E_ARRAYISLOCKED while the array is locked.
HRESULT safeArrayDestroy(SAFEARRAY *array);
// A deep copy with the same bounds into *copy (null for a null array).
HRESULT safeArrayCopy(const SAFEARRAY *array, SAFEARRAY **copy);
HRESULT safeArrayGetLBound(const SAFEARRAY *array, LONG *lowerBound);
HRESULT safeArrayGetUBound(const SAFEARRAY *array, LONG *upperBound);
// Copies element `index` into *value (an initialised variant, cleared
// first). DISP_E_BADINDEX outside the bounds.
HRESULT safeArrayGetElement(const SAFEARRAY *array, LONG index, VARIANT *value);
// Replaces element `index` with a copy of *value. DISP_E_BADINDEX outside
// the bounds.
HRESULT safeArrayPutElement(SAFEARRAY *array, LONG index, const VARIANT *value);
// Direct access to the elements while the array is locked (it cannot be
// destroyed meanwhile); each lock needs its unlock.
HRESULT safeArrayLock(SAFEARRAY *array);
HRESULT safeArrayUnlock(SAFEARRAY *array);

} // namespace platform::com
