// The suite's application class: Qt's own texts in the user's language. An
// error that ends a handler is caught at the handler's boundary
// (common/ui/handler.h), never in the event dispatch.
#pragma once

#include <QApplication>

namespace common::ui {

class Application : public QApplication {
public:
    // Qt's own texts (standard buttons and the like) follow the user's locale.
    Application(int &argc, char **argv);
};

} // namespace common::ui
