// The interfaces of controls: an object that shows its window inside a
// container's window, and the connection points through which it fires its
// events to sinks the container connects. A window handle is an identifier
// from window_handles.h.
#pragma once

#include "platform/com/abi.h"
#include "platform/com/property_interfaces.h"

namespace platform::com {

// A control placed in a window of its container.
struct IWindowControl : IUnknown {
    static constexpr IID iid = guid("7A3C2F10-5B1E-4C7D-9E2A-0D4F6B8C1E01");

    // Creates the control's window inside `parent` at `rect` (in the
    // parent's coordinates) and shows it.
    virtual HRESULT CreateInWindow(WindowHandle parent, const RECT *rect) = 0;
    // Places the control's window anew.
    virtual HRESULT SetBounds(const RECT *rect) = 0;
    // Destroys the control's window; the container calls it when its window
    // closes. The object lives on until its last reference goes.
    virtual HRESULT Close() = 0;

protected:
    ~IWindowControl() = default;
};

struct IConnectionPointContainer;

// One outgoing interface of an object: sinks advised here receive its events
// as late-bound calls of the interface's dispatch identifiers.
struct IConnectionPoint : IUnknown {
    static constexpr IID iid = guid("B196B286-BAB4-101A-B69C-00AA00341D07");

    virtual HRESULT GetConnectionInterface(IID *iid) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer **container) = 0;
    // Connects `sink` (kept with a reference); *cookie identifies the
    // connection for Unadvise.
    virtual HRESULT Advise(IUnknown *sink, ULONG *cookie) = 0;
    virtual HRESULT Unadvise(ULONG cookie) = 0;
    // Listing the connections is not offered (E_NOTIMPL).
    virtual HRESULT EnumConnections(IUnknown **connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
    static constexpr IID iid = guid("B196B284-BAB4-101A-B69C-00AA00341D07");

    // Listing the points is not offered (E_NOTIMPL).
    virtual HRESULT EnumConnectionPoints(IUnknown **points) = 0;
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint **point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

constexpr HRESULT CONNECT_E_NOCONNECTION = makeStatus(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = makeStatus(0x80040202);

} // namespace platform::com
