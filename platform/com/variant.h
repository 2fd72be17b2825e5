// Variant: owns one VARIANT and clears it. Header only, over variants.h;
// copying deep-copies, moving moves. Conversions follow variants.h.
#pragma once

#include "platform/com/ptr.h"
#include "platform/com/strings.h"
#include "platform/com/variants.h"

#include <QString>
#include <optional>

namespace platform::com {

class Variant {
public:
    Variant() noexcept { variantInit(&m_v); }
    Variant(const Variant &other) { variantInit(&m_v); variantCopy(&m_v, &other.m_v); }
    Variant(Variant &&other) noexcept : m_v(other.m_v) { variantInit(&other.m_v); }
    // A plain value owns nothing, so going away needs no clearing.
    ~Variant()
    {
        if (!holdsPlainValue())
            variantClear(&m_v);
    }

    Variant &operator=(const Variant &other)
    {
        variantCopy(&m_v, &other.m_v);
        return *this;
    }
    Variant &operator=(Variant &&other) noexcept
    {
        if (this != &other) {
            variantClear(&m_v);
            m_v = other.m_v;
            variantInit(&other.m_v);
        }
        return *this;
    }

    explicit Variant(QStringView text) : Variant()
    {
        m_v.vt = VT_BSTR;
        m_v.bstrVal = allocString(text);
    }
    explicit Variant(const QString &text) : Variant(QStringView(text)) {}
    explicit Variant(LONG value) : Variant()
    {
        m_v.vt = VT_I4;
        m_v.lVal = value;
    }
    explicit Variant(double value) : Variant()
    {
        m_v.vt = VT_R8;
        m_v.dblVal = value;
    }

    static Variant fromBool(bool value) { return of(VT_BOOL, [&](VARIANT &v) { v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; }); }
    static Variant fromInt16(std::int16_t value) { return of(VT_I2, [&](VARIANT &v) { v.iVal = value; }); }
    static Variant fromDate(DATE value) { return of(VT_DATE, [&](VARIANT &v) { v.date = value; }); }
    static Variant fromDecimal(const DECIMAL &value)
    {
        return of(VT_DECIMAL, [&](VARIANT &v) { v.decVal = value; });
    }
    static Variant fromError(HRESULT status) { return of(VT_ERROR, [&](VARIANT &v) { v.scode = status; }); }
    static Variant null() { return of(VT_NULL, [](VARIANT &) {}); }
    // A missing optional argument of a late-bound call.
    static Variant missing() { return fromError(DISP_E_PARAMNOTFOUND); }
    // Adds a reference to the object.
    static Variant fromObject(IDispatch *object)
    {
        return of(VT_DISPATCH, [&](VARIANT &v) { v.pdispVal = ComPtr<IDispatch>::retain(object).detach(); });
    }
    static Variant fromObject(const ComPtr<IDispatch> &object) { return fromObject(object.get()); }
    static Variant fromUnknown(IUnknown *object)
    {
        return of(VT_UNKNOWN, [&](VARIANT &v) { v.punkVal = ComPtr<IUnknown>::retain(object).detach(); });
    }
    // Takes over the array, which the variant then destroys.
    static Variant fromArray(SAFEARRAY *array)
    {
        return of(VT_ARRAY | VT_VARIANT, [&](VARIANT &v) { v.parray = array; });
    }
    // Points at `target`, which must outlive the variant (VT_BYREF | VT_VARIANT).
    static Variant referenceTo(VARIANT *target)
    {
        return of(VT_BYREF | VT_VARIANT, [&](VARIANT &v) { v.pvarVal = target; });
    }

    // Takes over what `raw` holds and leaves `raw` empty.
    static Variant adopt(VARIANT &raw) noexcept
    {
        Variant r;
        r.m_v = raw;
        variantInit(&raw);
        return r;
    }
    // A copy: a by-reference variant stays a reference.
    static Variant copyOf(const VARIANT &raw)
    {
        Variant r;
        variantCopy(&r.m_v, &raw);
        return r;
    }
    // A copy of the value: a by-reference variant gives what it points at.
    static Variant valueOf(const VARIANT &raw)
    {
        Variant r;
        variantCopyValue(&r.m_v, &raw);
        return r;
    }

    VARTYPE type() const noexcept { return m_v.vt; }
    bool isEmpty() const noexcept { return m_v.vt == VT_EMPTY; }

    // The variant itself; ownership stays here.
    const VARIANT &raw() const noexcept { return m_v; }
    VARIANT &raw() noexcept { return m_v; }
    // Clears the variant and returns it for an out-parameter.
    VARIANT *put() noexcept
    {
        variantClear(&m_v);
        return &m_v;
    }
    // Gives what is held to the caller and leaves this empty.
    VARIANT detach() noexcept
    {
        VARIANT r = m_v;
        variantInit(&m_v);
        return r;
    }
    void clear() noexcept { variantClear(&m_v); }
    bool holdsPlainValue() const
    {
        switch (m_v.vt) {
        case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R8: case VT_DATE:
        case VT_ERROR: case VT_BOOL: case VT_DECIMAL:
            return true;
        default:
            return false;
        }
    }

    // This value converted to `type` (variants.h), or the failure status.
    HRESULT convertTo(VARTYPE type, Variant *out) const { return variantChangeType(out->put(), &m_v, type); }

    std::optional<QString> toText() const
    {
        Variant t;
        if (failed(convertTo(VT_BSTR, &t)))
            return std::nullopt;
        return stringToQString(t.m_v.bstrVal);
    }
    std::optional<LONG> toInt() const
    {
        Variant t;
        if (failed(convertTo(VT_I4, &t)))
            return std::nullopt;
        return t.m_v.lVal;
    }
    std::optional<double> toDouble() const
    {
        Variant t;
        if (failed(convertTo(VT_R8, &t)))
            return std::nullopt;
        return t.m_v.dblVal;
    }
    // The object held (by value or by reference), with a new reference;
    // empty when this holds no object.
    ComPtr<IDispatch> object() const
    {
        const VARIANT &v = (m_v.vt == (VT_BYREF | VT_VARIANT)) ? *m_v.pvarVal : m_v;
        if (v.vt == VT_DISPATCH)
            return ComPtr<IDispatch>::retain(v.pdispVal);
        if (v.vt == (VT_BYREF | VT_DISPATCH))
            return ComPtr<IDispatch>::retain(*v.ppdispVal);
        if (v.vt == VT_UNKNOWN && v.punkVal)
            return ComPtr<IUnknown>::retain(v.punkVal).query<IDispatch>();
        return {};
    }

private:
    template <class Fill>
    static Variant of(VARTYPE type, Fill fill)
    {
        Variant r;
        r.m_v.vt = type;
        fill(r.m_v);
        return r;
    }

    VARIANT m_v;
};

} // namespace platform::com
