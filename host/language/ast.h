// The syntax tree the parser builds and the evaluator walks. Names are
// already resolved here: a variable is a slot of its frame or module, a call
// names its routine or built-in; only the host's global names (and members of
// objects) are looked up at run time.
#pragma once

#include "host/language/values.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace host::language {

struct Module;
struct Routine;

enum class ExprKind {
    Number, String, Date,
    Local,        // slot of the running routine's frame
    ModuleVar,    // variable of the module the running routine belongs to
    GlobalVar,    // exported variable of the global module
    HostName,     // a global name the host provides, looked up when evaluated
    Negate, Not, And, Or, Binary, Ternary,
    Call,         // a routine of a module
    BuiltinCall,  // a built-in function or procedure
    MemberCall,   // object.Name(arguments)
    MemberGet,    // object.Name
};

enum class BinaryOp { Add, Subtract, Multiply, Divide, Remainder, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct Expr {
    ExprKind kind;
    int line = 0;
    Value constant;                     // Number, String, Date: the literal's value, made once
    QString text;                       // the name of HostName and members
    int slot = -1;                      // Local, ModuleVar, GlobalVar; BuiltinCall: its index
    BinaryOp op = BinaryOp::Add;
    std::unique_ptr<Expr> first, second, third;   // operands; MemberCall/MemberGet: the object
    std::vector<std::unique_ptr<Expr>> arguments; // a null entry is an omitted argument
    const Routine *routine = nullptr;   // Call

    Expr(ExprKind k, int l) : kind(k), line(l) {}
    // Frees the subtree without recursion: an operator chain such as
    // 1+1+...+1 is a tree as deep as the chain is long.
    ~Expr()
    {
        std::vector<std::unique_ptr<Expr>> pending;
        giveChildren(pending);
        while (!pending.empty()) {
            std::unique_ptr<Expr> e = std::move(pending.back());
            pending.pop_back();
            if (e)
                e->giveChildren(pending);
        }
    }
    bool isVariable() const
    {
        return kind == ExprKind::Local || kind == ExprKind::ModuleVar || kind == ExprKind::GlobalVar;
    }
    bool isLiteral() const
    {
        return kind == ExprKind::Number || kind == ExprKind::String || kind == ExprKind::Date;
    }
    // A literal or a variable: read in place, nothing to evaluate.
    bool isDirect() const
    {
        static_assert(int(ExprKind::Number) == 0 && int(ExprKind::GlobalVar) == 5, "literals and variables come first");
        return int(kind) <= int(ExprKind::GlobalVar);
    }

private:
    void giveChildren(std::vector<std::unique_ptr<Expr>> &to)
    {
        to.push_back(std::move(first));
        to.push_back(std::move(second));
        to.push_back(std::move(third));
        for (std::unique_ptr<Expr> &argument : arguments)
            to.push_back(std::move(argument));
        arguments.clear();
    }
};

struct Stmt;
using Block = std::vector<std::unique_ptr<Stmt>>;

enum class StmtKind { Assign, AssignMember, Call, If, While, For, Return, Break, Continue, Try };

struct Stmt {
    StmtKind kind;
    int line = 0;
    std::unique_ptr<Expr> target;  // Assign, For: the variable; AssignMember: a MemberGet
    std::unique_ptr<Expr> value;   // assigned value, the call, returned value, loop condition or start
    std::unique_ptr<Expr> limit;   // For: the end value
    std::vector<std::unique_ptr<Expr>> conditions; // If, ИначеЕсли
    std::vector<Block> blocks;     // If: one per condition, then Иначе; loops: the body; Try: body, handler

    Stmt(StmtKind k, int l) : kind(k), line(l) {}
};

struct Parameter {
    QString name;
    bool byValue = false;
    bool hasDefault = false;
    std::unique_ptr<Expr> defaultValue;  // a literal
};

struct Routine {
    QString name;
    bool isFunction = false;
    bool exported = false;
    int line = 0;
    std::vector<Parameter> parameters;  // occupy the first frame slots
    int frameSize = 0;                  // parameters and local variables
    Block body;
    const Module *owner = nullptr;

    int requiredArguments() const
    {
        int n = 0;
        for (int i = 0; i < int(parameters.size()); ++i)
            if (!parameters[i].hasDefault)
                n = i + 1;
        return n;
    }
};

struct Module {
    QString name;           // shown in messages; empty for a batch or an expression
    QStringList lines;      // the source, for error messages
    QStringList variableNames;
    std::vector<bool> variableExported;
    QHash<QString, int> variableSlots;                // folded name -> slot
    std::vector<std::unique_ptr<Routine>> routines;
    QHash<QString, const Routine *> routinesByName;   // folded name -> routine
    Routine main;           // the statements after the routines; an expression returns its value

    QString lineText(int line) const { return line >= 1 && line <= lines.size() ? lines[line - 1] : QString(); }
};

} // namespace host::language
