// The host's windows stop an error at the handler that raised it, as the
// tools' windows do at theirs: Qt's signal delivery is not built to be
// unwound, so no error may leave a handler. A handler of a host window that
// can fail (reading a level of a catalog, opening a selection window from a
// menu) runs inside runWindowHandler; an error ends it, the host's warning
// box over the window shows the error's text, and the window goes on.
#pragma once

#include <functional>

class QWidget;

namespace host::ui {

// The warning box's object name, for whoever must answer it.
inline constexpr const char *kHandlerErrorBox = "HostHandlerError";

// Runs `handler`; true when it ran to its end.
bool runWindowHandler(QWidget *window, const std::function<void()> &handler);

} // namespace host::ui
