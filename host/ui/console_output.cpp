// Messages to standard output, warnings to standard error.
#include "host/ui/console_output.h"

#include <cstdio>
#include <cstring>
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
    // Encoded into the buffer kept from the last message, with no new
    // allocation for each. A text the encoder finds invalid (an unpaired
    // surrogate) goes through toUtf8, whose replacement character is what
    // the console has always printed for it.
    m_encoded.resize(m_encoder.requiredSpace(text.size()) + 1);
    char *end = m_encoder.appendToBuffer(m_encoded.data(), text);
    if (m_encoder.hasError()) {
        m_encoder.resetState();
        const QByteArray bytes = text.toUtf8();
        m_encoded.resize(bytes.size() + 1);
        std::memcpy(m_encoded.data(), bytes.constData(), std::size_t(bytes.size()));
        end = m_encoded.data() + bytes.size();
    }
    // A null character ends the text printed, as for a C string.
    const char *begin = m_encoded.constData();
    const char *nul = static_cast<const char *>(std::memchr(begin, '\0', std::size_t(end - begin)));
    if (nul)
        end = m_encoded.data() + (nul - begin);
    *end = '\n';
    std::fwrite(begin, 1, std::size_t(end - begin) + 1, stdout);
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
