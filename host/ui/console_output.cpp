// Messages to standard output, warnings to standard error.
#include "host/ui/console_output.h"

#include <cstdio>

namespace host::ui {

ConsoleOutput::ConsoleOutput()
{
    m_sinceFlush.start();
}

ConsoleOutput::~ConsoleOutput()
{
    std::fflush(stdout);
}

void ConsoleOutput::message(const QString &text, const QString &)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    if (m_sinceFlush.hasExpired(kFlushIntervalMs)) {
        std::fflush(stdout);
        m_sinceFlush.restart();
    }
}

void ConsoleOutput::warning(const QString &text, int)
{
    toStandardError(text);
}

void ConsoleOutput::status(const QString &text)
{
    toStandardError(text);
}

void ConsoleOutput::toStandardError(const QString &text)
{
    // The messages before it come first.
    std::fflush(stdout);
    m_sinceFlush.restart();
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace host::ui
