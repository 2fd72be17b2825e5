// The host's messages without a window: what a program reports goes to
// standard output, warnings to standard error, so the host's command-line
// forms print what the message window would show; status-line texts go to
// standard error too.
#pragma once

#include "host/ui/message_output.h"

#include <QByteArray>
#include <QStringEncoder>
#include <QtGlobal>

namespace host::ui {

class ConsoleOutput : public MessageOutput {
public:
    ConsoleOutput();
    ~ConsoleOutput() override;

    // Messages are written through the stream's buffer, which goes out at
    // least every kFlushInterval, before anything goes to standard error and
    // when the output ends: a program printing many messages does not make
    // one write for each, and a reader still sees them promptly and in order.
    static constexpr qint64 kFlushIntervalMs = 100;
    void message(const QString &text, const QString &marker) override;
    // A console cannot take back what it printed.
    void clear() override {}
    // Nobody acknowledges a warning on a console: it is printed, not waited for.
    void warning(const QString &text, int timeoutSeconds) override;
    // The status line's texts go to standard error, one a line.
    void status(const QString &text) override;

private:
    void toStandardError(const QString &text);
    void flushed();

    // When the buffer last went out, on the system's coarse monotonic clock:
    // a few milliseconds exact, which is plenty for the interval, and read
    // far more cheaply than the exact clock for every message.
    qint64 m_flushedMs = 0;
    // Each message's UTF-8 bytes; the encoder keeps no state between texts.
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray m_encoded;
};

} // namespace host::ui
