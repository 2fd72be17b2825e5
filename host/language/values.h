// The values of the language: empty, exact decimal numbers, strings, dates
// (with the empty date) and objects, and the conversions the language makes
// between them in operators, comparisons and built-ins. Booleans are the
// numbers 1 and 0. Every object, whatever made it (the host, a component, the
// language's own value list), is a late-bound IDispatch object.
#pragma once

#include "platform/com/ptr.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <variant>

namespace host::language {

using platform::decimal::Decimal;
using ObjectRef = platform::com::ComPtr<platform::com::IDispatch>;

class Value {
public:
    enum class Kind { Empty, Number, String, Date, Object };

    Value() = default;
    Value(Decimal number) : m_data(number) {}              // NOLINT: values convert freely
    Value(int number) : m_data(Decimal(number)) {}         // NOLINT
    Value(QString text) : m_data(std::move(text)) {}       // NOLINT
    Value(ObjectRef object)                                // NOLINT; a null object is empty
    {
        if (object)
            m_data = std::move(object);
    }
    // A date; an invalid QDate is the empty date.
    static Value fromDate(const QDate &date) { Value v; v.m_data = date; return v; }
    static Value boolean(bool b) { return Value(b ? 1 : 0); }

    Kind kind() const { return Kind(m_data.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isObject() const { return kind() == Kind::Object; }

    // Accessors of the held kind; call only after checking kind().
    const Decimal &number() const { return std::get<Decimal>(m_data); }
    const QString &string() const { return std::get<QString>(m_data); }
    const QDate &date() const { return std::get<QDate>(m_data); }
    const ObjectRef &object() const { return std::get<ObjectRef>(m_data); }

private:
    // ORDER Kind
    std::variant<std::monostate, Decimal, QString, QDate, ObjectRef> m_data;
};

// Conversions. Objects convert to nothing but themselves: a number, date or
// text is expected and "Несоответствие типов" is raised (ScriptError).
Decimal toNumber(const Value &v);           // strings: their leading number; empty: 0
QString toText(const Value &v);             // numbers with ".", dates "dd.mm.yyyy"
QDate toDate(const Value &v);               // strings parsed; empty: the empty date
bool isTrue(const Value &v);                // conditions of Если, Пока, И, ИЛИ, НЕ, ?()
// Number arguments of built-ins that must be whole (lengths, positions, codes).
qint64 toInteger(const Value &v);

// Operators; the left operand's kind decides the operation, as in the
// platform's language: a string left makes "+" a concatenation, a date left
// makes "+"/"-" a shift by days (date - date gives days), otherwise numbers.
Value add(const Value &a, const Value &b);
Value subtract(const Value &a, const Value &b);
Value multiply(const Value &a, const Value &b);
Value divide(const Value &a, const Value &b);
Value remainder(const Value &a, const Value &b);
Value negate(const Value &a);

// Equality and order after converting the right operand to the left one's
// kind; an empty left operand takes the right one's kind. Objects are equal
// when they are one object; they have no order.
bool valuesEqual(const Value &a, const Value &b);
int compareValues(const Value &a, const Value &b);

// The number with the result of an arithmetic step checked: overflow raises.
Decimal checkedNumber(const std::optional<Decimal> &result);

// The longest string the language makes (256 MB of text). Operations that
// lengthen strings check the length they are about to make, so that a loop
// doubling a string ends in an error instead of exhausting the memory.
inline constexpr qsizetype kMaxTextLength = qsizetype(1) << 27;
void checkTextLength(qint64 length);

} // namespace host::language
