// This process's own top-level Qt windows as a desktop of their own: their
// stacking order and a handle for each. Used where no X11 display is there to
// ask, as under Qt's offscreen platform.
#pragma once

#include "platform/shell/top_windows.h"

class QWindow;

namespace platform::shell::own {

// The top-level windows, shown and hidden, the most recently shown or
// activated first; windows never shown follow in the order Qt lists them.
QList<QWindow *> windowsInStackingOrder();

// The window's handle, given on first request and kept for its lifetime.
WindowHandle handleOf(QWindow *window);

// The live top-level window with that handle, or nullptr.
QWindow *windowOf(WindowHandle handle);

} // namespace platform::shell::own
