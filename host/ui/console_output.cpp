// Messages to standard output, warnings to standard error.
#include "host/ui/console_output.h"

#include <cstdio>
#include <ctime>

namespace host::ui {
namespace {

qint64 coarseNowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

ConsoleOutput::ConsoleOutput()
{
    flushed();
}

void ConsoleOutput::flushed()
{
    m_flushedMs = coarseNowMs();
}

ConsoleOutput::~ConsoleOutput()
{
    std::fflush(stdout);
}

void ConsoleOutput::message(const QString &text, const QString &)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    if (coarseNowMs() - m_flushedMs > kFlushIntervalMs) {
        std::fflush(stdout);
        flushed();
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
    flushed();
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace host::ui
