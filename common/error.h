// The one error type the tools raise: a failed host call, a refused file
// write, a value that cannot be converted. The handler boundary
// (common/ui/handler.h) catches it where a window's handler ends and shows
// its text.
#pragma once

#include <QString>
#include <stdexcept>

namespace common {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text) {}

    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

} // namespace common
