// A call the host refuses: the text is the Russian description the caller
// shows. Whatever raised it has written nothing.
#pragma once

#include <QString>
#include <stdexcept>

namespace host::engine {

class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

} // namespace host::engine
