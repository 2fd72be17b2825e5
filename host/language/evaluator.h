// The evaluator: walks a compiled module's tree. Each routine call gets a
// frame of cells; a parameter passed by reference is a slot that points at
// the caller's variable. Calls nest at most kMaxCallDepth deep, and a
// shortage of machine stack ends the run with the same error, never a crash.
// A run may also be given a budget of steps (statements and loop turns), so
// that a text nobody watches, such as a fuzzer's input, always ends.
#pragma once

#include "host/language/ast.h"
#include "host/language/host_context.h"
#include "host/language/values.h"

#include <cstdint>
#include <vector>

namespace host::language {

inline constexpr int kMaxCallDepth = 1000;

// The variables of one module while it runs (the global module's live as
// long as the base is open; a batch's as long as the batch runs).
struct ModuleState {
    const Module *module = nullptr;
    std::vector<Value> variables;

    explicit ModuleState(const Module *m = nullptr)
        : module(m), variables(m ? std::size_t(m->variableNames.size()) : 0) {}
};

class Evaluator {
public:
    explicit Evaluator(HostContext &host) : m_host(host) {}

    // The global module whose exported routines and variables other modules use.
    // Returns the one set before.
    ModuleState *setGlobal(ModuleState *global) { return std::exchange(m_global, global); }

    // Runs the main program of the module of `state` and returns what it
    // returns (an expression module returns its value). Raises ScriptError,
    // placed on the line where it happened.
    Value run(ModuleState &state);

    // Calls a routine of the module of `state` from outside any module, with
    // the arguments by value (missing ones take their defaults). Raises
    // ScriptError.
    Value call(const Routine &routine, ModuleState &state, const std::vector<Value> &arguments);

    HostContext &host() { return m_host; }

    // The most steps one outermost run may take; 0, the default, sets no
    // limit. A run that exceeds it ends with a ScriptError.
    void setStepLimit(std::int64_t limit) { m_stepLimit = limit; }

private:
    struct Frame {
        const Routine *routine;
        ModuleState *module;
        Value *const *cells;
        Value *result;   // what Возврат gives back
    };
    enum class Flow { Normal, Break, Continue, Return };

    Value invoke(const Routine &routine, ModuleState &module, Value *const *cells);
    Flow exec(const Block &block, Frame &frame);
    Flow execBody(const Block &block, const Stmt *only, Frame &frame);
    // Raises `error` placed on the line of `stmt`, unless it has a place.
    [[noreturn]] void rethrowPlaced(const ScriptError &error, const Stmt &stmt, Frame &frame);
    Flow execStatement(const Stmt &stmt, Frame &frame);
    Flow execWhile(const Stmt &stmt, Frame &frame);
    Flow execFor(const Stmt &stmt, Frame &frame);
    Flow execTry(const Stmt &stmt, Frame &frame);
    // A literal or variable is read where it lives; an operator or a call
    // of a routine, the most common of the rest, goes straight to its
    // evaluation; anything else is evaluated out of line.
    Value eval(const Expr &expr, Frame &frame)
    {
        if (expr.isLiteral())
            return expr.constant;
        if (expr.isVariable())
            return *variable(expr, frame);
        if (expr.kind == ExprKind::Binary)
            return evalBinary(expr, frame);
        if (expr.kind == ExprKind::Call)
            return callRoutine(expr, frame);
        return evalCompound(expr, frame);
    }
    Value evalCompound(const Expr &expr, Frame &frame);
    Value evalBinary(const Expr &expr, Frame &frame);
    Value combined(BinaryOp op, Value &a, const Value &b);
    // Where a literal or variable operand lives.
    const Value &direct(const Expr &expr, Frame &frame)
    {
        Q_ASSERT(expr.isDirect());
        return expr.isLiteral() ? expr.constant : *variable(expr, frame);
    }
    // A variable or literal operand is read where it lives; any other is
    // evaluated into `scratch`.
    const Value &operand(const Expr &expr, Frame &frame, Value &scratch)
    {
        if (expr.isDirect())
            return direct(expr, frame);
        scratch = eval(expr, frame);
        return scratch;
    }
    // The left operand of a binary expression is read in place only when the
    // right one cannot change it (a variable or a literal); otherwise its
    // value is taken before the right one runs.
    const Value &leftOperand(const Expr &binary, Frame &frame, Value &scratch)
    {
        if (binary.second->isDirect())
            return operand(*binary.first, frame, scratch);
        scratch = eval(*binary.first, frame);
        return scratch;
    }
    Value binary(BinaryOp op, const Value &a, const Value &b);
    // A comparison of two whole numbers read in place, the usual condition
    // of a loop or a branch, is decided here; any other out of line.
    bool condition(const Expr &expr, Frame &frame)
    {
        if (expr.kind == ExprKind::Binary && expr.first->isDirect() && expr.second->isDirect()) {
            const Value &a = direct(*expr.first, frame);
            const Value &b = direct(*expr.second, frame);
            if (a.isWhole() && b.isWhole()) {
                const std::int64_t x = a.whole(), y = b.whole();
                switch (expr.op) {
                case BinaryOp::Equal: return x == y;
                case BinaryOp::NotEqual: return x != y;
                case BinaryOp::Less: return x < y;
                case BinaryOp::Greater: return x > y;
                case BinaryOp::LessEqual: return x <= y;
                case BinaryOp::GreaterEqual: return x >= y;
                default: break;
                }
            }
        }
        return conditionAny(expr, frame);
    }
    bool conditionAny(const Expr &expr, Frame &frame);
    // Whether `a op b` holds.
    bool holds(BinaryOp op, const Value &a, const Value &b);
    Flow assignAny(const Stmt &stmt, Frame &frame);
    // The cell of a variable; the parser resolves every assigned name to one.
    Value *variable(const Expr &expr, Frame &frame)
    {
        if (expr.kind == ExprKind::Local)
            return frame.cells[expr.slot];
        if (expr.kind == ExprKind::ModuleVar)
            return &frame.module->variables[std::size_t(expr.slot)];
        Q_ASSERT(expr.kind == ExprKind::GlobalVar);
        return &m_global->variables[std::size_t(expr.slot)];
    }
    Value hostName(const Expr &expr);
    Value callRoutine(const Expr &call, Frame &caller);
    Value callBuiltin(const Expr &call, Frame &caller);
    Value callMemberOf(const Expr &call, Frame &caller);
    bool equal(const Value &a, const Value &b);
    void checkStack() const
    {
        if (m_stackFloor && static_cast<const char *>(__builtin_frame_address(0)) < m_stackFloor)
            throwTooDeep();
    }
    void step()
    {
        if (m_stepLimit > 0 && ++m_steps > m_stepLimit)
            throwStepsSpent();
    }
    [[noreturn]] static void throwTooDeep();
    [[noreturn]] void throwStepsSpent() const;

    HostContext &m_host;
    ModuleState *m_global = nullptr;
    int m_depth = 0;
    const char *m_stackFloor = nullptr;  // of the thread running the outermost run
    std::int64_t m_stepLimit = 0;
    std::int64_t m_steps = 0;     // taken by the outermost run so far
    QString m_errorDescription;  // of the error the innermost Исключение caught
};

} // namespace host::language
