// The language's entry points for the host: the base's global module, one
// expression (EvalExpr) and a batch of statements (ExecuteBatch). One
// Interpreter serves one open base; calls may nest (a component called from
// a batch may evaluate an expression through the host).
#pragma once

#include "host/language/evaluator.h"
#include "host/language/host_context.h"
#include "host/language/script_error.h"
#include "host/language/values.h"

#include <QString>
#include <memory>
#include <vector>

namespace host::language {

class Interpreter {
public:
    explicit Interpreter(HostContext &host);
    ~Interpreter();
    Interpreter(const Interpreter &) = delete;
    Interpreter &operator=(const Interpreter &) = delete;

    // Compiles the global module and runs its main program. Its exported
    // routines and variables are then visible to every expression and batch.
    // Raises ScriptError; the module loaded before stays in force then.
    void loadGlobalModule(const QString &text);

    // Evaluates one expression. Raises ScriptError.
    Value evaluate(const QString &expression);
    // Runs a program text. Raises ScriptError.
    void execute(const QString &program);
    // Runs a program text; an error is shown through HostContext::showError
    // and gives false.
    bool executeBatch(const QString &program);

    // Calls the global module's procedure or function `name` with the
    // arguments (by value). False when the module has no such routine.
    // Raises ScriptError.
    bool callGlobalRoutine(const QString &name, const std::vector<Value> &arguments);

    // The most statements and loop turns one call of the entry points above
    // may run; 0 (the default) sets no limit.
    void setStepLimit(std::int64_t limit) { m_evaluator.setStepLimit(limit); }

private:
    HostContext &m_host;
    Evaluator m_evaluator;
    std::unique_ptr<Module> m_globalModule;
    std::unique_ptr<ModuleState> m_globalState;
};

// The name errors in the global module carry.
inline const QString kGlobalModuleName = QStringLiteral("Глобальный модуль");

} // namespace host::language
