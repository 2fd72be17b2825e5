// What the host gives its extension components, gathered by the host's
// session: the application object, the main window, the status line, the
// profile storage and the queue of posted events. Context objects hold it
// shared; when the session ends it is closed, and from then on every
// service a component still calls fails.
#pragma once

#include "host/addins/profile_store.h"
#include "platform/com/abi.h"

#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

namespace host::addins {

struct PostedEvent {
    QString source;
    QString event;
    QString data;
};

class HostServices {
public:
    struct Links {
        platform::com::IDispatch *application = nullptr; // not owned; lives longer than the services
        std::function<QWidget *()> mainWindow;            // gives null without windows
        std::function<void(const QString &)> showStatus;
        // Runs the global module's handler of one event.
        std::function<void(const PostedEvent &)> deliverEvent;
    };

    HostServices(Links links, const QString &baseFolder);

    bool isOpen() const { return m_open; }
    // After this every service fails and posted events are dropped.
    void close();

    platform::com::IDispatch *application() const { return m_open ? m_links.application : nullptr; }
    QWidget *mainWindow() const { return m_open && m_links.mainWindow ? m_links.mainWindow() : nullptr; }
    void showStatus(const QString &text);
    ProfileStore &profiles() { return m_profiles; }

    // Queues an event and asks the event loop to deliver the queue; the
    // oldest events are dropped beyond the buffer depth.
    void postEvent(PostedEvent event);
    int eventBufferDepth() const { return m_depth; }
    void setEventBufferDepth(int depth) { m_depth = depth < 1 ? 1 : depth; }
    // Delivers the queued events in order, those posted meanwhile too.
    void deliverPendingEvents();

private:
    Links m_links;
    ProfileStore m_profiles;
    std::deque<PostedEvent> m_events;
    int m_depth = 256;
    bool m_open = true;
    bool m_delivering = false;
    bool m_deliveryAsked = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

using HostServicesPtr = std::shared_ptr<HostServices>;

} // namespace host::addins
