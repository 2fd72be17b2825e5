// libFuzzer entry of the language: runs the input as a program, evaluates it
// as an expression and reads it as a value's text form, with the example
// bases' global module loaded. Any text may only end normally or in
// ScriptError; a crash, a hang, a sanitizer report or memory out of
// proportion to the input is a finding. A budget of steps ends loops.
#include "host/language/interpreter.h"
#include "host/language/value_text.h"

#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace host::language;

constexpr std::int64_t kStepLimit = 20000;

// A host with nothing of its own: no global names, no objects but the
// language's value lists, and messages thrown away.
class SilentHost : public HostContext {
public:
    std::optional<Value> globalValue(const QString &) override { return std::nullopt; }
    Value createObject(const QString &) override { return Value(); }
    void message(const QString &, const QString &) override {}
    void clearMessages() override {}
    void warning(const QString &, int) override {}
};

SilentHost g_host;
Interpreter *g_interpreter = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static Interpreter interpreter(g_host);
    interpreter.setStepLimit(kStepLimit);
    QFile module(QStringLiteral(OSTREL_GLOBAL_MODULE));
    if (!module.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", OSTREL_GLOBAL_MODULE);
        std::abort();
    }
    interpreter.loadGlobalModule(QString::fromUtf8(module.readAll()));
    g_interpreter = &interpreter;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    g_interpreter->executeBatch(text);
    try {
        g_interpreter->evaluate(text);
    } catch (const ScriptError &) {
    }
    try {
        valueFromText(text, g_host);
    } catch (const ScriptError &) {
    }
    return 0;
}
