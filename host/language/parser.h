// The parser: builds a module's syntax tree from its tokens and resolves its
// names (variables to slots, calls to routines and built-ins), so that most
// mistakes are reported before anything runs.
#pragma once

#include "host/language/ast.h"

#include <memory>

namespace host::language {

// Nesting of expressions and statements allowed before the parser gives up
// with an error instead of running out of stack.
inline constexpr int kMaxNesting = 200;

// A module text: variables, procedures and functions, then the statements of
// its main program. `global` is the compiled global module, whose exported
// variables and routines the text may use (nullptr while compiling the
// global module itself). `name` is shown in error messages.
std::unique_ptr<Module> parseModule(const QString &text, const QString &name, const Module *global);

// One expression (a trailing ";" is allowed); the module's main program
// returns its value.
std::unique_ptr<Module> parseExpression(const QString &text, const Module *global);

} // namespace host::language
