// Variant initialisation, clearing and copying: the ownership rule of
// abi.h (rule 5) is kept here and nowhere else.
#include "platform/com/variants.h"

#include "platform/com/safearray.h"
#include "platform/com/strings.h"
#include "platform/com/variant_access.h"

namespace platform::com {

// A tag below 32 is answered by one bit of the mask; anything else is split into base type and
// flags. VT_VARIANT is known only behind VT_BYREF or as the element type of an array, not as a
// value by itself.
bool isKnownVariantType(VARTYPE vt)
{
    // The plain types and the owning ones by value, asked most often.
    constexpr std::uint32_t kByValue = (1u << VT_EMPTY) | (1u << VT_NULL) | (1u << VT_I2) | (1u << VT_I4)
        | (1u << VT_R8) | (1u << VT_DATE) | (1u << VT_BSTR) | (1u << VT_DISPATCH) | (1u << VT_ERROR)
        | (1u << VT_BOOL) | (1u << VT_UNKNOWN) | (1u << VT_DECIMAL);
    // The bound keeps the shift below the width of the mask; shifting a 32-bit value by 32 or more
    // is undefined.
    if (vt < 32)
        return (kByValue >> vt) & 1u;
    const VARTYPE base = vt & VT_TYPEMASK;
    const VARTYPE flags = vt & ~VT_TYPEMASK;
    switch (flags) {
    case 0:
        break;
    case VT_BYREF:
        if (base == VT_EMPTY || base == VT_NULL)
            return false;
        break;
    // An array, held or referred to, can only have VT_VARIANT elements: VT_ARRAY | VT_BSTR is
    // refused.
    case VT_ARRAY:
    case VT_ARRAY | VT_BYREF:
        return base == VT_VARIANT;
    default:
        return false;
    }
    switch (base) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R8: case VT_DATE:
    case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN:
    case VT_DECIMAL:
        return true;
    case VT_VARIANT:
        return flags == VT_BYREF;
    default:
        return false;
    }
}

// Gives a shallow view: strings, interfaces and arrays in `view` still belong to whoever owns them
// behind `source`. The view must therefore not be cleared; variantCopyValue hands it to
// variantCopy, which makes the owned duplicate.
HRESULT valueView(const VARIANT *source, VARIANT *view)
{
    if (!(source->vt & VT_BYREF)) {
        *view = *source;
        return S_OK;
    }
    if (!source->byref)
        return E_POINTER;
    // Only the reference flag goes, so VT_BYREF | VT_ARRAY | VT_VARIANT reaches the array case
    // below.
    const VARTYPE base = source->vt & ~VT_BYREF;
    if (base == VT_VARIANT) {
        // One level only: a reference to a reference is not a value.
        if (source->pvarVal->vt & VT_BYREF)
            return E_INVALIDARG;
        *view = *source->pvarVal;
        return S_OK;
    }
    variantInit(view);
    view->vt = base;
    switch (base) {
    case VT_I2: view->iVal = *source->piVal; break;
    case VT_I4: view->lVal = *source->plVal; break;
    case VT_R8: view->dblVal = *source->pdblVal; break;
    case VT_DATE: view->date = *source->pdate; break;
    case VT_BSTR: view->bstrVal = *source->pbstrVal; break;
    case VT_DISPATCH: view->pdispVal = *source->ppdispVal; break;
    case VT_UNKNOWN: view->punkVal = *source->ppunkVal; break;
    case VT_ERROR: view->scode = *source->pscode; break;
    case VT_BOOL: view->boolVal = *source->pboolVal; break;
    case VT_DECIMAL: view->decVal = *source->pdecVal; break;
    case VT_ARRAY | VT_VARIANT: view->parray = *source->pparray; break;
    default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

HRESULT variantClearOwned(VARIANT *v)
{
    if (!isKnownVariantType(v->vt))
        return DISP_E_BADVARTYPE;
    // The whole tag is compared, flags included: VT_BYREF | VT_BSTR does not match VT_BSTR, so a
    // string that is only referred to is not freed.
    switch (v->vt) {
    case VT_BSTR:
        freeString(v->bstrVal);
        break;
    case VT_DISPATCH:
        if (v->pdispVal)
            v->pdispVal->Release();
        break;
    case VT_UNKNOWN:
        if (v->punkVal)
            v->punkVal->Release();
        break;
    case VT_ARRAY | VT_VARIANT:
        if (const HRESULT status = safeArrayDestroy(v->parray); failed(status))
            return status;
        break;
    default:
        break; // plain values and references own nothing
    }
    // Forgets the pointer just given up, so clearing `v` again does not free it twice.
    variantInit(v);
    return S_OK;
}

HRESULT variantCopy(VARIANT *dest, const VARIANT *source)
{
    if (!dest || !source)
        return E_INVALIDARG;
    if (dest == source)
        return S_OK;
    if (!isKnownVariantType(source->vt))
        return DISP_E_BADVARTYPE;
    // Build the copy first: `dest` keeps its value when copying fails.
    VARIANT copy = *source;
    // The byte copy still shares its pointer with `source`; each owning type gets a duplicate or a
    // reference of its own here. A by-reference tag falls to the default and keeps pointing at the
    // same place.
    switch (source->vt) {
    case VT_BSTR:
        if (source->bstrVal) {
            copy.bstrVal = allocString(source->bstrVal, stringLength(source->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        }
        break;
    case VT_DISPATCH:
        if (copy.pdispVal)
            copy.pdispVal->AddRef();
        break;
    case VT_UNKNOWN:
        if (copy.punkVal)
            copy.punkVal->AddRef();
        break;
    case VT_ARRAY | VT_VARIANT:
        if (const HRESULT status = safeArrayCopy(source->parray, &copy.parray); failed(status))
            return status;
        break;
    default:
        break;
    }
    // `dest` must hold an initialised variant, as its old content is freed by its tag. From here
    // on `source` is not read, so it may lie inside what `dest` owns, such as an element of its
    // array. If clearing fails, the new copy is freed instead of leaking.
    if (const HRESULT status = variantClear(dest); failed(status)) {
        variantClear(&copy);
        return status;
    }
    *dest = copy;
    return S_OK;
}

HRESULT variantCopyValue(VARIANT *dest, const VARIANT *source)
{
    if (!dest || !source)
        return E_INVALIDARG;
    if (!isKnownVariantType(source->vt))
        return DISP_E_BADVARTYPE;
    if (dest == source && !(source->vt & VT_BYREF))
        return S_OK;
    VARIANT view;
    if (const HRESULT status = valueView(source, &view); failed(status))
        return status;
    if (dest == source) {
        // The reference owned nothing; the copy below replaces it.
        VARIANT copy;
        variantInit(&copy);
        if (const HRESULT status = variantCopy(&copy, &view); failed(status))
            return status;
        *dest = copy;
        return S_OK;
    }
    // For VT_BYREF | VT_VARIANT the check above saw only the outer tag; variantCopy checks the tag
    // of the inner variant.
    return variantCopy(dest, &view);
}

} // namespace platform::com
