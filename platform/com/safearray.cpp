// One-dimensional safe arrays of variants: a header and a separate block of
// contiguous elements. Indexes are checked against the bounds in 64-bit
// arithmetic, so no lower bound or count can wrap.
#include "platform/com/safearray.h"

#include "platform/com/variants.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace platform::com {

namespace {

// Manages arrays made of a header, with bounds and a lock count, and an element block that the
// header owns. Single elements are reached through elementAt, which checks the index, and values
// move in and out by variantCopy. A lock makes safeArrayDestroy refuse; it does not stop reading,
// copying or replacing elements.
VARIANT *elements(const SAFEARRAY *array)
{
    return static_cast<VARIANT *>(array->data);
}

// The element for `index`, or null when it is outside the bounds.
VARIANT *elementAt(const SAFEARRAY *array, LONG index)
{
    // Widened before subtracting, as the difference of two LONGs may not fit a LONG. With lower
    // bound 5 and 3 elements, index 7 gives offset 2 and is accepted, while 4 gives -1 and 8 gives
    // 3, both refused.
    const std::int64_t offset = std::int64_t(index) - array->bounds[0].lowerBound;
    if (offset < 0 || offset >= std::int64_t(array->bounds[0].elements))
        return nullptr;
    return elements(array) + offset;
}

} // namespace

// A null result does not say which check failed: the element type, the last index or memory. A
// lower bound at LONG's maximum allows one element but not two.
SAFEARRAY *safeArrayCreateVector(VARTYPE elementType, LONG lowerBound, ULONG count)
{
    if (elementType != VT_VARIANT)
        return nullptr;
    // The last index must still be a LONG.
    if (std::int64_t(lowerBound) + count - 1 > std::numeric_limits<LONG>::max())
        return nullptr;
    auto *array = static_cast<SAFEARRAY *>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!array)
        return nullptr;
    // An empty array keeps a null data pointer. calloc may return null for zero elements, which
    // would look like running out of memory.
    if (count) {
        // All-zero bytes are VT_EMPTY variants.
        array->data = std::calloc(count, sizeof(VARIANT));
        if (!array->data) {
            std::free(array);
            return nullptr;
        }
    }
    array->dimensions = 1;
    array->elementSize = sizeof(VARIANT);
    array->bounds[0] = SAFEARRAYBOUND{count, lowerBound};
    return array;
}

HRESULT safeArrayDestroy(SAFEARRAY *array)
{
    if (!array)
        return S_OK;
    // Checked before anything is cleared, so a refused array is left whole.
    if (array->locks)
        return DISP_E_ARRAYISLOCKED;
    // Variants can own strings or objects, which freeing the block alone would leak.
    for (ULONG i = 0; i < array->bounds[0].elements; ++i)
        variantClear(elements(array) + i);
    std::free(array->data);
    std::free(array);
    return S_OK;
}

HRESULT safeArrayCopy(const SAFEARRAY *array, SAFEARRAY **copy)
{
    if (!copy)
        return E_INVALIDARG;
    *copy = nullptr;
    if (!array)
        return S_OK;
    SAFEARRAY *result = safeArrayCreateVector(VT_VARIANT, array->bounds[0].lowerBound,
                                              array->bounds[0].elements);
    if (!result)
        return E_OUTOFMEMORY;
    for (ULONG i = 0; i < array->bounds[0].elements; ++i) {
        if (const HRESULT status = variantCopy(elements(result) + i, elements(array) + i); failed(status)) {
            // Elements not yet copied are still VT_EMPTY, so a half-filled copy can be destroyed
            // the normal way.
            safeArrayDestroy(result);
            return status;
        }
    }
    *copy = result;
    return S_OK;
}

HRESULT safeArrayGetLBound(const SAFEARRAY *array, LONG *lowerBound)
{
    if (!array || !lowerBound)
        return E_INVALIDARG;
    *lowerBound = array->bounds[0].lowerBound;
    return S_OK;
}

// An empty array's upper bound is one below its lower bound: lower bound 1 with no elements gives
// 0, so a loop from lower to upper does not run.
HRESULT safeArrayGetUBound(const SAFEARRAY *array, LONG *upperBound)
{
    if (!array || !upperBound)
        return E_INVALIDARG;
    // An empty array starting at LONG's minimum has no representable upper bound.
    const std::int64_t upper = std::int64_t(array->bounds[0].lowerBound) + array->bounds[0].elements - 1;
    if (upper < std::numeric_limits<LONG>::min())
        return DISP_E_OVERFLOW;
    *upperBound = LONG(upper);
    return S_OK;
}

HRESULT safeArrayGetElement(const SAFEARRAY *array, LONG index, VARIANT *value)
{
    if (!array || !value)
        return E_INVALIDARG;
    // On a bad index the function returns before touching *value.
    const VARIANT *element = elementAt(array, index);
    if (!element)
        return DISP_E_BADINDEX;
    return variantCopy(value, element);
}

HRESULT safeArrayPutElement(SAFEARRAY *array, LONG index, const VARIANT *value)
{
    if (!array || !value)
        return E_INVALIDARG;
    VARIANT *element = elementAt(array, index);
    if (!element)
        return DISP_E_BADINDEX;
    return variantCopy(element, value);
}

HRESULT safeArrayLock(SAFEARRAY *array)
{
    if (!array)
        return E_INVALIDARG;
    // Locks are counted: after two locks, one unlock still leaves the array locked.
    ++array->locks;
    return S_OK;
}

HRESULT safeArrayUnlock(SAFEARRAY *array)
{
    if (!array)
        return E_INVALIDARG;
    // Counting below zero would leave a nonzero count, and the array could no longer be destroyed.
    if (array->locks == 0)
        return E_UNEXPECTED;
    --array->locks;
    return S_OK;
}

} // namespace platform::com
