// Where the host's language writes what a program reports: the message
// window of the host's main window, or standard output in the host's
// command-line forms.
#pragma once

#include <QString>

namespace host::ui {

class MessageOutput {
public:
    virtual ~MessageOutput() = default;

    // `Сообщить`: one message, its text exactly as given; `marker` is the
    // language's optional second argument ("!", "!!!", "i" ...), "" for none.
    virtual void message(const QString &text, const QString &marker) = 0;
    // `ОчиститьОкноСообщений`.
    virtual void clear() = 0;
    // `Предупреждение`: a warning the user acknowledges; `timeoutSeconds` 0
    // waits for the user.
    virtual void warning(const QString &text, int timeoutSeconds) = 0;
    // The status line; the text stays until the next one.
    virtual void status(const QString &text) = 0;
};

} // namespace host::ui
