// The entry points: compile, run, and report.
#include "host/language/interpreter.h"

#include "host/language/lexer.h"
#include "host/language/parser.h"

#include <new>

namespace host::language {

namespace {

// Memory running out inside the language ends the run as a script error.
template <class F>
auto guarded(F run)
{
    // Only std::bad_alloc is translated; a ScriptError from `run` passes through unchanged. By the
    // time the handler builds its message, unwinding has already destroyed the locals of `run`.
    try {
        return run();
    } catch (const std::bad_alloc &) {
        throw ScriptError(QStringLiteral("Недостаточно памяти"));
    }
}

} // namespace

Interpreter::Interpreter(HostContext &host) : m_host(host), m_evaluator(host) {}

Interpreter::~Interpreter()
{
    m_evaluator.setGlobal(nullptr);
}

void Interpreter::loadGlobalModule(const QString &text)
{
    guarded([&] {
        std::unique_ptr<Module> module = parseModule(text, kGlobalModuleName, nullptr);
        auto state = std::make_unique<ModuleState>(module.get());
        // The evaluator keeps a bare pointer, so the state lives on the heap: moving the
        // unique_ptr into the member later leaves its address unchanged. A parse error is raised
        // before this point and leaves the previous global module in place.
        ModuleState *previous = m_evaluator.setGlobal(state.get());
        try {
            m_evaluator.run(*state);
        } catch (...) {
            // `state` dies as the exception leaves, so the evaluator must point back at the
            // previous state, which the members still own.
            m_evaluator.setGlobal(previous);
            throw;
        }
        m_globalModule = std::move(module);
        m_globalState = std::move(state);
        return 0;
    });
}

Value Interpreter::evaluate(const QString &expression)
{
    return guarded([&] {
        const std::unique_ptr<Module> module = parseExpression(expression, m_globalModule.get());
        // Declared after `module`, so it is destroyed first and its module pointer never dangles.
        ModuleState state(module.get());
        return m_evaluator.run(state);
    });
}

void Interpreter::execute(const QString &program)
{
    guarded([&] {
        const std::unique_ptr<Module> module = parseModule(program, QString(), m_globalModule.get());
        ModuleState state(module.get());
        m_evaluator.run(state);
        return 0;
    });
}

bool Interpreter::callGlobalRoutine(const QString &name, const std::vector<Value> &arguments)
{
    // False means there is nothing to call; a routine that fails raises ScriptError instead, and
    // its result is dropped.
    if (!m_globalModule)
        return false;
    const Routine *routine = m_globalModule->routinesByName.value(foldName(name), nullptr);
    if (!routine)
        return false;
    guarded([&] {
        m_evaluator.call(*routine, *m_globalState, arguments);
        return 0;
    });
    return true;
}

bool Interpreter::executeBatch(const QString &program)
{
    try {
        execute(program);
        return true;
    } catch (const ScriptError &error) {
        m_host.showError(error.text());
        return false;
    }
}

} // namespace host::language
