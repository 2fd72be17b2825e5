// A host context for the language's tests: it records messages, warnings and
// errors, and offers global names and created objects that a test sets up.
#pragma once

#include "host/language/host_context.h"
#include "host/language/interpreter.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <ostream>

QT_BEGIN_NAMESPACE
// Failures show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace host::language::testing {

class RecordingHost : public HostContext {
public:
    std::optional<Value> globalValue(const QString &name) override
    {
        const auto it = globals.constFind(name.toUpper());
        if (it == globals.cend())
            return std::nullopt;
        return *it;
    }
    Value createObject(const QString &kind) override
    {
        return objectFactory ? objectFactory(kind) : Value();
    }
    void message(const QString &text, const QString &marker) override
    {
        messages << (marker.isEmpty() ? text : marker + u' ' + text);
    }
    void clearMessages() override
    {
        messages.clear();
        ++clears;
    }
    void warning(const QString &text, int timeoutSeconds) override
    {
        warnings << QStringLiteral("%1 [%2]").arg(text).arg(timeoutSeconds);
    }
    void showError(const QString &text) override { errors << text; }

    // Keys are upper-cased names.
    QHash<QString, Value> globals;
    std::function<Value(const QString &)> objectFactory;
    QStringList messages;
    QStringList warnings;
    QStringList errors;
    int clears = 0;
};

// The text of a value as the tests compare it: numbers with ".", dates
// "dd.mm.yyyy", the empty value "<пусто>", an object "<объект>".
inline QString shown(const Value &v)
{
    if (v.isEmpty())
        return QStringLiteral("<пусто>");
    if (v.isObject())
        return QStringLiteral("<объект>");
    return toText(v);
}

// The full text of the error a call raises, or "" when it raises none.
template <class F>
QString errorOf(F call)
{
    try {
        call();
    } catch (const ScriptError &e) {
        return e.text();
    }
    return QString();
}

} // namespace host::language::testing
