// The evaluator: statements, expressions, calls of routines, built-ins and
// members of objects.
#include "host/language/evaluator.h"

#include "host/language/builtins.h"
#include "host/language/dispatch_bridge.h"
#include "host/language/script_error.h"

#include <QVarLengthArray>
#include <memory>
#include <pthread.h>

namespace host::language {

namespace {

const QString kRecursionError = QStringLiteral("Слишком глубокая рекурсия (более %1 вложенных вызовов)").arg(kMaxCallDepth);

// The lowest address this thread's stack may reach while the language runs,
// keeping a reserve for raising and reporting the error.
const char *stackFloor()
{
    constexpr std::size_t kReserve = 512 * 1024;
    thread_local const char *floor = [] () -> const char * {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0)
            return nullptr;
        void *low = nullptr;
        std::size_t size = 0;
        const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
        pthread_attr_destroy(&attr);
        if (!known || size <= 2 * kReserve)
            return nullptr;
        return static_cast<const char *>(low) + kReserve;
    }();
    return floor;
}

struct DepthGuard {
    explicit DepthGuard(int &depth) : d(depth)
    {
        if (++d > kMaxCallDepth) {
            --d;
            throw ScriptError(kRecursionError);
        }
    }
    ~DepthGuard() { --d; }
    int &d;
};

// The cells of one call: the values it owns (its parameters given by value
// and its local variables) and, for every slot, the value the routine uses:
// its own, or the caller's variable that a parameter shares. A small frame
// lives on the machine stack.
class FrameCells {
public:
    [[gnu::always_inline]] explicit FrameCells(int size) : m_size(size)
    {
        if (size > kInline) [[unlikely]] {
            m_heap = std::make_unique<Heap>(size);
            m_own = m_heap->own.get();
            m_cells = m_heap->cells.get();
        } else {
            m_own = reinterpret_cast<Value *>(m_ownStorage);
            m_cells = m_inlineCells;
            for (int i = 0; i < size; ++i)
                new (&m_own[i]) Value();
        }
        for (int i = 0; i < size; ++i)
            m_cells[i] = &m_own[i];
    }
    ~FrameCells()
    {
        if (m_size <= kInline)
            for (int i = 0; i < m_size; ++i)
                m_own[i].~Value();
    }
    FrameCells(const FrameCells &) = delete;
    FrameCells &operator=(const FrameCells &) = delete;

    Value &own(std::size_t i) { return m_own[i]; }
    void share(std::size_t i, Value *variable) { m_cells[i] = variable; }
    Value *const *cells() const { return m_cells; }

private:
    static constexpr int kInline = 8;
    struct Heap {
        explicit Heap(int size)
            : own(std::make_unique<Value[]>(std::size_t(size))), cells(std::make_unique<Value *[]>(std::size_t(size))) {}
        std::unique_ptr<Value[]> own;
        std::unique_ptr<Value *[]> cells;
    };
    int m_size;
    Value *m_own;
    Value **m_cells;
    alignas(Value) unsigned char m_ownStorage[kInline * sizeof(Value)];
    Value *m_inlineCells[kInline];
    std::unique_ptr<Heap> m_heap;
};

// Two whole numbers take 64-bit arithmetic while it does not overflow; false
// for a step that overflows or is no such operation, which the exact decimal
// then makes, as for any other pair of numbers. Comparisons give 1 or 0.
inline bool wholeStep(BinaryOp op, std::int64_t x, std::int64_t y, std::int64_t &r)
{
    switch (op) {
    case BinaryOp::Add: return !__builtin_add_overflow(x, y, &r);
    case BinaryOp::Subtract: return !__builtin_sub_overflow(x, y, &r);
    case BinaryOp::Multiply: return !__builtin_mul_overflow(x, y, &r);
    case BinaryOp::Equal: r = x == y; return true;
    case BinaryOp::NotEqual: r = x != y; return true;
    case BinaryOp::Less: r = x < y; return true;
    case BinaryOp::Greater: r = x > y; return true;
    case BinaryOp::LessEqual: r = x <= y; return true;
    case BinaryOp::GreaterEqual: r = x >= y; return true;
    case BinaryOp::Divide:
    case BinaryOp::Remainder: break;
    }
    return false;
}

} // namespace


void Evaluator::throwTooDeep()
{
    throw ScriptError(kRecursionError);
}

void Evaluator::throwStepsSpent() const
{
    throw ScriptError(QStringLiteral("Превышено допустимое число шагов выполнения (%1)").arg(m_stepLimit));
}

Value Evaluator::run(ModuleState &state)
{
    if (m_depth == 0) {
        m_steps = 0;
        m_stackFloor = stackFloor();
    }
    const Routine &main = state.module->main;
    FrameCells cells(main.frameSize);
    return invoke(main, state, cells.cells());
}

Value Evaluator::call(const Routine &routine, ModuleState &state, const std::vector<Value> &arguments)
{
    if (m_depth == 0)
        m_steps = 0;
    if (arguments.size() > routine.parameters.size())
        throw ScriptError(QStringLiteral("Слишком много фактических параметров (%1)").arg(routine.name));
    FrameCells cells(routine.frameSize);
    Frame outside{&state.module->main, &state, cells.cells(), nullptr};
    for (std::size_t i = 0; i < routine.parameters.size(); ++i) {
        const Parameter &p = routine.parameters[i];
        if (i < arguments.size())
            cells.own(i) = arguments[i];
        else if (p.hasDefault)
            cells.own(i) = eval(*p.defaultValue, outside);
        else
            throw ScriptError(QStringLiteral("Недостаточно фактических параметров (%1)").arg(routine.name));
    }
    return invoke(routine, state, cells.cells());
}

[[gnu::always_inline]] inline Value Evaluator::invoke(const Routine &routine, ModuleState &module, Value *const *cells)
{
    DepthGuard depth(m_depth);
    checkStack();
    Value result;
    Frame frame{&routine, &module, cells, &result};
    exec(routine.body, frame);
    return result;
}

// An error is placed on the line of the innermost statement it came from:
// the block running that statement catches it first.
Evaluator::Flow Evaluator::exec(const Block &block, Frame &frame)
{
    const Stmt *current = nullptr;
    try {
        for (const std::unique_ptr<Stmt> &stmt : block) {
            current = stmt.get();
            const Flow flow = execStatement(*stmt, frame);
            if (flow != Flow::Normal)
                return flow;
        }
    } catch (const ScriptError &error) {
        rethrowPlaced(error, *current, frame);
    }
    return Flow::Normal;
}

// A loop's body of one statement, the most common, runs without the loop
// of exec; its errors are placed as exec places them.
[[gnu::always_inline]] inline Evaluator::Flow Evaluator::execBody(const Block &block, const Stmt *only, Frame &frame)
{
    if (!only)
        return exec(block, frame);
    try {
        return execStatement(*only, frame);
    } catch (const ScriptError &error) {
        rethrowPlaced(error, *only, frame);
    }
}

// Called only while `error` is being handled, which a bare throw raises again.
void Evaluator::rethrowPlaced(const ScriptError &error, const Stmt &stmt, Frame &frame)
{
    if (error.hasPlace())
        throw;
    const Module &module = *frame.routine->owner;
    throw error.placed(stmt.line, module.lineText(stmt.line), module.name);
}

// Inlined into the loop of exec, which runs every statement.
[[gnu::always_inline]] inline Evaluator::Flow Evaluator::execStatement(const Stmt &stmt, Frame &frame)
{
    step();
    switch (stmt.kind) {
    case StmtKind::Assign: {
        // A sum of two whole numbers read in place (н = н + 1), the most
        // common assignment, is made here; any other goes out of line.
        const Expr &value = *stmt.value;
        if (value.kind == ExprKind::Binary && value.op == BinaryOp::Add && value.first->isDirect()
            && value.second->isDirect()) {
            const Value &left = direct(*value.first, frame);
            const Value &right = direct(*value.second, frame);
            std::int64_t sum = 0;
            if (left.isWhole() && right.isWhole() && !__builtin_add_overflow(left.whole(), right.whole(), &sum)) {
                variable(*stmt.target, frame)->setWhole(sum);
                return Flow::Normal;
            }
        }
        return assignAny(stmt, frame);
    }
    case StmtKind::AssignMember: {
        const Value object = eval(*stmt.target->first, frame);
        const Value value = eval(*stmt.value, frame);
        putMember(object, stmt.target->text, value);
        return Flow::Normal;
    }
    case StmtKind::Call:
        eval(*stmt.value, frame);
        return Flow::Normal;
    case StmtKind::If:
        for (std::size_t i = 0; i < stmt.conditions.size(); ++i)
            if (condition(*stmt.conditions[i], frame))
                return exec(stmt.blocks[i], frame);
        if (stmt.blocks.size() > stmt.conditions.size())
            return exec(stmt.blocks.back(), frame);
        return Flow::Normal;
    case StmtKind::While:
        return execWhile(stmt, frame);
    case StmtKind::For:
        return execFor(stmt, frame);
    case StmtKind::Return:
        if (stmt.value)
            *frame.result = eval(*stmt.value, frame);
        return Flow::Return;
    case StmtKind::Break:
        return Flow::Break;
    case StmtKind::Continue:
        return Flow::Continue;
    case StmtKind::Try:
        return execTry(stmt, frame);
    }
    return Flow::Normal;
}

// A text that grows by `+` into the variable it came from (С = С + ...)
// grows in place: the variable gives up any other share of the text before
// the append, so a loop of appends takes linear time instead of copying the
// whole text on every turn. The result is the one `add` makes.
Evaluator::Flow Evaluator::assignAny(const Stmt &stmt, Frame &frame)
{
    const Expr &value = *stmt.value;
    if (value.kind != ExprKind::Binary || value.op != BinaryOp::Add) {
        Value result = eval(value, frame);
        *variable(*stmt.target, frame) = std::move(result);
        return Flow::Normal;
    }
    Value scratchA, scratchB;
    const Value &left = leftOperand(value, frame, scratchA);
    const Value &right = operand(*value.second, frame, scratchB);
    Value *target = variable(*stmt.target, frame);
    if (left.isString() && target->isString()
        && (&left == target || target->string().isSharedWith(left.string()))) {
        const QString tail = toText(right);
        checkTextLength(qint64(left.string().size()) + tail.size());
        scratchA = Value();
        target->appendText(tail);
        return Flow::Normal;
    }
    std::int64_t sum = 0;
    if (left.isWhole() && right.isWhole() && !__builtin_add_overflow(left.whole(), right.whole(), &sum))
        target->setWhole(sum);
    else if (left.isNumber() && right.isNumber())
        target->setNumber(checkedNumber(Decimal::add(left.number(), right.number())));
    else
        *target = binary(BinaryOp::Add, left, right);
    return Flow::Normal;
}

// The loops stay out of line: their bodies inline the statement runner,
// which runs the loops.
[[gnu::noinline]] Evaluator::Flow Evaluator::execWhile(const Stmt &stmt, Frame &frame)
{
    const Block &body = stmt.blocks[0];
    const Stmt *only = body.size() == 1 ? body.front().get() : nullptr;
    while (condition(*stmt.value, frame)) {
        step();
        const Flow flow = execBody(body, only, frame);
        if (flow == Flow::Break)
            break;
        if (flow == Flow::Return)
            return flow;
    }
    return Flow::Normal;
}

// Для i = a По b: b is evaluated once; the variable is read anew before each
// step, so the body may change it. The cell of a local or module variable
// stays where it is while the routine runs; an exported variable of the
// global module is found again each time, since the body may load another
// global module.
[[gnu::noinline]] Evaluator::Flow Evaluator::execFor(const Stmt &stmt, Frame &frame)
{
    const Expr &target = *stmt.target;
    const bool cellStays = target.kind != ExprKind::GlobalVar;
    const Block &body = stmt.blocks[0];
    const Stmt *only = body.size() == 1 ? body.front().get() : nullptr;
    Value *counter = variable(target, frame);
    *counter = Value(toNumber(eval(*stmt.value, frame)));
    const Value limit(toNumber(eval(*stmt.limit, frame)));
    for (;;) {
        if (!cellStays)
            counter = variable(target, frame);
        const bool beyond = counter->isWhole() && limit.isWhole()
            ? counter->whole() > limit.whole()
            : Decimal::compare(toNumber(*counter), limit.number()) > 0;
        if (beyond)
            return Flow::Normal;
        step();
        const Flow flow = execBody(body, only, frame);
        if (flow == Flow::Break)
            return Flow::Normal;
        if (flow == Flow::Return)
            return flow;
        if (!cellStays)
            counter = variable(target, frame);
        std::int64_t next = 0;
        if (counter->isWhole() && !__builtin_add_overflow(counter->whole(), 1, &next))
            counter->setWhole(next);
        else
            counter->setNumber(checkedNumber(Decimal::add(toNumber(*counter), Decimal(1))));
    }
}

Evaluator::Flow Evaluator::execTry(const Stmt &stmt, Frame &frame)
{
    try {
        return exec(stmt.blocks[0], frame);
    } catch (const ScriptError &error) {
        // A spent budget ends the whole run; no handler may resume it.
        if (m_stepLimit > 0 && m_steps > m_stepLimit)
            throw;
        m_errorDescription = error.description();
    }
    return exec(stmt.blocks[1], frame);
}


Value Evaluator::hostName(const Expr &expr)
{
    std::optional<Value> value = m_host.globalValue(expr.text);
    if (!value)
        throw ScriptError(QStringLiteral("Переменная не определена (%1)").arg(expr.text));
    return std::move(*value);
}

Value Evaluator::evalCompound(const Expr &expr, Frame &frame)
{
    checkStack();
    switch (expr.kind) {
    case ExprKind::Number:
    case ExprKind::String:
    case ExprKind::Date: return expr.constant;
    case ExprKind::Local:
    case ExprKind::ModuleVar:
    case ExprKind::GlobalVar: return *variable(expr, frame);
    case ExprKind::HostName: return hostName(expr);
    case ExprKind::Negate: {
        Value operand = eval(*expr.first, frame);
        if (operand.isWhole() && operand.whole() != INT64_MIN)
            return Value(-operand.whole());
        return negate(operand);
    }
    case ExprKind::Not: return Value::boolean(!condition(*expr.first, frame));
    case ExprKind::And:
        return Value::boolean(condition(*expr.first, frame) && condition(*expr.second, frame));
    case ExprKind::Or:
        return Value::boolean(condition(*expr.first, frame) || condition(*expr.second, frame));
    case ExprKind::Ternary:
        return condition(*expr.first, frame) ? eval(*expr.second, frame) : eval(*expr.third, frame);
    case ExprKind::Binary: return evalBinary(expr, frame);
    case ExprKind::Call: return callRoutine(expr, frame);
    case ExprKind::BuiltinCall: return callBuiltin(expr, frame);
    case ExprKind::MemberCall:
    case ExprKind::MemberGet: return callMemberOf(expr, frame);
    }
    return Value();
}

bool Evaluator::equal(const Value &a, const Value &b)
{
    if (a.isObject() && b.isObject() && !valuesEqual(a, b))
        return m_host.sameValue(a.object().get(), b.object().get());
    return valuesEqual(a, b);
}

// The result is the one `binary` makes.
Value Evaluator::evalBinary(const Expr &expr, Frame &frame)
{
    std::int64_t whole = 0;
    if (expr.first->isDirect() && expr.second->isDirect()) {
        // Nothing to evaluate, nothing made before the operation.
        const Value &a = direct(*expr.first, frame);
        const Value &b = direct(*expr.second, frame);
        if (a.isWhole() && b.isWhole() && wholeStep(expr.op, a.whole(), b.whole(), whole))
            return Value(whole);
        return binary(expr.op, a, b);
    }
    // The left operand is evaluated into a value of its own: the right one
    // may change a variable it came from.
    checkStack();
    Value a = eval(*expr.first, frame);
    if (expr.second->isDirect())
        return combined(expr.op, a, direct(*expr.second, frame));
    const Value b = eval(*expr.second, frame);
    return combined(expr.op, a, b);
}

// `a op b` for a left operand the expression made itself: a text it made
// (a chain such as а + б + в) is appended to in place rather than copied.
[[gnu::always_inline]] inline Value Evaluator::combined(BinaryOp op, Value &a, const Value &b)
{
    std::int64_t whole = 0;
    if (a.isWhole() && b.isWhole() && wholeStep(op, a.whole(), b.whole(), whole))
        return Value(whole);
    if (op == BinaryOp::Add && a.isString()) {
        const QString tail = toText(b);
        checkTextLength(qint64(a.string().size()) + tail.size());
        a.appendText(tail);
        return std::move(a);
    }
    return binary(op, a, b);
}

// Whether a condition holds; a comparison of two numbers, the usual
// condition of a loop or a branch, is decided without making its value.
bool Evaluator::conditionAny(const Expr &expr, Frame &frame)
{
    if (expr.kind != ExprKind::Binary)
        return isTrue(eval(expr, frame));
    if (expr.first->isDirect() && expr.second->isDirect())
        return holds(expr.op, direct(*expr.first, frame), direct(*expr.second, frame));
    Value scratchA, scratchB;
    const Value &a = leftOperand(expr, frame, scratchA);
    const Value &b = operand(*expr.second, frame, scratchB);
    return holds(expr.op, a, b);
}

[[gnu::always_inline]] inline bool Evaluator::holds(BinaryOp op, const Value &a, const Value &b)
{
    if (a.isNumber() && b.isNumber()) {
        const int order = a.isWhole() && b.isWhole() ? (a.whole() < b.whole() ? -1 : (a.whole() > b.whole() ? 1 : 0))
                                                     : Decimal::compare(a.number(), b.number());
        switch (op) {
        case BinaryOp::Equal: return order == 0;
        case BinaryOp::NotEqual: return order != 0;
        case BinaryOp::Less: return order < 0;
        case BinaryOp::Greater: return order > 0;
        case BinaryOp::LessEqual: return order <= 0;
        case BinaryOp::GreaterEqual: return order >= 0;
        default: break;
        }
    }
    return isTrue(binary(op, a, b));
}

Value Evaluator::binary(BinaryOp op, const Value &a, const Value &b)
{
    std::int64_t whole = 0;
    if (a.isWhole() && b.isWhole() && wholeStep(op, a.whole(), b.whole(), whole))
        return Value(whole);
    // Two numbers skip the conversions; the results are the ones the
    // general operators give.
    if (a.isNumber() && b.isNumber()) {
        const Decimal x = a.number(), y = b.number();
        switch (op) {
        case BinaryOp::Add: return Value(checkedNumber(Decimal::add(x, y)));
        case BinaryOp::Subtract: return Value(checkedNumber(Decimal::subtract(x, y)));
        case BinaryOp::Multiply: return Value(checkedNumber(Decimal::multiply(x, y)));
        case BinaryOp::Equal: return Value::boolean(Decimal::compare(x, y) == 0);
        case BinaryOp::NotEqual: return Value::boolean(Decimal::compare(x, y) != 0);
        case BinaryOp::Less: return Value::boolean(Decimal::compare(x, y) < 0);
        case BinaryOp::Greater: return Value::boolean(Decimal::compare(x, y) > 0);
        case BinaryOp::LessEqual: return Value::boolean(Decimal::compare(x, y) <= 0);
        case BinaryOp::GreaterEqual: return Value::boolean(Decimal::compare(x, y) >= 0);
        case BinaryOp::Divide:
        case BinaryOp::Remainder: break;
        }
    }
    switch (op) {
    case BinaryOp::Add: return add(a, b);
    case BinaryOp::Subtract: return subtract(a, b);
    case BinaryOp::Multiply: return multiply(a, b);
    case BinaryOp::Divide: return divide(a, b);
    case BinaryOp::Remainder: return remainder(a, b);
    case BinaryOp::Equal: return Value::boolean(equal(a, b));
    case BinaryOp::NotEqual: return Value::boolean(!equal(a, b));
    case BinaryOp::Less: return Value::boolean(compareValues(a, b) < 0);
    case BinaryOp::Greater: return Value::boolean(compareValues(a, b) > 0);
    case BinaryOp::LessEqual: return Value::boolean(compareValues(a, b) <= 0);
    case BinaryOp::GreaterEqual: return Value::boolean(compareValues(a, b) >= 0);
    }
    return Value();
}

// Arguments are evaluated in the caller's frame, first to last. A parameter
// without Знач given a variable shares it; any other argument is a copy.
Value Evaluator::callRoutine(const Expr &call, Frame &caller)
{
    const Routine &routine = *call.routine;
    FrameCells cells(routine.frameSize);
    for (std::size_t i = 0; i < routine.parameters.size(); ++i) {
        const Parameter &p = routine.parameters[i];
        const Expr *argument = i < call.arguments.size() ? call.arguments[i].get() : nullptr;
        if (!argument) {
            if (p.hasDefault)
                cells.own(i) = eval(*p.defaultValue, caller);
        } else if (!p.byValue && argument->isVariable()) {
            cells.share(i, variable(*argument, caller));
        } else {
            cells.own(i) = eval(*argument, caller);
        }
    }
    ModuleState &module = (m_global && routine.owner == m_global->module) ? *m_global : *caller.module;
    return invoke(routine, module, cells.cells());
}

Value Evaluator::callBuiltin(const Expr &call, Frame &caller)
{
    // Up to eight arguments live on the stack: no allocation per call.
    QVarLengthArray<Value, 8> arguments;
    arguments.reserve(qsizetype(call.arguments.size()));
    for (const std::unique_ptr<Expr> &argument : call.arguments)
        arguments.push_back(argument ? eval(*argument, caller) : Value());
    const Builtin id = Builtin(call.slot);
    Value result = runBuiltin(id, std::span<Value>(arguments.data(), std::size_t(arguments.size())), m_host,
                              m_errorDescription);
    if (builtinInfo(id).writesArguments)
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
            if (const Expr *argument = call.arguments[i].get(); argument && argument->isVariable())
                *variable(*argument, caller) = std::move(arguments[qsizetype(i)]);
    return result;
}

Value Evaluator::callMemberOf(const Expr &call, Frame &caller)
{
    const Value object = eval(*call.first, caller);
    QVarLengthArray<CallArgument, 8> arguments(qsizetype(call.arguments.size()));
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        const Expr *argument = call.arguments[i].get();
        CallArgument &a = arguments[qsizetype(i)];
        if (!argument) {
            a.omitted = true;
        } else if (argument->isVariable()) {
            a.variable = variable(*argument, caller);
            a.value = *a.variable;
        } else {
            a.value = eval(*argument, caller);
        }
    }
    return callMember(object, call.text, std::span<CallArgument>(arguments.data(), std::size_t(arguments.size())),
                      call.kind == ExprKind::MemberCall);
}

} // namespace host::language
