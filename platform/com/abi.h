// The binary contract of the component model: status codes, identifiers, the
// layouts of wide strings, variants, safe arrays and the standard interfaces.
// Nothing here allocates or needs the runtime; components and programs agree
// on these bytes and vtable slots, and on nothing else.
//
// Rules every side keeps (the runtime and the C++ layer rely on them):
//  (1) An interface is a class of pure virtual functions whose first three
//      slots are QueryInterface, AddRef, Release; its own operations follow in
//      declaration order. It has no data and no virtual destructor (its
//      destructor is protected): an object dies only through its last Release.
//  (2) AddRef and Release return the new count for diagnostics only; nobody
//      may base a decision on it. QueryInterface answers the same way every
//      time for one identifier, and the IUnknown pointer it gives is the
//      object's identity.
//  (3) An interface pointer returned through an out-parameter carries one
//      reference that the receiver releases; one passed in stays the caller's
//      (the callee adds a reference if it keeps it).
//  (4) A BSTR is UTF-16 preceded by a 32-bit byte length and followed by a
//      terminating zero. Null is a valid empty string. A BSTR returned through
//      an out-parameter or a variant belongs to the receiver; one passed in
//      stays the caller's.
//  (5) A variant owns what it holds (string, array, one interface reference)
//      unless VT_BYREF is set, in which case it points at storage it does not
//      own. Clearing a variant frees what it owns and leaves it VT_EMPTY.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::com {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using WORD = std::uint16_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;
using BOOL = std::int32_t;
using OLECHAR = char16_t;
using BSTR = OLECHAR *;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
// Days since 30 December 1899; the fraction is the time of day. For days
// before that origin the fraction still counts forwards from midnight.
using DATE = double;

// ---- Status codes ------------------------------------------------------
// Negative values are failures.

constexpr HRESULT makeStatus(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
constexpr bool succeeded(HRESULT status) { return status >= 0; }
constexpr bool failed(HRESULT status) { return status < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = makeStatus(0x80004001);
constexpr HRESULT E_NOINTERFACE = makeStatus(0x80004002);
constexpr HRESULT E_POINTER = makeStatus(0x80004003);
constexpr HRESULT E_FAIL = makeStatus(0x80004005);
constexpr HRESULT E_UNEXPECTED = makeStatus(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = makeStatus(0x8007000E);
constexpr HRESULT E_INVALIDARG = makeStatus(0x80070057);
// Late binding.
constexpr HRESULT DISP_E_MEMBERNOTFOUND = makeStatus(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = makeStatus(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = makeStatus(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = makeStatus(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = makeStatus(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = makeStatus(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = makeStatus(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = makeStatus(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = makeStatus(0x8002000B);
constexpr HRESULT DISP_E_ARRAYISLOCKED = makeStatus(0x8002000D);
constexpr HRESULT DISP_E_BADPARAMCOUNT = makeStatus(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = makeStatus(0x8002000F);
// Class factories and activation.
constexpr HRESULT CLASS_E_NOAGGREGATION = makeStatus(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = makeStatus(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = makeStatus(0x80040154);
constexpr HRESULT CO_E_CLASSSTRING = makeStatus(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = makeStatus(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = makeStatus(0x800401F9);
constexpr HRESULT SELFREG_E_CLASS = makeStatus(0x80040201);

// ---- Identifiers -------------------------------------------------------

struct GUID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];

    friend constexpr bool operator==(const GUID &a, const GUID &b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.data4[i] != b.data4[i])
                return false;
        return true;
    }
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID &;
using REFCLSID = const CLSID &;
using REFGUID = const GUID &;

namespace detail {
constexpr std::uint32_t hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw "not a hexadecimal digit"; // makes the constant expression ill-formed
}
constexpr std::uint32_t hexField(const char *text, int from, int digits)
{
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i)
        value = value * 16 + hexDigit(text[from + i]);
    return value;
}
} // namespace detail

// An identifier written as "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" (braces
// allowed), checked at compile time.
template <std::size_t N>
consteval GUID guid(const char (&text)[N])
{
    static_assert(N == 37 || N == 39, "a GUID has 36 characters, or 38 with braces");
    const int o = (N == 39) ? 1 : 0;
    if (text[o + 8] != '-' || text[o + 13] != '-' || text[o + 18] != '-' || text[o + 23] != '-')
        throw "dashes misplaced";
    if (o && (text[0] != '{' || text[37] != '}'))
        throw "braces misplaced";
    GUID g{detail::hexField(text, o, 8),
           static_cast<std::uint16_t>(detail::hexField(text, o + 9, 4)),
           static_cast<std::uint16_t>(detail::hexField(text, o + 14, 4)),
           {}};
    const int bytes[8] = {19, 21, 24, 26, 28, 30, 32, 34};
    for (int i = 0; i < 8; ++i)
        g.data4[i] = static_cast<std::uint8_t>(detail::hexField(text, o + bytes[i], 2));
    return g;
}

constexpr GUID GUID_NULL{};

// ---- Interfaces --------------------------------------------------------
// Each interface names its identifier as `iid`; one derived from another
// interface than IUnknown names that interface as `Base`, so that helpers
// answer QueryInterface for the whole chain.

struct IUnknown {
    static constexpr IID iid = guid("00000000-0000-0000-C000-000000000046");

    virtual HRESULT QueryInterface(REFIID iid, void **object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    static constexpr IID iid = guid("00000001-0000-0000-C000-000000000046");

    // `outer` must be null: aggregation is not supported (CLASS_E_NOAGGREGATION).
    virtual HRESULT CreateInstance(IUnknown *outer, REFIID iid, void **object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Error information: an object that fails a call can leave a description
// for the calling thread (see errorinfo.h); ISupportErrorInfo tells the
// caller whether that description belongs to a call on the given interface.
struct IErrorInfo : IUnknown {
    static constexpr IID iid = guid("1CF2B120-547D-101B-8E65-08002B2BD119");

    virtual HRESULT GetGUID(GUID *iid) = 0;
    virtual HRESULT GetSource(BSTR *source) = 0;
    virtual HRESULT GetDescription(BSTR *description) = 0;

protected:
    ~IErrorInfo() = default;
};

struct ISupportErrorInfo : IUnknown {
    static constexpr IID iid = guid("DF0B3D60-548F-101B-8E65-08002B2BD119");

    // S_OK when failures of calls on `iid` leave error information.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

// ---- Variants ----------------------------------------------------------

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12, // only with VT_BYREF or VT_ARRAY
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_ARRAY = 0x2000, // with VT_VARIANT: a one-dimensional safe array of variants
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// An exact decimal: value = (-1)^(sign != 0) * mantissa / 10^scale, with a
// 96-bit mantissa (hi32:lo64) and 0 <= scale <= 28.
struct DECIMAL {
    std::uint16_t reserved;
    std::uint8_t scale;
    std::uint8_t sign; // DECIMAL_NEG or 0
    std::uint32_t hi32;
    std::uint64_t lo64;
};
constexpr std::uint8_t DECIMAL_NEG = 0x80;

struct SAFEARRAY;
struct IDispatch;
struct VARIANT;

struct VARIANT {
    VARTYPE vt;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint16_t reserved3;
    union {
        std::int16_t iVal;     // VT_I2
        LONG lVal;             // VT_I4
        double dblVal;         // VT_R8
        DATE date;             // VT_DATE
        BSTR bstrVal;          // VT_BSTR
        IDispatch *pdispVal;   // VT_DISPATCH
        IUnknown *punkVal;     // VT_UNKNOWN
        HRESULT scode;         // VT_ERROR
        VARIANT_BOOL boolVal;  // VT_BOOL
        DECIMAL decVal;        // VT_DECIMAL
        SAFEARRAY *parray;     // VT_ARRAY | VT_VARIANT
        // VT_BYREF | type: the value lives elsewhere and is not owned.
        std::int16_t *piVal;
        LONG *plVal;
        double *pdblVal;
        DATE *pdate;
        BSTR *pbstrVal;
        IDispatch **ppdispVal;
        IUnknown **ppunkVal;
        HRESULT *pscode;
        VARIANT_BOOL *pboolVal;
        DECIMAL *pdecVal;
        SAFEARRAY **pparray;
        VARIANT *pvarVal;      // VT_BYREF | VT_VARIANT
        void *byref;
    };
};
static_assert(sizeof(DECIMAL) == 16);
static_assert(sizeof(VARIANT) == 24);

// ---- Safe arrays -------------------------------------------------------
// One dimension, elements are variants. Indexes run from lowerBound to
// lowerBound + elements - 1.

struct SAFEARRAYBOUND {
    ULONG elements;
    LONG lowerBound;
};

struct SAFEARRAY {
    std::uint16_t dimensions;   // always 1
    std::uint16_t features;
    ULONG elementSize;          // sizeof(VARIANT)
    ULONG locks;
    void *data;                 // elements, contiguous
    SAFEARRAYBOUND bounds[1];
};

// ---- Late binding ------------------------------------------------------

constexpr DISPID DISPID_VALUE = 0;       // the object's default member
constexpr DISPID DISPID_UNKNOWN = -1;    // GetIDsOfNames: a name not found
constexpr DISPID DISPID_PROPERTYPUT = -3; // named argument of a property put

constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

// The arguments of Invoke, in reverse order: args[0] is the LAST argument.
// A property put passes the new value as args[0], named DISPID_PROPERTYPUT.
struct DISPPARAMS {
    VARIANT *args;
    DISPID *namedArgs;
    UINT argCount;
    UINT namedArgCount;
};

// Filled by Invoke when it returns DISP_E_EXCEPTION; the strings belong to
// the caller, who frees them.
struct EXCEPINFO {
    WORD code;
    WORD reserved;
    BSTR source;
    BSTR description;
    HRESULT scode;
};

// Type information is not part of this model: an object answers the two
// type-information slots of IDispatch without giving any.
struct ITypeInfo;

struct IDispatch : IUnknown {
    static constexpr IID iid = guid("00020400-0000-0000-C000-000000000046");

    // How many type descriptions the object gives (0 or 1), and one of them.
    virtual HRESULT GetTypeInfoCount(UINT *count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) = 0;
    // Each name in `names` gets its identifier in `ids` (DISPID_UNKNOWN and
    // DISP_E_UNKNOWNNAME when not known); `iid` is GUID_NULL.
    virtual HRESULT GetIDsOfNames(REFIID iid, const OLECHAR *const *names, UINT count,
                                  LCID locale, DISPID *ids) = 0;
    // `flags` is DISPATCH_METHOD and/or DISPATCH_PROPERTYGET for a call or a
    // read, DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF for an assignment.
    // `result` (may be null) is an initialised variant that receives the
    // value; `exception` (may be null) the description when DISP_E_EXCEPTION
    // is returned; `argError` (may be null) the position in `params->args`
    // of an argument rejected with DISP_E_TYPEMISMATCH or DISP_E_PARAMNOTFOUND.
    virtual HRESULT Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                           DISPPARAMS *params, VARIANT *result, EXCEPINFO *exception,
                           UINT *argError) = 0;

protected:
    ~IDispatch() = default;
};

// ---- In-process servers --------------------------------------------------
// A component library exports these four functions with C linkage.

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void **object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

} // namespace platform::com
