// This process's own top-level Qt windows as a desktop of their own: their
// stacking order, a handle for each, captions, showing and hiding. Used where
// no X11 display is there to ask, as under Qt's offscreen platform.
//
// A window is a top-level widget, whether or not Qt has made its native
// window yet (a hidden widget often has none), or a QWindow that belongs to
// no widget. A widget keeps its handle when Qt makes or remakes its native
// window.
#pragma once

#include "platform/shell/top_windows.h"

class QObject;

namespace platform::shell::own {

// Every window, shown or hidden, the most recently shown or activated first;
// windows never shown follow in the order Qt lists them.
QList<QObject *> windowsInStackingOrder();

// The window's handle, given on first request and kept for its lifetime.
WindowHandle handleOf(QObject *window);

// The live window with that handle, or nullptr.
QObject *windowOf(WindowHandle handle);

// The window whose native window has this id on the platform's display, or
// nullptr; windows without a native window have no id.
QObject *windowWithNativeId(WindowHandle id);

QString captionOf(const QObject *window);

// Shows and raises, or hides, the window.
void setShown(QObject *window, bool shown);

} // namespace platform::shell::own
