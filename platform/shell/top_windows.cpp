// The window service: the X11 display Qt runs on, or this process's own
// windows when Qt runs on no X11 display.
#include "platform/shell/top_windows.h"

#include "platform/shell/own_windows.h"
#include "platform/shell/x11_windows.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace platform::shell {
namespace {

// The Xlib display of Qt's X11 connection; null under offscreen, Wayland,
// or before a QGuiApplication exists.
_XDisplay *qtDisplay()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return nullptr;
#if QT_CONFIG(xcb)
    auto *x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
#else
    return nullptr;
#endif
}

// Shows or hides a window of this process through Qt.
bool setOwnWindowShown(QObject *window, bool shown)
{
    own::setShown(window, shown);
    return true;
}

} // namespace

QList<WindowHandle> topLevelWindows()
{
    if (_XDisplay *display = qtDisplay())
        return x11::topLevelWindows(display);
    QList<WindowHandle> handles;
    for (QObject *window : own::windowsInStackingOrder())
        handles.append(own::handleOf(window));
    return handles;
}

QString windowCaption(WindowHandle window)
{
    if (_XDisplay *display = qtDisplay())
        return x11::windowCaption(display, window);
    const QObject *own = own::windowOf(window);
    return own ? own::captionOf(own) : QString();
}

bool showWindow(WindowHandle window)
{
    if (_XDisplay *display = qtDisplay()) {
        // Qt shows and hides its own windows itself, or its idea of their
        // state goes wrong.
        if (QObject *own = own::windowWithNativeId(window))
            return setOwnWindowShown(own, true);
        return x11::showWindow(display, window);
    }
    QObject *own = own::windowOf(window);
    return own && setOwnWindowShown(own, true);
}

bool hideWindow(WindowHandle window)
{
    if (_XDisplay *display = qtDisplay()) {
        if (QObject *own = own::windowWithNativeId(window))
            return setOwnWindowShown(own, false);
        return x11::hideWindow(display, window);
    }
    QObject *own = own::windowOf(window);
    return own && setOwnWindowShown(own, false);
}

} // namespace platform::shell
