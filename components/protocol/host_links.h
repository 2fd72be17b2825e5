// The references a component keeps from attachment to detachment: the
// host's context object and the host-side interfaces it offered.
#pragma once

#include "components/protocol/extension_interfaces.h"
#include "platform/com/ptr.h"

namespace components::protocol {

struct HostLinks {
    ComPtr<IDispatch> context; // kept until the component is destroyed
    ComPtr<IErrorLog> errorLog;
    ComPtr<IAsyncEvent> events;
    ComPtr<IPropertyProfile> profile;
    ComPtr<IStatusLine> statusLine;
    ComPtr<IExtWndsSupport> windows;

    // Keeps the context (a new reference) and asks it, in this order, for
    // the error log, the event sink and the profile; an interface the host
    // does not give stays empty.
    void attach(IDispatch *host);
    void acquireStatusLine() { statusLine = context.query<IStatusLine>(); }
    void acquireWindows() { windows = context.query<IExtWndsSupport>(); }
    // Releases the host-side interfaces; the context stays.
    void release();
};

} // namespace components::protocol
