// The parser: a recursive descent over the tokens, one function per grammar
// rule, with the rule on its first line. Names are resolved when a routine
// ends (variables) and when the module ends (calls).
#include "host/language/parser.h"

#include "host/language/builtin_table.h"
#include "host/language/lexer.h"
#include "host/language/script_error.h"

#include <QSet>

namespace host::language {

namespace {

// The names one routine (or a main program) uses, resolved when it ends.
struct RoutineScope {
    // Receives the frame slots: each new parameter or local takes the routine's current frameSize
    // and raises it by one.
    Routine *routine = nullptr;
    // Folded name to frame slot.
    QHash<QString, int> declared;         // parameters and Перем
    // Folded names that stand on the left of "=" or serve as a loop variable. endScope() makes a
    // name from this set a local only if no declaration claims it first.
    QSet<QString> assigned;               // names given a value
    // Pointers to nodes owned by the tree under construction. Moving a unique_ptr does not move
    // its node, so they stay valid while the tree is put together, but a node must not be
    // destroyed before endScope() runs.
    std::vector<std::pair<Expr *, QString>> uses;  // variable expressions to resolve
    // Zero outside loops, where Прервать and Продолжить are refused.
    int loopDepth = 0;
};

// A call waiting for resolveCalls(). The name is kept as written for messages, and inExpression
// tells that a value is needed, which rules out procedures.
struct PendingCall {
    Expr *call;
    QString name;
    bool inExpression;
};

// Serves for one parse: the parse methods move m_module out. The tree is built first with open
// names; endScope() settles the variables of a routine, and resolveCalls() settles the calls of
// the whole module at the end.
class Parser {
public:
    Parser(const QString &text, const QString &name, const Module *global)
        : m_tokens(tokenize(text)), m_global(global), m_module(std::make_unique<Module>())
    {
        m_module->name = name;
        // Kept so that an error can quote its source line; errorAt() fetches it through
        // lineText().
        m_module->lines = text.split(u'\n');
        m_module->main.name = QStringLiteral("<основная программа>");
        // A plain pointer back to the module. It stays valid when the module is handed to the
        // caller, because only the unique_ptr moves and not the Module itself.
        m_module->main.owner = m_module.get();
    }

    std::unique_ptr<Module> parseModuleText()
    {
        moduleBody();
        // Runs after the whole text is read, so a routine may call one that is defined further
        // down, or itself.
        resolveCalls();
        return std::move(m_module);
    }

    std::unique_ptr<Module> parseExpressionText()
    {
        Routine &main = m_module->main;
        // The expression becomes the body of a function with a single Return, so it can be run
        // like any other routine. Nothing is declared or assigned in such a text, so each name in
        // it ends up as an exported global variable or a host name.
        main.isFunction = true;
        RoutineScope scope;
        scope.routine = &main;
        m_scope = &scope;
        auto ret = std::make_unique<Stmt>(StmtKind::Return, current().line);
        ret->value = expression();
        // One closing ";" is tolerated; anything after it is an error.
        accept(TokenKind::Semicolon);
        if (current().kind != TokenKind::EndOfText)
            syntaxError(QStringLiteral("Ожидается конец выражения; встречено: %1").arg(describeToken(current())));
        main.body.push_back(std::move(ret));
        endScope(scope);
        resolveCalls();
        return std::move(m_module);
    }

private:
    // --- tokens and errors -------------------------------------------------

    const Token &current() const { return m_tokens[m_pos]; }
    // Clamped to the last token, so looking ahead from EndOfText gives EndOfText again.
    const Token &lookahead() const { return m_tokens[std::min(m_pos + 1, m_tokens.size() - 1)]; }
    bool at(TokenKind kind) const { return current().kind == kind; }
    // Never moves past EndOfText, which keeps current() inside the list however often it is
    // called.
    void advance() { if (!at(TokenKind::EndOfText)) ++m_pos; }

    bool accept(TokenKind kind)
    {
        if (!at(kind))
            return false;
        advance();
        return true;
    }

    [[noreturn]] void errorAt(int line, const QString &description) const
    {
        throw ScriptError(description, line, m_module->lineText(line), m_module->name);
    }

    [[noreturn]] void syntaxError(const QString &description) const
    {
        errorAt(current().line, description);
    }

    void expect(TokenKind kind)
    {
        // Both texts go in through one arg() call, so a "%1" inside the quoted token is not
        // replaced by a later argument.
        if (!accept(kind))
            syntaxError(QStringLiteral("Ожидается %1; встречено: %2").arg(describeKind(kind), describeToken(current())));
    }

    // A closing keyword, naming the construct it closes.
    void expectClosing(TokenKind kind, TokenKind opener, int openLine)
    {
        // The line number fills %3 and the token's text goes in last as %4. Source text that
        // contains something like "%3" is therefore left as it is.
        if (!accept(kind))
            syntaxError(QStringLiteral("Ожидается %1 (для %2 в строке %3); встречено: %4")
                            .arg(describeKind(kind), describeKind(opener))
                            .arg(openLine)
                            .arg(describeToken(current())));
    }

    QString identifier()
    {
        // Keywords are refused here, so a variable or routine cannot be named "Цикл". Names after
        // a dot go through memberName() instead, which allows it.
        if (!at(TokenKind::Identifier))
            syntaxError(QStringLiteral("Ожидается имя; встречено: %1").arg(describeToken(current())));
        QString name = current().text;
        advance();
        return name;
    }

    // Counts nesting so that a deeply nested text ends with an error.
    struct Level {
        // Create one at the start of each rule that can recurse into itself; block(),
        // expression(), notExpression() and unary() do. The level equal to kMaxNesting still
        // passes, and the next one raises the error.
        explicit Level(Parser &p) : parser(p)
        {
            if (++parser.m_depth > kMaxNesting)
                parser.syntaxError(QStringLiteral("Слишком глубокая вложенность (более %1 уровней)").arg(kMaxNesting));
        }
        // Lowers the count on each way out of the rule, exceptions included. It does not run for a
        // Level whose constructor threw, but that error ends the parse anyway.
        ~Level() { --parser.m_depth; }
        Parser &parser;
    };

    // --- module structure ----------------------------------------------------

    // module -> { Перем declarations | routine } statements
    void moduleBody()
    {
        for (;;) {
            // Variables and routines may alternate, but they must come before the main program.
            // Once a statement has been read, Перем declares a local of the main program instead.
            if (at(TokenKind::KwVar)) {
                moduleVariables();
            } else if (at(TokenKind::KwProcedure) || at(TokenKind::KwFunction)) {
                routine();
            } else {
                break;
            }
        }
        RoutineScope scope;
        scope.routine = &m_module->main;
        m_scope = &scope;
        // The line of the first token after the declarations, which is the last line of the text
        // if there is no main program.
        m_module->main.line = current().line;
        m_module->main.body = block();
        // block() also stops at words such as КонецЕсли or Процедура. Here they have nothing to
        // close, and a routine after the main program's statements is refused as well.
        if (!at(TokenKind::EndOfText))
            syntaxError(QStringLiteral("Ожидается оператор; встречено: %1").arg(describeToken(current())));
        endScope(scope);
    }

    // moduleVariables -> Перем name [Экспорт] {, name [Экспорт]} ;
    void moduleVariables()
    {
        expect(TokenKind::KwVar);
        do {
            // Read before identifier(), which moves on and might leave current() on a later line.
            const int line = current().line;
            const QString name = identifier();
            const bool exported = accept(TokenKind::KwExport);
            const QString folded = foldName(name);
            // Compares folded names, so "Итог" and "ИТОГ" clash.
            if (m_module->variableSlots.contains(folded))
                errorAt(line, QStringLiteral("Переменная уже определена (%1)").arg(name));
            // The slot is the index into variableNames and variableExported, so the three must
            // grow together. "Перем А, Б Экспорт;" at the top of a module gives А slot 0, not
            // exported, and Б slot 1, exported: the mark belongs to the one name before it.
            m_module->variableSlots.insert(folded, int(m_module->variableNames.size()));
            m_module->variableNames.append(name);
            m_module->variableExported.push_back(exported);
        } while (accept(TokenKind::Comma));
        expect(TokenKind::Semicolon);
    }

    // routine -> (Процедура | Функция) name ( parameters ) [Экспорт] (Далее | block end)
    void routine()
    {
        const bool isFunction = at(TokenKind::KwFunction);
        // Remembered with its line for expectClosing(), which can then name the word that opened
        // the routine.
        const TokenKind opener = current().kind;
        const int line = current().line;
        advance();
        auto routine = std::make_unique<Routine>();
        routine->name = identifier();
        routine->isFunction = isFunction;
        routine->line = line;
        routine->owner = m_module.get();

        RoutineScope scope;
        scope.routine = routine.get();
        m_scope = &scope;
        expect(TokenKind::LeftParen);
        if (!at(TokenKind::RightParen)) {
            do {
                parameter(*routine, scope);
            } while (accept(TokenKind::Comma));
        }
        expect(TokenKind::RightParen);
        routine->exported = accept(TokenKind::KwExport);
        if (accept(TokenKind::KwForward)) {
            // A forward declaration: calls are bound when the module ends,
            // so only the definition that follows matters.
            accept(TokenKind::Semicolon);
            // The scope and the half-built Routine go away on return, so m_scope must not keep
            // pointing at them. Nothing was registered, so the definition does not count as a
            // duplicate.
            m_scope = nullptr;
            return;
        }
        const QString folded = foldName(routine->name);
        // Checked before the body is parsed, so the error points at the second header and not at
        // something inside it.
        if (m_module->routinesByName.contains(folded))
            errorAt(line, QStringLiteral("Процедура или функция уже определена (%1)").arg(routine->name));
        routine->body = block();
        expectClosing(isFunction ? TokenKind::KwEndFunction : TokenKind::KwEndProcedure, opener, line);
        // Must come after the body, when the names and assignments of the routine are all known,
        // and while scope still exists.
        endScope(scope);
        // The map holds a plain pointer and the routines list owns the object. The pointer has to
        // be taken before the move, which would leave `routine` empty.
        m_module->routinesByName.insert(folded, routine.get());
        m_module->routines.push_back(std::move(routine));
    }

    // parameter -> [Знач] name [= literal]
    void parameter(Routine &routine, RoutineScope &scope)
    {
        Parameter p;
        p.byValue = accept(TokenKind::KwVal);
        const int line = current().line;
        p.name = identifier();
        const QString folded = foldName(p.name);
        if (scope.declared.contains(folded))
            errorAt(line, QStringLiteral("Переменная уже определена (%1)").arg(p.name));
        // Parameters are read before the locals, so they take consecutive slots in their written
        // order and the locals follow. For "Ф(А, Знач Б)" the slot of Б is one above that of А,
        // and the first Перем in the body gets the next one.
        scope.declared.insert(folded, routine.frameSize++);
        // The default has to be a literal, so it needs no name lookup and no evaluation when a
        // call leaves the argument out.
        if (accept(TokenKind::Equal)) {
            p.hasDefault = true;
            p.defaultValue = literal();
        }
        routine.parameters.push_back(std::move(p));
    }

    // literal -> [-] number | string | date
    std::unique_ptr<Expr> literal()
    {
        // A sign is allowed for numbers only. After a minus, a string or date falls through to the
        // error. In expressions unary() has already consumed the sign, so this matters for
        // parameter defaults such as "Б = -1".
        const bool negative = accept(TokenKind::Minus);
        const Token &t = current();
        std::unique_ptr<Expr> e;
        if (t.kind == TokenKind::Number) {
            e = std::make_unique<Expr>(ExprKind::Number, t.line);
            e->constant = Value(negative ? t.number.negated() : t.number);
        } else if (!negative && t.kind == TokenKind::String) {
            e = std::make_unique<Expr>(ExprKind::String, t.line);
            e->constant = Value(t.text);
        } else if (!negative && t.kind == TokenKind::Date) {
            e = std::make_unique<Expr>(ExprKind::Date, t.line);
            e->constant = Value::fromDate(t.date);
        } else {
            syntaxError(QStringLiteral("Ожидается константа; встречено: %1").arg(describeToken(t)));
        }
        // Comes last because the branches above read the current token through t.
        advance();
        return e;
    }

    // --- statements ----------------------------------------------------------

    static bool endsBlock(TokenKind kind)
    {
        switch (kind) {
        case TokenKind::EndOfText:
        case TokenKind::KwEndIf: case TokenKind::KwElsIf: case TokenKind::KwElse:
        case TokenKind::KwEndDo: case TokenKind::KwExcept: case TokenKind::KwEndTry:
        case TokenKind::KwEndProcedure: case TokenKind::KwEndFunction:
        // A routine header ends a block too. If КонецПроцедуры is forgotten, the caller's
        // expectClosing() reports it at the next header, naming the line where the open routine
        // began.
        case TokenKind::KwProcedure: case TokenKind::KwFunction:
            return true;
        default:
            return false;
        }
    }

    // block -> { statement ; } (the last ";" before the block's end may be left out)
    Block block()
    {
        Level level(*this);
        Block statements;
        for (;;) {
            // Empty statements are skipped, so ";;" or a leading ";" is accepted.
            while (accept(TokenKind::Semicolon)) {}
            if (endsBlock(current().kind))
                return statements;
            // Перем may stand between statements and inside nested blocks. There is no block
            // scope: the name belongs to the whole routine, and uses above the declaration bind to
            // it too, because names are resolved when the routine ends.
            if (at(TokenKind::KwVar)) {
                localVariables();
                continue;
            }
            statements.push_back(statement());
            // "Если А Тогда Б = 1 КонецЕсли" passes because КонецЕсли ends the inner block. Two
            // statements in a row with no ";" between them do not.
            if (!accept(TokenKind::Semicolon) && !endsBlock(current().kind))
                syntaxError(QStringLiteral("Ожидается ';'; встречено: %1").arg(describeToken(current())));
        }
    }

    // localVariables -> Перем name {, name} ;
    void localVariables()
    {
        expect(TokenKind::KwVar);
        do {
            const int line = current().line;
            const QString name = identifier();
            const QString folded = foldName(name);
            // Parameters are in the same map, so a local may not repeat a parameter's name. It may
            // repeat a module variable's name and then hides it in this routine.
            if (m_scope->declared.contains(folded))
                errorAt(line, QStringLiteral("Переменная уже определена (%1)").arg(name));
            m_scope->declared.insert(folded, m_scope->routine->frameSize++);
        } while (accept(TokenKind::Comma));
        expect(TokenKind::Semicolon);
    }

    // block() has already dealt with separators, declarations and block ends, so any other token
    // that starts no statement is an error here.
    std::unique_ptr<Stmt> statement()
    {
        switch (current().kind) {
        case TokenKind::KwIf: return ifStatement();
        case TokenKind::KwWhile: return whileStatement();
        case TokenKind::KwFor: return forStatement();
        case TokenKind::KwReturn: return returnStatement();
        case TokenKind::KwTry: return tryStatement();
        case TokenKind::KwBreak:
        case TokenKind::KwContinue: return loopJump();
        case TokenKind::Identifier: return assignmentOrCall();
        default:
            syntaxError(QStringLiteral("Ожидается оператор; встречено: %1").arg(describeToken(current())));
        }
    }

    // ifStatement -> Если expr Тогда block {ИначеЕсли expr Тогда block} [Иначе block] КонецЕсли
    std::unique_ptr<Stmt> ifStatement()
    {
        const int line = current().line;
        auto s = std::make_unique<Stmt>(StmtKind::If, line);
        advance();
        // conditions[i] guards blocks[i], and a block for Иначе comes last without a condition.
        // Если, one ИначеЕсли and Иначе give 2 conditions and 3 blocks, so the extra block is what
        // marks an else part.
        s->conditions.push_back(expression());
        expect(TokenKind::KwThen);
        s->blocks.push_back(block());
        while (accept(TokenKind::KwElsIf)) {
            s->conditions.push_back(expression());
            expect(TokenKind::KwThen);
            s->blocks.push_back(block());
        }
        if (accept(TokenKind::KwElse))
            s->blocks.push_back(block());
        // Also catches a second Иначе or an ИначеЕсли after Иначе, since only КонецЕсли may follow
        // the else block.
        expectClosing(TokenKind::KwEndIf, TokenKind::KwIf, line);
        return s;
    }

    // whileStatement -> Пока expr Цикл block КонецЦикла
    std::unique_ptr<Stmt> whileStatement()
    {
        const int line = current().line;
        auto s = std::make_unique<Stmt>(StmtKind::While, line);
        advance();
        // For a While statement, value holds the condition.
        s->value = expression();
        expect(TokenKind::KwDo);
        s->blocks.push_back(loopBody());
        expectClosing(TokenKind::KwEndDo, TokenKind::KwWhile, line);
        return s;
    }

    // forStatement -> Для name = expr По expr Цикл block КонецЦикла
    std::unique_ptr<Stmt> forStatement()
    {
        const int line = current().line;
        auto s = std::make_unique<Stmt>(StmtKind::For, line);
        advance();
        const int nameLine = current().line;
        // The loop variable counts as assigned, so an undeclared one becomes a local of the
        // routine. Only a plain name fits here, not an object's property.
        s->target = variable(identifier(), nameLine, true);
        expect(TokenKind::Equal);
        s->value = expression();
        expect(TokenKind::KwTo);
        s->limit = expression();
        expect(TokenKind::KwDo);
        s->blocks.push_back(loopBody());
        expectClosing(TokenKind::KwEndDo, TokenKind::KwFor, line);
        return s;
    }

    // Loop bodies go through here and not straight to block(), so that loopJump() can tell whether
    // a loop is open. Nested loops add up: inside two of them loopDepth is 2.
    Block loopBody()
    {
        ++m_scope->loopDepth;
        Block body = block();
        --m_scope->loopDepth;
        return body;
    }

    // loopJump -> Прервать | Продолжить
    std::unique_ptr<Stmt> loopJump()
    {
        const bool isBreak = at(TokenKind::KwBreak);
        if (m_scope->loopDepth == 0)
            syntaxError(isBreak ? QStringLiteral("Оператор Прервать вне цикла")
                                : QStringLiteral("Оператор Продолжить вне цикла"));
        auto s = std::make_unique<Stmt>(isBreak ? StmtKind::Break : StmtKind::Continue, current().line);
        advance();
        return s;
    }

    // returnStatement -> Возврат [expr]
    std::unique_ptr<Stmt> returnStatement()
    {
        const int line = current().line;
        auto s = std::make_unique<Stmt>(StmtKind::Return, line);
        advance();
        // The value is missing if the statement ends here, either by ";" or by the end of the
        // block, as in "Возврат КонецПроцедуры".
        const bool hasValue = !at(TokenKind::Semicolon) && !endsBlock(current().kind);
        const Routine &r = *m_scope->routine;
        if (hasValue) {
            // Tested before the expression is parsed, so this error comes first and carries the
            // line of Возврат, even if the expression is malformed as well.
            if (!r.isFunction)
                errorAt(line, QStringLiteral("Процедура не может возвращать значение"));
            s->value = expression();
        } else if (r.isFunction) {
            errorAt(line, QStringLiteral("Функция должна возвращать значение"));
        }
        return s;
    }

    // tryStatement -> Попытка block Исключение block КонецПопытки
    std::unique_ptr<Stmt> tryStatement()
    {
        const int line = current().line;
        auto s = std::make_unique<Stmt>(StmtKind::Try, line);
        advance();
        // blocks[0] is the guarded part and blocks[1] the handler. Исключение ends a block, which
        // is why the first one stops in front of it.
        s->blocks.push_back(block());
        expectClosing(TokenKind::KwExcept, TokenKind::KwTry, line);
        s->blocks.push_back(block());
        expectClosing(TokenKind::KwEndTry, TokenKind::KwTry, line);
        return s;
    }

    // assignmentOrCall -> postfix = expr | call
    std::unique_ptr<Stmt> assignmentOrCall()
    {
        const int line = current().line;
        // "name =" has to be caught before any expression is parsed, because there "=" means
        // comparison. Only the first "=" assigns: "А = Б = 1" stores the result of comparing Б
        // with 1 in А.
        if (lookahead().kind == TokenKind::Equal) {
            auto s = std::make_unique<Stmt>(StmtKind::Assign, line);
            s->target = variable(identifier(), line, true);
            advance();
            s->value = expression();
            return s;
        }
        // postfix() leaves a following "=" unread, whereas expression() would take it as a
        // comparison. The false lets the statement call a procedure, which gives no value.
        std::unique_ptr<Expr> target = postfix(false);
        if (accept(TokenKind::Equal)) {
            // "Объект.Поле = 1" passes; a call on the left, as in "Ф() = 1", does not. A plain
            // name before "=" was handled above.
            if (target->kind != ExprKind::MemberGet)
                errorAt(line, QStringLiteral("Ожидается переменная или свойство объекта слева от '='"));
            auto s = std::make_unique<Stmt>(StmtKind::AssignMember, line);
            s->target = std::move(target);
            s->value = expression();
            return s;
        }
        // A statement has to do something, so a bare "А;" or "Объект.Поле;" is refused. Built-ins
        // are still of kind Call at this point and become BuiltinCall in resolveCalls().
        if (target->kind != ExprKind::Call && target->kind != ExprKind::BuiltinCall
            && target->kind != ExprKind::MemberCall)
            syntaxError(QStringLiteral("Ожидается оператор; встречено: %1").arg(describeToken(current())));
        auto s = std::make_unique<Stmt>(StmtKind::Call, line);
        s->value = std::move(target);
        return s;
    }

    // --- expressions ---------------------------------------------------------

    // expression -> andExpr {ИЛИ andExpr}
    std::unique_ptr<Expr> expression()
    {
        // Parentheses, arguments and the parts of ?( ) come back through here, so this Level
        // bounds their nesting.
        Level level(*this);
        std::unique_ptr<Expr> left = andExpression();
        while (at(TokenKind::KwOr)) {
            auto e = std::make_unique<Expr>(ExprKind::Or, current().line);
            advance();
            // The tree so far becomes the left operand of the new node, which groups to the left:
            // "А ИЛИ Б ИЛИ В" is (А ИЛИ Б) ИЛИ В. The other binary rules group the same way.
            e->first = std::move(left);
            e->second = andExpression();
            left = std::move(e);
        }
        return left;
    }

    // andExpr -> notExpr {И notExpr}
    std::unique_ptr<Expr> andExpression()
    {
        // Called for each operand of ИЛИ, so И binds tighter: "А ИЛИ Б И В" is А ИЛИ (Б И В).
        std::unique_ptr<Expr> left = notExpression();
        while (at(TokenKind::KwAnd)) {
            auto e = std::make_unique<Expr>(ExprKind::And, current().line);
            advance();
            e->first = std::move(left);
            e->second = notExpression();
            left = std::move(e);
        }
        return left;
    }

    // notExpr -> НЕ notExpr | comparison
    std::unique_ptr<Expr> notExpression()
    {
        // НЕ takes the whole comparison after it: "НЕ А = Б" means НЕ (А = Б).
        if (at(TokenKind::KwNot)) {
            // A run such as "НЕ НЕ НЕ А" recurses without passing through expression(), so it has
            // to count its own depth.
            Level level(*this);
            auto e = std::make_unique<Expr>(ExprKind::Not, current().line);
            advance();
            e->first = notExpression();
            return e;
        }
        return comparison();
    }

    // Sets op only when it returns true; the caller's loop uses op in that case only.
    static bool comparisonOperator(TokenKind kind, BinaryOp &op)
    {
        switch (kind) {
        case TokenKind::Equal: op = BinaryOp::Equal; return true;
        case TokenKind::NotEqual: op = BinaryOp::NotEqual; return true;
        case TokenKind::Less: op = BinaryOp::Less; return true;
        case TokenKind::Greater: op = BinaryOp::Greater; return true;
        case TokenKind::LessEqual: op = BinaryOp::LessEqual; return true;
        case TokenKind::GreaterEqual: op = BinaryOp::GreaterEqual; return true;
        default: return false;
        }
    }

    std::unique_ptr<Expr> binary(BinaryOp op, std::unique_ptr<Expr> left, std::unique_ptr<Expr> right, int line)
    {
        auto e = std::make_unique<Expr>(ExprKind::Binary, line);
        e->op = op;
        e->first = std::move(left);
        e->second = std::move(right);
        return e;
    }

    // comparison -> additive {(= | <> | < | > | <= | >=) additive}
    std::unique_ptr<Expr> comparison()
    {
        std::unique_ptr<Expr> left = additive();
        BinaryOp op;
        while (comparisonOperator(current().kind, op)) {
            const int line = current().line;
            advance();
            // additive() does not touch left, so it makes no difference which argument is built
            // first. A chain is accepted and compares the earlier result: "1 < 2 < 3" is (1 < 2) <
            // 3.
            left = binary(op, std::move(left), additive(), line);
        }
        return left;
    }

    // additive -> multiplicative {(+ | -) multiplicative}
    std::unique_ptr<Expr> additive()
    {
        std::unique_ptr<Expr> left = multiplicative();
        while (at(TokenKind::Plus) || at(TokenKind::Minus)) {
            const BinaryOp op = at(TokenKind::Plus) ? BinaryOp::Add : BinaryOp::Subtract;
            const int line = current().line;
            advance();
            // Grouping to the left matters for minus: 10 - 3 - 2 is (10 - 3) - 2 = 5, not 10 - (3
            // - 2) = 9.
            left = binary(op, std::move(left), multiplicative(), line);
        }
        return left;
    }

    // multiplicative -> unary {(* | / | %) unary}
    std::unique_ptr<Expr> multiplicative()
    {
        std::unique_ptr<Expr> left = unary();
        for (;;) {
            BinaryOp op;
            if (at(TokenKind::Star)) op = BinaryOp::Multiply;
            else if (at(TokenKind::Slash)) op = BinaryOp::Divide;
            else if (at(TokenKind::Percent)) op = BinaryOp::Remainder;
            else return left;
            const int line = current().line;
            advance();
            // The operands come from unary(), so a sign binds tighter than "*": "-А * Б" is (-А) *
            // Б. Equal ranks go from left to right: 20 / 2 * 5 is 50, not 2.
            left = binary(op, std::move(left), unary(), line);
        }
    }

    // unary -> - unary | + unary | postfix
    std::unique_ptr<Expr> unary()
    {
        if (at(TokenKind::Minus) || at(TokenKind::Plus)) {
            Level level(*this);
            const bool negate = at(TokenKind::Minus);
            const int line = current().line;
            advance();
            std::unique_ptr<Expr> operand = unary();
            // A plus sign leaves no node in the tree.
            if (!negate)
                return operand;
            // A signed number is folded into one constant, so no Negate node is left to evaluate.
            // "-5" becomes the constant -5, and for "--5" the inner call gives -5, which the outer
            // one turns back into 5.
            if (operand->kind == ExprKind::Number) {
                operand->constant = Value(operand->constant.number().negated());
                return operand;
            }
            auto e = std::make_unique<Expr>(ExprKind::Negate, line);
            e->first = std::move(operand);
            return e;
        }
        return postfix(true);
    }

    // postfix -> primary {. name [( arguments )]}
    std::unique_ptr<Expr> postfix(bool inExpression)
    {
        std::unique_ptr<Expr> e = primary(inExpression);
        while (at(TokenKind::Dot)) {
            advance();
            // The line of the member's name, so that an error in a chain broken over several lines
            // points at the right link.
            const int line = current().line;
            const QString name = memberName();
            const bool isCall = at(TokenKind::LeftParen);
            auto member = std::make_unique<Expr>(isCall ? ExprKind::MemberCall : ExprKind::MemberGet, line);
            member->text = name;
            // The chain so far becomes the object of the new link. "а.б(1).в" ends as a MemberGet
            // of "в" whose first is the MemberCall of "б" on а. Member names are not resolved
            // here; they stay in text as written.
            member->first = std::move(e);
            if (isCall)
                member->arguments = arguments();
            e = std::move(member);
        }
        return e;
    }

    // A member name may be spelled like a keyword (obj.Выбрать, obj.Цикл).
    QString memberName()
    {
        // Depends on the keywords being the last kinds in TokenKind.
        if (at(TokenKind::Identifier) || current().kind >= TokenKind::KwVar) {
            QString name = current().text;
            advance();
            return name;
        }
        syntaxError(QStringLiteral("Ожидается имя свойства или метода; встречено: %1").arg(describeToken(current())));
    }

    // arguments -> ( [argument {, argument}] ), where an argument may be left out
    std::vector<std::unique_ptr<Expr>> arguments()
    {
        expect(TokenKind::LeftParen);
        std::vector<std::unique_ptr<Expr>> args;
        if (accept(TokenKind::RightParen))
            return args;
        for (;;) {
            // A left-out argument is stored as a null, so positions are kept: "Ф(1,,3)" gives
            // three entries with a null in the middle, "Ф(1,)" gives two, and "Ф()" none. Code
            // that walks the arguments has to allow for nulls.
            if (at(TokenKind::Comma) || at(TokenKind::RightParen))
                args.push_back(nullptr);
            else
                args.push_back(expression());
            if (accept(TokenKind::RightParen))
                return args;
            expect(TokenKind::Comma);
        }
    }

    // primary -> number | string | date | ( expr ) | ?( expr , expr , expr ) | name [( arguments )]
    std::unique_ptr<Expr> primary(bool inExpression)
    {
        const Token &t = current();
        switch (t.kind) {
        case TokenKind::Number:
        case TokenKind::String:
        case TokenKind::Date:
            return literal();
        case TokenKind::LeftParen: {
            advance();
            std::unique_ptr<Expr> e = expression();
            expect(TokenKind::RightParen);
            // Parentheses leave no node of their own; the grouping survives only in the shape of
            // the tree.
            return e;
        }
        case TokenKind::Question: {
            // Ternary keeps its condition in first and the two values in second and third. None of
            // the three may be left out, unlike the arguments of a call.
            auto e = std::make_unique<Expr>(ExprKind::Ternary, t.line);
            advance();
            expect(TokenKind::LeftParen);
            e->first = expression();
            expect(TokenKind::Comma);
            e->second = expression();
            expect(TokenKind::Comma);
            e->third = expression();
            expect(TokenKind::RightParen);
            return e;
        }
        case TokenKind::Identifier: {
            const int line = t.line;
            const QString name = identifier();
            if (at(TokenKind::LeftParen)) {
                auto call = std::make_unique<Expr>(ExprKind::Call, line);
                call->text = name;
                call->arguments = arguments();
                // The node is registered before it is handed on; its address stays the same
                // wherever its owner moves. Calls inside the arguments are parsed as expressions,
                // so they need a value even if this call is a statement of its own.
                m_calls.push_back({call.get(), name, inExpression});
                return call;
            }
            return variable(name, line, false);
        }
        default:
            syntaxError(QStringLiteral("Ожидается выражение; встречено: %1").arg(describeToken(t)));
        }
    }

    // --- name resolution -----------------------------------------------------

    std::unique_ptr<Expr> variable(const QString &name, int line, bool assigned)
    {
        // Starts as a host name and stays one unless endScope() finds a variable for it. The name
        // is kept in text as written.
        auto e = std::make_unique<Expr>(ExprKind::HostName, line);
        e->text = name;
        const QString folded = foldName(name);
        if (assigned)
            m_scope->assigned.insert(folded);
        // Reads and writes are both recorded, since either may need a slot.
        m_scope->uses.emplace_back(e.get(), folded);
        return e;
    }

    // Order: declared in the routine, variable of the module, exported
    // variable of the global module, given a value in the routine (a new
    // local), and otherwise a global name of the host.
    void endScope(RoutineScope &scope)
    {
        Routine &r = *scope.routine;
        // Slots of locals that come into being by assignment, so that repeated uses share one.
        // With parameter А in slot 0 and the body "Б = А; В = Б", Б gets slot 1, В slot 2, and the
        // second Б finds slot 1 again.
        QHash<QString, int> implicitSlots;
        for (auto &[e, folded] : scope.uses) {
            if (auto it = scope.declared.constFind(folded); it != scope.declared.cend()) {
                e->kind = ExprKind::Local;
                // What slot means depends on kind: a place in the routine's frame here, an index
                // into a module's variables for ModuleVar and GlobalVar, and the id of a built-in
                // for BuiltinCall.
                e->slot = *it;
            } else if (auto mv = m_module->variableSlots.constFind(folded); mv != m_module->variableSlots.cend()) {
                e->kind = ExprKind::ModuleVar;
                e->slot = *mv;
            } else if (int g = exportedGlobalVariable(folded); g >= 0) {
                e->kind = ExprKind::GlobalVar;
                e->slot = g;
            } else if (scope.assigned.contains(folded)) {
                auto slot = implicitSlots.constFind(folded);
                if (slot == implicitSlots.cend())
                    slot = implicitSlots.insert(folded, r.frameSize++);
                e->kind = ExprKind::Local;
                e->slot = *slot;
            }
        }
        // The scope lives on the caller's stack, so it must not be reachable once the routine is
        // done.
        m_scope = nullptr;
    }

    int exportedGlobalVariable(const QString &folded) const
    {
        if (!m_global)
            return -1;
        const int slot = m_global->variableSlots.value(folded, -1);
        // A variable without Экспорт is treated as absent, so the name goes on to the next rule in
        // endScope().
        return slot >= 0 && m_global->variableExported[slot] ? slot : -1;
    }

    const Routine *findRoutine(const QString &folded) const
    {
        // The module's own routines come first, exported or not, and hide an exported global
        // routine of the same name. Built-ins are tried only if both lookups fail, so a routine
        // can also take a built-in's name.
        if (const Routine *r = m_module->routinesByName.value(folded, nullptr))
            return r;
        if (m_global)
            if (const Routine *r = m_global->routinesByName.value(folded, nullptr); r && r->exported)
                return r;
        return nullptr;
    }

    // Binds each call to a routine of the module, an exported routine of the
    // global module, or a built-in, and checks its arguments.
    void resolveCalls()
    {
        for (const PendingCall &pending : m_calls) {
            Expr &call = *pending.call;
            const QString folded = foldName(pending.name);
            const int given = int(call.arguments.size());
            if (const Routine *r = findRoutine(folded)) {
                if (pending.inExpression && !r->isFunction)
                    errorAt(call.line, QStringLiteral("Процедура не возвращает значение (%1)").arg(pending.name));
                // Left-out arguments count too: "Ф(1,)" passes two and is refused for a routine
                // with one parameter.
                if (given > int(r->parameters.size()))
                    errorAt(call.line, QStringLiteral("Слишком много фактических параметров (%1)").arg(pending.name));
                // A parameter without a default needs a real argument. For "Ф(А, Б = 2)" the calls
                // "Ф(1)" and "Ф(1,)" pass, while "Ф(,5)" fails because А has neither an argument
                // nor a default.
                for (int i = 0; i < int(r->parameters.size()); ++i)
                    if ((i >= given || !call.arguments[i]) && !r->parameters[i].hasDefault)
                        errorAt(call.line, QStringLiteral("Недостаточно фактических параметров (%1)").arg(pending.name));
                // The call keeps kind Call and points straight at the routine. That routine may
                // belong to the global module, which must then outlive the module parsed here.
                call.routine = r;
                continue;
            }
            const BuiltinInfo *info = findBuiltin(folded);
            if (!info)
                errorAt(call.line, QStringLiteral("Процедура или функция не найдена (%1)").arg(pending.name));
            if (pending.inExpression && !info->isFunction)
                errorAt(call.line, QStringLiteral("Процедура не возвращает значение (%1)").arg(pending.name));
            // A negative maxArguments means no upper limit.
            if (info->maxArguments >= 0 && given > info->maxArguments)
                errorAt(call.line, QStringLiteral("Слишком много фактических параметров (%1)").arg(pending.name));
            int present = given;
            // Empty places at the end do not count towards the minimum: "Ф(1,,)" has given = 3 but
            // present = 1. One before a real argument does count, so "Ф(,5)" has present = 2. The
            // nulls stay in the argument list.
            while (present > 0 && !call.arguments[present - 1])
                --present;
            if (present < info->minArguments)
                errorAt(call.line, QStringLiteral("Недостаточно фактических параметров (%1)").arg(pending.name));
            call.kind = ExprKind::BuiltinCall;
            // From here on a built-in is known by its id, so it need not be looked up by name
            // again.
            call.slot = int(info->id);
        }
    }

    // Declared before m_module, so the constructor tokenizes first and a lexer error leaves it
    // before the module exists.
    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    // Not owned; null if there is no global module to look names up in.
    const Module *m_global;
    std::unique_ptr<Module> m_module;
    // The scope of the routine being parsed, and null between routines. The statement and variable
    // rules use it unchecked, so it must be set before block() or expression() is called.
    RoutineScope *m_scope = nullptr;
    // Collected across all routines and the main program, since calls are bound together at the
    // end.
    std::vector<PendingCall> m_calls;
    int m_depth = 0;
};

// Lexer errors carry no module name; the parser knows it.
ScriptError inModule(const ScriptError &error, const QString &name)
{
    return ScriptError(error.description(), error.line(), error.lineText(), name);
}

} // namespace

std::unique_ptr<Module> parseModule(const QString &text, const QString &name, const Module *global)
{
    // Held by pointer because the Parser is created inside the try block but used after it. Only
    // the constructor runs the lexer; errors raised later go through errorAt() and carry the
    // module's name already.
    std::unique_ptr<Parser> parser;
    try {
        parser = std::make_unique<Parser>(text, name, global);
    } catch (const ScriptError &error) {
        throw inModule(error, name);
    }
    return parser->parseModuleText();
}

std::unique_ptr<Module> parseExpression(const QString &text, const Module *global)
{
    // An expression has no module name, so lexer errors need no rewrapping and pass through as
    // they are.
    return Parser(text, QString(), global).parseExpressionText();
}

} // namespace host::language
