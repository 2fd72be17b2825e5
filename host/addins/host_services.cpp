// The services of the host for its components, and the event queue.
#include "host/addins/host_services.h"

#include <QCoreApplication>
#include <QTimer>

namespace host::addins {

HostServices::HostServices(Links links, const QString &baseFolder)
    : m_links(std::move(links)), m_profiles(baseFolder) {}

void HostServices::close()
{
    m_open = false;
    m_events.clear();
}

void HostServices::showStatus(const QString &text)
{
    if (m_open && m_links.showStatus)
        m_links.showStatus(text);
}

void HostServices::postEvent(PostedEvent event)
{
    if (!m_open)
        return;
    m_events.push_back(std::move(event));
    while (int(m_events.size()) > m_depth)
        m_events.pop_front();
    if (m_deliveryAsked || !QCoreApplication::instance())
        return;
    m_deliveryAsked = true;
    // The services may be gone by the time the loop comes round.
    QTimer::singleShot(0, QCoreApplication::instance(), [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            deliverPendingEvents();
    });
}

void HostServices::deliverPendingEvents()
{
    m_deliveryAsked = false;
    // A handler that lets the loop run must not start a second round.
    if (m_delivering)
        return;
    m_delivering = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_delivering};
    while (m_open && !m_events.empty()) {
        const PostedEvent event = std::move(m_events.front());
        m_events.pop_front();
        if (m_links.deliverEvent)
            m_links.deliverEvent(event);
    }
}

} // namespace host::addins
