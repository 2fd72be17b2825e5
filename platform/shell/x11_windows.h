// The window service on an X11 display through Xlib: top-level windows from
// the root window's stacking order, captions, mapping and withdrawing. Every
// call traps X errors, so a handle of a window that has gone away gives an
// empty answer instead of ending the process.
#pragma once

#include "platform/shell/top_windows.h"

struct _XDisplay;

namespace platform::shell::x11 {

// The children of the default root window from the topmost down; where a
// window manager framed a window, the framed client window stands for its
// frame.
QList<WindowHandle> topLevelWindows(_XDisplay *display);

// _NET_WM_NAME when the window has it, otherwise WM_NAME in any encoding X
// can convert to UTF-8.
QString windowCaption(_XDisplay *display, WindowHandle window);

// Maps and raises the window; false when it does not exist.
bool showWindow(_XDisplay *display, WindowHandle window);
// Withdraws the window (unmaps it and tells the window manager); false when
// it does not exist.
bool hideWindow(_XDisplay *display, WindowHandle window);

} // namespace platform::shell::x11
