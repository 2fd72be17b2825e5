// Advising sinks and firing events to them.
#include "components/list_component/event_connection.h"

#include <algorithm>

namespace components::list_component {

// Keeps a list of sinks, each paired with a cookie, and delivers events to them through
// IDispatch::Invoke. Advise adds an entry, Unadvise removes it by its cookie, and fire walks a
// copy of the list made before the first call. The container pointer is held without a reference,
// so the container has to call leaveContainer before it dies; from then on
// GetConnectionPointContainer answers E_UNEXPECTED.
EventConnection::EventConnection(REFIID events, IConnectionPointContainer *container)
    : m_events(events), m_container(container) {}

HRESULT EventConnection::GetConnectionInterface(IID *iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_events;
    return S_OK;
}

HRESULT EventConnection::GetConnectionPointContainer(IConnectionPointContainer **container)
{
    if (!container)
        return E_POINTER;
    *container = ComPtr<IConnectionPointContainer>::retain(m_container).detach();
    return m_container ? S_OK : E_UNEXPECTED;
}

HRESULT EventConnection::Advise(IUnknown *sink, ULONG *cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = 0;
    // Events are delivered late bound, so a sink without IDispatch is refused here.
    ComPtr<IDispatch> dispatch = ComPtr<IUnknown>::retain(sink).query<IDispatch>();
    if (!dispatch)
        return CONNECT_E_CANNOTCONNECT;
    try {
        // The counter rises before the push, so the first cookie is 1 and the 0 stored above
        // stands for failure.
        m_connections.push_back({++m_lastCookie, std::move(dispatch)});
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    *cookie = m_lastCookie;
    return S_OK;
}

HRESULT EventConnection::Unadvise(ULONG cookie)
{
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                    [&](const Connection &c) { return c.cookie == cookie; });
    if (found == m_connections.end())
        return CONNECT_E_NOCONNECTION;
    m_connections.erase(found);
    return S_OK;
}

void EventConnection::fire(DISPID event, std::vector<Variant> arguments)
{
    // A sink may unadvise while it handles the event.
    const std::vector<Connection> sinks = m_connections;
    std::vector<VARIANT> raw(arguments.size());
    // Invoke wants the last argument first: with three arguments, arguments[0] goes to raw[2].
    for (std::size_t i = 0; i < arguments.size(); ++i)
        raw[arguments.size() - 1 - i] = arguments[i].raw();
    DISPPARAMS params{raw.data(), nullptr, UINT(raw.size()), 0};
    for (const Connection &c : sinks)
        c.sink->Invoke(event, GUID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

} // namespace components::list_component
