// The window manager's view of the desktop: the top-level windows from the
// topmost down, hidden ones included, their captions, and showing and hiding
// a window by its handle. On an X11 display these are the display's windows,
// whichever process owns them; without one (Qt's offscreen platform, Wayland)
// they are this process's own top-level Qt windows.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace platform::shell {

// A window's handle: an X11 window id on a display, otherwise a number this
// process gives each of its own windows. 0 names no window; handles of real
// windows are above 32 and fit into 31 bits.
using WindowHandle = quint64;

// Every top-level window in stacking order, the topmost first; windows
// without a caption and hidden windows are listed too.
QList<WindowHandle> topLevelWindows();

// The caption of a window; empty when it has none or the handle names no
// window.
QString windowCaption(WindowHandle window);

// Shows or hides a window; false when the handle names no window.
bool showWindow(WindowHandle window);
bool hideWindow(WindowHandle window);

} // namespace platform::shell
