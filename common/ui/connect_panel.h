// The colours of a connect panel's edit boxes, which tell the user whether
// the window holds a connection to the host: white before a connection
// attempt (and after disconnecting), yellow after a successful connection.
#pragma once

#include <initializer_list>

class QWidget;

namespace common::ui {

void showConnectionState(std::initializer_list<QWidget *> boxes, bool connected);

} // namespace common::ui
