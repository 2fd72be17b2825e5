// The suite's application class. Its event dispatch is the one place where an
// error that escapes a handler is caught: the handler ends, the platform's
// error box shows the error's text, and the program goes on. Handlers
// therefore read as straight-line code.
#pragma once

#include <QApplication>
#include <exception>

namespace common::ui {

class Application : public QApplication {
public:
    // Qt's own texts (standard buttons and the like) follow the user's locale.
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The text the error box shows for an error: common::Error's text, or the
// standard exception's message.
QString errorText(const std::exception &error);

} // namespace common::ui
