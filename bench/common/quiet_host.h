// A host for the benchmarks of the host's language: no global names and no
// objects of its own; it keeps the messages, through which a measured
// program reports a wrong result. A benchmark that uses it links
// host_language.
#pragma once

#include "host/language/host_context.h"

#include <QStringList>

namespace bench {

class QuietHost : public host::language::HostContext {
public:
    std::optional<host::language::Value> globalValue(const QString &) override { return std::nullopt; }
    host::language::Value createObject(const QString &) override { return host::language::Value(); }
    void message(const QString &text, const QString &) override { messages << text; }
    void clearMessages() override {}
    void warning(const QString &, int) override {}

    QStringList messages;
};

} // namespace bench
