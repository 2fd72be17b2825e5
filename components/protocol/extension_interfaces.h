// The binary contract between the host and an extension component, both
// directions: the interfaces every component implements (IExtensionLifecycle,
// IScriptMembers) and the host-side interfaces a component obtains from the
// host's context object at attachment. Slots follow the component model's
// rules (platform/com/abi.h): QueryInterface, AddRef, Release, then each
// interface's operations in the order declared.
//
// Conventions of every operation:
//  - the result is a 32-bit status; a component answers only S_OK, S_FALSE
//    (no such member, index out of range, or not applicable), E_FAIL and
//    E_NOTIMPL, and catches every exception inside the slot;
//  - integers are signed 32-bit; CanReadProperty and CanWriteProperty give
//    1 for true, ReturnsValue -1; 0 is false;
//  - a text returned is a new BSTR owned by the caller, a text passed in
//    stays the caller's; a variant returned is written into the caller's
//    variant after clearing it;
//  - parameters come as a pointer to a pointer to a one-dimensional safe
//    array of variants with lower bound 0, parameter i being element i; the
//    component reads a copy of an element and writes one back with put;
//  - properties and methods are numbered from 0 in table order; alias 0 is
//    a member's English name, any other alias its Russian name.
#pragma once

#include "platform/com/abi.h"
#include "platform/com/property_interfaces.h"

namespace components::protocol {

using namespace platform::com;

// ---- Implemented by a component ----------------------------------------

struct IExtensionLifecycle : IUnknown {
    static constexpr IID iid = guid("AB634001-F13D-11D0-A459-004095E1DAEA");

    // `host` is the host's context object; the component keeps it until it
    // is destroyed and obtains the host-side interfaces from it.
    virtual HRESULT Attach(IDispatch *host) = 0;
    // After the last member call: the component stores its settings and
    // releases the host-side interfaces.
    virtual HRESULT Detach() = 0;
    // Element 0 of the info array becomes the protocol version as a text.
    virtual HRESULT Describe(SAFEARRAY **info) = 0;

protected:
    ~IExtensionLifecycle() = default;
};

struct IScriptMembers : IUnknown {
    static constexpr IID iid = guid("AB634003-F13D-11D0-A459-004095E1DAEA");

    virtual HRESULT ExtensionName(BSTR *name) = 0;
    virtual HRESULT PropertyCount(LONG *count) = 0;
    // -1 and S_FALSE when neither name of any property equals `name`.
    virtual HRESULT LookupProperty(BSTR name, LONG *index) = 0;
    virtual HRESULT PropertyNameAt(LONG index, LONG alias, BSTR *name) = 0;
    virtual HRESULT ReadProperty(LONG index, VARIANT *value) = 0;
    virtual HRESULT WriteProperty(LONG index, VARIANT *value) = 0;
    virtual HRESULT CanReadProperty(LONG index, BOOL *flag) = 0;
    virtual HRESULT CanWriteProperty(LONG index, BOOL *flag) = 0;
    virtual HRESULT MethodCount(LONG *count) = 0;
    virtual HRESULT LookupMethod(BSTR name, LONG *index) = 0;
    virtual HRESULT MethodNameAt(LONG index, LONG alias, BSTR *name) = 0;
    virtual HRESULT ParameterCount(LONG method, LONG *count) = 0;
    virtual HRESULT ParameterDefault(LONG method, LONG parameter, VARIANT *value) = 0;
    virtual HRESULT ReturnsValue(LONG method, BOOL *flag) = 0;
    virtual HRESULT InvokeProcedure(LONG method, SAFEARRAY **parameters) = 0;
    virtual HRESULT InvokeFunction(LONG method, VARIANT *result, SAFEARRAY **parameters) = 0;

protected:
    ~IScriptMembers() = default;
};

// ---- Offered by the host ------------------------------------------------

// The host's error log is the component model's IErrorLog: requested and
// kept, never called.
using platform::com::IErrorLog;

struct IAsyncEvent : IUnknown {
    static constexpr IID iid = guid("AB634004-F13D-11D0-A459-004095E1DAEA");

    // How many posted events the host keeps before it drops the oldest.
    virtual HRESULT SetEventBufferDepth(LONG depth) = 0;
    virtual HRESULT GetEventBufferDepth(LONG *depth) = 0;
    // Queues an event; the host delivers it later, on its event loop.
    virtual HRESULT PostEvent(BSTR source, BSTR event, BSTR data) = 0;

protected:
    ~IAsyncEvent() = default;
};

// The host's profile storage: the property bag's Read and Write on the area
// chosen with SetProfileName. Read of a name never stored leaves the
// caller's preset value and answers S_OK.
struct IPropertyProfile : IPropertyBag {
    static constexpr IID iid = guid("AB634002-F13D-11D0-A459-004095E1DAEA");
    using Base = IPropertyBag;

    virtual HRESULT SetProfileName(BSTR name) = 0;

protected:
    ~IPropertyProfile() = default;
};

struct IStatusLine : IUnknown {
    static constexpr IID iid = guid("AB634005-F13D-11D0-A459-004095E1DAEA");

    // The text stays in the host's status line until the next one.
    virtual HRESULT ShowStatusText(BSTR text) = 0;
    // Empties the status line.
    virtual HRESULT ResetStatusText() = 0;

protected:
    ~IStatusLine() = default;
};

struct IExtWndsSupport : IUnknown {
    static constexpr IID iid = guid("EFE19EA0-09E4-11D2-A601-008048DA00DE");

    // The host's main window; 0 when the host shows no windows.
    virtual HRESULT GetMainWindow(WindowHandle *window) = 0;
    // The frame that holds the host's child windows (its main window here).
    virtual HRESULT GetClientFrame(WindowHandle *window) = 0;
    // A window of the host with `caption`, placed by `rect` (left, top,
    // width, height), holding the control registered under `progId`. The
    // three reserved arguments are 0. `control` receives the control's
    // automation object with one reference.
    virtual HRESULT CreateControlWindow(BSTR progId, BSTR caption, LONG reserved1, LONG reserved2,
                                        const LONG *rect, LONG reserved3, WindowHandle *window,
                                        IDispatch **control) = 0;

protected:
    ~IExtWndsSupport() = default;
};

} // namespace components::protocol
