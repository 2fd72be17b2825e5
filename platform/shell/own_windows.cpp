// This process's top-level Qt windows in stacking order, with handles.
#include "platform/shell/own_windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace platform::shell::own {
namespace {

constexpr char handleProperty[] = "platform_shell_window_handle";
// Handles start above 32, the bound below which a handle counts as no window.
constexpr WindowHandle firstHandle = 0x1001;

// The stacking order as a window manager would keep it: a window goes to the
// top when it is shown or activated. Qt keeps no such order for windows
// without a platform window manager, so this filter records it for every
// window of the application from its start.
class StackingOrder : public QObject {
public:
    explicit StackingOrder(QObject *parent)
        : QObject(parent)
    {
    }

    static StackingOrder *instance() { return s_instance; }
    static void install()
    {
        s_instance = new StackingOrder(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(s_instance);
    }

    // The recorded windows that still exist, the topmost first.
    QList<QWindow *> windows()
    {
        m_topFirst.removeAll(nullptr);
        QList<QWindow *> alive;
        for (const QPointer<QWindow> &window : std::as_const(m_topFirst))
            alive.append(window.data());
        return alive;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::FocusIn) {
            if (auto *window = qobject_cast<QWindow *>(watched); window && window->isTopLevel())
                raise(window);
        }
        return false;
    }

private:
    void raise(QWindow *window)
    {
        m_topFirst.removeAll(window);
        m_topFirst.prepend(window);
    }

    static inline StackingOrder *s_instance = nullptr;
    QList<QPointer<QWindow>> m_topFirst;
};

void installStackingOrder()
{
    StackingOrder::install();
}
// Runs when the application object is made, before any window exists.
Q_COREAPP_STARTUP_FUNCTION(installStackingOrder)

} // namespace

QList<QWindow *> windowsInStackingOrder()
{
    const QWindowList topLevel = QGuiApplication::topLevelWindows();
    QList<QWindow *> ordered;
    if (StackingOrder *order = StackingOrder::instance()) {
        for (QWindow *window : order->windows()) {
            if (topLevel.contains(window))
                ordered.append(window);
        }
    }
    for (QWindow *window : topLevel) {
        if (!ordered.contains(window))
            ordered.append(window);
    }
    return ordered;
}

WindowHandle handleOf(QWindow *window)
{
    static WindowHandle nextHandle = firstHandle;
    const QVariant given = window->property(handleProperty);
    if (given.isValid())
        return given.toULongLong();
    const WindowHandle handle = nextHandle++;
    window->setProperty(handleProperty, QVariant::fromValue(handle));
    return handle;
}

QWindow *windowOf(WindowHandle handle)
{
    if (handle == 0)
        return nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->property(handleProperty).toULongLong() == handle)
            return window;
    }
    return nullptr;
}

} // namespace platform::shell::own
