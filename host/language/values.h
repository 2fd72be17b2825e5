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
#include <new>

namespace host::language {

using platform::decimal::Decimal;
using ObjectRef = platform::com::ComPtr<platform::com::IDispatch>;

class Value {
public:
    enum class Kind { Empty, Number, String, Date, Object };

    Value() noexcept {}
    Value(Decimal number) { setNumber(number); }                                            // NOLINT: values convert freely
    Value(int number) noexcept : m_tag(Tag::Whole) { m_whole = number; }                    // NOLINT
    Value(long number) noexcept : m_tag(Tag::Whole) { m_whole = number; }                   // NOLINT
    Value(long long number) noexcept : m_tag(Tag::Whole) { m_whole = number; }              // NOLINT
    Value(QString text) : m_tag(Tag::String) { new (&m_text) QString(std::move(text)); }    // NOLINT
    Value(ObjectRef object)                                // NOLINT; a null object is empty
    {
        if (object) {
            m_tag = Tag::Object;
            new (&m_object) ObjectRef(std::move(object));
        }
    }
    // A date; an invalid QDate is the empty date.
    static Value fromDate(const QDate &date)
    {
        Value v;
        v.m_tag = Tag::Date;
        new (&v.m_date) QDate(date);
        return v;
    }
    static Value boolean(bool b) noexcept { return Value(b ? 1 : 0); }

    Value(const Value &other) { copyFrom(other); }
    Value(Value &&other) noexcept { moveFrom(other); }
    Value &operator=(const Value &other)
    {
        if (this != &other) {
            if (holdsNoResource() && other.holdsNoResource()) {
                copyPlain(other);
            } else {
                Value copy(other);
                destroy();
                moveFrom(copy);
            }
        }
        return *this;
    }
    Value &operator=(Value &&other) noexcept
    {
        if (this != &other) {
            destroy();
            moveFrom(other);
        }
        return *this;
    }
    ~Value()
    {
        if (!holdsNoResource())
            destroyResource();
    }

    Kind kind() const { return m_tag == Tag::Whole ? Kind::Number : Kind(m_tag); }
    bool isEmpty() const { return m_tag == Tag::Empty; }
    bool isNumber() const { return m_tag == Tag::Whole || m_tag == Tag::Decimal; }
    bool isString() const { return m_tag == Tag::String; }
    bool isDate() const { return m_tag == Tag::Date; }
    bool isObject() const { return m_tag == Tag::Object; }
    // A number without decimal places that fits 64 bits: the language's
    // counters, positions and most of its arithmetic, held and computed
    // without the exact decimal's 128-bit form.
    bool isWhole() const { return m_tag == Tag::Whole; }

    // Accessors of the held kind; call only after checking kind().
    Decimal number() const
    {
        Q_ASSERT(isNumber());
        return m_tag == Tag::Whole ? Decimal(m_whole) : m_number;
    }
    std::int64_t whole() const { Q_ASSERT(isWhole()); return m_whole; }
    const QString &string() const { Q_ASSERT(isString()); return m_text; }
    const QDate &date() const { Q_ASSERT(isDate()); return m_date; }
    const ObjectRef &object() const { Q_ASSERT(isObject()); return m_object; }

    // Holds `number` from now on; a number held before is overwritten in
    // place. A number without places that fits 64 bits is held whole.
    void setNumber(const Decimal &number)
    {
        if (number.scale() == 0 && number.mantissa() >= INT64_MIN && number.mantissa() <= INT64_MAX) {
            setWhole(std::int64_t(number.mantissa()));
            return;
        }
        if (!holdsNoResource()) [[unlikely]]
            destroy();
        m_tag = Tag::Decimal;
        new (&m_number) Decimal(number);
    }
    [[gnu::always_inline]] void setWhole(std::int64_t number)
    {
        if (!holdsNoResource()) [[unlikely]]
            destroy();
        m_tag = Tag::Whole;
        m_whole = number;
    }

    // Appends to the held string in place: a string that no other value
    // shares grows without being copied. Call only after checking kind().
    void appendText(const QString &tail) { Q_ASSERT(isString()); m_text.append(tail); }

private:
    // Kind's values first, so that kind() maps all but Whole unchanged.
    enum class Tag : unsigned char { Empty, Decimal, String, Date, Object, Whole };
    static_assert(int(Tag::Decimal) == int(Kind::Number) && int(Tag::Object) == int(Kind::Object));

    bool holdsNoResource() const { return m_tag != Tag::String && m_tag != Tag::Object; }
    // Copies a value that owns nothing over one that owns nothing.
    void copyPlain(const Value &other) noexcept
    {
        m_tag = other.m_tag;
        switch (m_tag) {
        case Tag::Whole: m_whole = other.m_whole; break;
        case Tag::Decimal: new (&m_number) Decimal(other.m_number); break;
        case Tag::Date: new (&m_date) QDate(other.m_date); break;
        default: break;
        }
    }
    // A tagged union rather than std::variant: numbers, the values the
    // language makes most, copy and assign without a visit.
    void copyFrom(const Value &other)
    {
        m_tag = other.m_tag;
        switch (m_tag) {
        case Tag::Empty: break;
        case Tag::Whole: m_whole = other.m_whole; break;
        case Tag::Decimal: new (&m_number) Decimal(other.m_number); break;
        case Tag::String: new (&m_text) QString(other.m_text); break;
        case Tag::Date: new (&m_date) QDate(other.m_date); break;
        case Tag::Object: new (&m_object) ObjectRef(other.m_object); break;
        }
    }
    // Leaves `other` empty. What was moved out of it holds nothing to free.
    void moveFrom(Value &other) noexcept
    {
        m_tag = other.m_tag;
        switch (m_tag) {
        case Tag::Empty: break;
        case Tag::Whole: m_whole = other.m_whole; break;
        case Tag::Decimal: new (&m_number) Decimal(other.m_number); break;
        case Tag::String: new (&m_text) QString(std::move(other.m_text)); break;
        case Tag::Date: new (&m_date) QDate(other.m_date); break;
        case Tag::Object: new (&m_object) ObjectRef(std::move(other.m_object)); break;
        }
        other.m_tag = Tag::Empty;
    }
    void destroy() noexcept
    {
        if (!holdsNoResource())
            destroyResource();
        m_tag = Tag::Empty;
    }
    void destroyResource() noexcept
    {
        if (m_tag == Tag::String)
            m_text.~QString();
        else
            m_object.~ObjectRef();
    }

    Tag m_tag = Tag::Empty;
    union {
        std::int64_t m_whole;
        Decimal m_number;
        QString m_text;
        QDate m_date;
        ObjectRef m_object;
    };
};

// Conversions. Objects convert to nothing but themselves: a number, date or
// text is expected and "Несоответствие типов" is raised (ScriptError).
Decimal convertedToNumber(const Value &v);  // what toNumber gives for a value that is no number
inline Decimal toNumber(const Value &v)     // strings: their leading number; empty: 0
{
    return v.isNumber() ? v.number() : convertedToNumber(v);
}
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
[[noreturn]] void throwOverflow();
inline Decimal checkedNumber(const std::optional<Decimal> &result)
{
    if (!result)
        throwOverflow();
    return *result;
}

// The longest string the language makes (256 MB of text). Operations that
// lengthen strings check the length they are about to make, so that a loop
// doubling a string ends in an error instead of exhausting the memory.
inline constexpr qsizetype kMaxTextLength = qsizetype(1) << 27;
void checkTextLength(qint64 length);

} // namespace host::language
