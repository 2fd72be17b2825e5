// Window handles that cross component interfaces as 32-bit integers: the
// owner of a window issues a handle for it here, and a component in the same
// process turns the handle back into the window. The table lives in the
// shared runtime, so the host and every component library see one table. A
// handle of a window that has been destroyed gives null; 0 is no window.
#pragma once

#include "platform/com/property_interfaces.h"

class QObject;

namespace platform::com {

// The handle of `window` (a QWidget), issued once per window.
WindowHandle handleOfWindow(QObject *window);
// The window of a handle, or null.
QObject *windowOfHandle(WindowHandle handle);

} // namespace platform::com
