// Obtaining and releasing the host-side interfaces.
#include "components/protocol/host_links.h"

namespace components::protocol {

void HostLinks::attach(IDispatch *host)
{
    // Comes first because the three queries below go through context.
    context = ComPtr<IDispatch>::retain(host);
    errorLog = context.query<IErrorLog>();
    events = context.query<IAsyncEvent>();
    profile = context.query<IPropertyProfile>();
}

void HostLinks::release()
{
    errorLog.reset();
    events.reset();
    profile.reset();
    // attach never fills this pointer or windows; the acquire calls do, on demand.
    statusLine.reset();
    windows.reset();
}

} // namespace components::protocol
