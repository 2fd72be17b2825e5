// The owner window of everything the library's window toolkit shows (its
// dialogs and message boxes): the host's main window, as the extension
// object learns it at attachment. It stays in force while the library is
// loaded; a window that has gone leaves no owner.
#pragma once

class QWidget;

namespace components::list_component {

void setOwnerWindow(QWidget *window);
QWidget *ownerWindow();

} // namespace components::list_component
