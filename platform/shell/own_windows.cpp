// This process's top-level Qt windows in stacking order, with handles.
#include "platform/shell/own_windows.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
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

    // The recorded native windows that still exist, the topmost first.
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

// The widget whose native window `window` is, if any.
QWidget *widgetOf(const QWindow *window, const QWidgetList &widgets)
{
    for (QWidget *widget : widgets) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// What stands for a native window in the listing: its widget, or itself.
QObject *listedFor(QWindow *window, const QWidgetList &widgets)
{
    if (QWidget *widget = widgetOf(window, widgets))
        return widget;
    return window;
}

// Every window in the order Qt lists them: the top-level widgets, then the
// native windows that belong to no widget.
QList<QObject *> allWindows(const QWidgetList &widgets)
{
    QList<QObject *> windows(widgets.cbegin(), widgets.cend());
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!widgetOf(window, widgets))
            windows.append(window);
    }
    return windows;
}

} // namespace

QList<QObject *> windowsInStackingOrder()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const QList<QObject *> all = allWindows(widgets);
    QList<QObject *> ordered;
    if (StackingOrder *order = StackingOrder::instance()) {
        for (QWindow *window : order->windows()) {
            QObject *listed = listedFor(window, widgets);
            if (all.contains(listed) && !ordered.contains(listed))
                ordered.append(listed);
        }
    }
    for (QObject *window : all) {
        if (!ordered.contains(window))
            ordered.append(window);
    }
    return ordered;
}

WindowHandle handleOf(QObject *window)
{
    static WindowHandle nextHandle = firstHandle;
    const QVariant given = window->property(handleProperty);
    if (given.isValid())
        return given.toULongLong();
    const WindowHandle handle = nextHandle++;
    window->setProperty(handleProperty, QVariant::fromValue(handle));
    return handle;
}

QObject *windowOf(WindowHandle handle)
{
    if (handle == 0)
        return nullptr;
    for (QObject *window : allWindows(QApplication::topLevelWidgets())) {
        if (window->property(handleProperty).toULongLong() == handle)
            return window;
    }
    return nullptr;
}

QObject *windowWithNativeId(WindowHandle id)
{
    for (QObject *window : allWindows(QApplication::topLevelWidgets())) {
        const auto *widget = qobject_cast<const QWidget *>(window);
        const QWindow *native = widget ? widget->windowHandle() : qobject_cast<const QWindow *>(window);
        if (native && native->handle() && WindowHandle(native->winId()) == id)
            return window;
    }
    return nullptr;
}

QString captionOf(const QObject *window)
{
    if (const auto *widget = qobject_cast<const QWidget *>(window))
        return widget->windowHandle() ? widget->windowHandle()->title() : widget->windowTitle();
    const auto *native = qobject_cast<const QWindow *>(window);
    return native ? native->title() : QString();
}

void setShown(QObject *window, bool shown)
{
    if (auto *widget = qobject_cast<QWidget *>(window)) {
        widget->setVisible(shown);
        if (shown)
            widget->raise();
    } else if (auto *native = qobject_cast<QWindow *>(window)) {
        native->setVisible(shown);
        if (shown)
            native->raise();
    }
}

} // namespace platform::shell::own
