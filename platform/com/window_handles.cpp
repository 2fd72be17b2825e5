// The process's table of window handles.
#include "platform/com/window_handles.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>

namespace platform::com {

namespace {

QMutex g_lock;
QHash<WindowHandle, QPointer<QObject>> g_windows;
QHash<QObject *, WindowHandle> g_handles;
WindowHandle g_last = 0;

} // namespace

WindowHandle handleOfWindow(QObject *window)
{
    if (!window)
        return 0;
    QMutexLocker locker(&g_lock);
    if (const WindowHandle known = g_handles.value(window); known && g_windows.value(known) == window)
        return known;
    const WindowHandle handle = ++g_last;
    g_windows.insert(handle, window);
    g_handles.insert(window, handle);
    // The entries go with the window, so that a new object at its address
    // gets a handle of its own.
    QObject::connect(window, &QObject::destroyed, [handle, window] {
        QMutexLocker l(&g_lock);
        g_windows.remove(handle);
        g_handles.remove(window);
    });
    return handle;
}

QObject *windowOfHandle(WindowHandle handle)
{
    QMutexLocker locker(&g_lock);
    return g_windows.value(handle).data();
}

} // namespace platform::com
