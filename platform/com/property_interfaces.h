// The standard interfaces of persistent properties and property pages:
// a property bag and its error log, the list of an object's property pages,
// and the page itself. A window handle that crosses these interfaces is an
// identifier from window_handles.h.
#pragma once

#include "platform/com/abi.h"

namespace platform::com {

// Receives the errors of a property bag's Read.
struct IErrorLog : IUnknown {
    static constexpr IID iid = guid("3127CA40-446E-11CE-8135-00AA004BB851");

    virtual HRESULT AddError(const OLECHAR *propertyName, EXCEPINFO *error) = 0;

protected:
    ~IErrorLog() = default;
};

// Named values an object keeps between runs.
struct IPropertyBag : IUnknown {
    static constexpr IID iid = guid("55272A00-42CB-11CE-8135-00AA004BB851");

    // `value` is an initialised variant; its type on entry is the type the
    // caller wants (VT_EMPTY: any). `errorLog` may be null.
    virtual HRESULT Read(const OLECHAR *name, VARIANT *value, IErrorLog *errorLog) = 0;
    virtual HRESULT Write(const OLECHAR *name, VARIANT *value) = 0;

protected:
    ~IPropertyBag() = default;
};

// A counted array of identifiers, allocated with taskMemAlloc and owned by
// the receiver.
struct CAUUID {
    ULONG count;
    GUID *elements;
};

struct ISpecifyPropertyPages : IUnknown {
    static constexpr IID iid = guid("B196B28B-BAB4-101A-B69C-00AA00341D07");

    // The class identifiers of the object's property pages.
    virtual HRESULT GetPages(CAUUID *pages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

// A window handle: an identifier the window's owner issues (window_handles.h).
using WindowHandle = std::uint32_t;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct PROPPAGEINFO {
    BSTR title;   // owned by the receiver
    LONG width;   // the page's designed size
    LONG height;
};

// A property page: it shows its controls in a window of the caller's, edits
// the objects it is given, and applies the edits when asked.
struct IPropertyPage : IUnknown {
    static constexpr IID iid = guid("B196B28D-BAB4-101A-B69C-00AA00341D07");

    // Creates the page's controls inside `parent`, placed at `rect`.
    virtual HRESULT Activate(WindowHandle parent, const RECT *rect, BOOL modal) = 0;
    // Destroys the controls.
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(PROPPAGEINFO *info) = 0;
    // The objects the page edits (the page keeps references); count 0
    // releases them. Filling the page from them happens here or at Activate.
    virtual HRESULT SetObjects(ULONG count, IUnknown **objects) = 0;
    // `show` non-zero shows the controls, 0 hides them.
    virtual HRESULT Show(BOOL show) = 0;
    virtual HRESULT Move(const RECT *rect) = 0;
    // S_OK when the controls hold changes not yet applied, S_FALSE otherwise.
    virtual HRESULT IsPageDirty() = 0;
    // Writes the controls into the objects.
    virtual HRESULT Apply() = 0;

protected:
    ~IPropertyPage() = default;
};

} // namespace platform::com
