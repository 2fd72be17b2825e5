// Messages to standard output, warnings to standard error.
#include "host/ui/console_output.h"

#include <cstdio>

namespace host::ui {

void ConsoleOutput::message(const QString &text, const QString &)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void ConsoleOutput::warning(const QString &text, int)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void ConsoleOutput::status(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace host::ui
