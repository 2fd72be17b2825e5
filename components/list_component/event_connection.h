// The connection point of the document control's events: sinks advised
// here get each event as a late-bound call of its dispatch identifier.
#pragma once

#include "platform/com/control_interfaces.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

#include <vector>

namespace components::list_component {

using namespace platform::com;

class EventConnection : public ComObject<IConnectionPoint> {
public:
    EventConnection(REFIID events, IConnectionPointContainer *container);

    // The container is going: the point no longer leads to it.
    void leaveContainer() { m_container = nullptr; }
    // Calls `event` on every sink with the arguments (in call order).
    void fire(DISPID event, std::vector<Variant> arguments = {});

    HRESULT GetConnectionInterface(IID *iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer **container) override;
    HRESULT Advise(IUnknown *sink, ULONG *cookie) override;
    HRESULT Unadvise(ULONG cookie) override;
    HRESULT EnumConnections(IUnknown **) override { return E_NOTIMPL; }

private:
    struct Connection {
        ULONG cookie;
        ComPtr<IDispatch> sink;
    };

    IID m_events;
    IConnectionPointContainer *m_container; // not owned: it owns this point
    std::vector<Connection> m_connections;
    ULONG m_lastCookie = 0;
};

} // namespace components::list_component
