// A value of the host: a number, a string, a date, or a reference to an
// enumeration value, a catalog element or a document, always with its type.
// An empty reference still has its type and, when known, its kind; a value of
// no type at all is the undefined value an open-type attribute starts with.
//
// Invariants:
//  (1) the content matches the base type: numbers in number(), strings in
//      text(), dates in date() (null: the empty date, never a real one),
//      enumeration values by identifier in text(), elements and documents by
//      id in referenceId() (0: empty);
//  (2) a reference with content has a non-empty kind.
#pragma once

#include "host/config/value_type.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <memory>

namespace host::engine {

class Base;
using config::BaseType;
using config::ValueType;
using platform::decimal::Decimal;

class Value {
public:
    Value() = default;

    static Value emptyOf(const ValueType &type);
    static Value number(const Decimal &n, const ValueType &type = {BaseType::Number, {}, 0, 0});
    static Value string(const QString &s, const ValueType &type = {BaseType::String, {}, 0, 0});
    static Value date(const QDate &d);
    static Value enumValue(const QString &kind, const QString &identifier);
    static Value element(const QString &kind, qint64 id);
    static Value document(const QString &kind, qint64 id);

    const ValueType &type() const { return m_type; }
    BaseType base() const { return m_type.base; }
    const QString &kind() const { return m_type.kind; }

    bool isUndefined() const { return m_type.base == BaseType::Undefined; }
    // True for the undefined value, an empty reference and the empty date.
    bool isEmpty() const;

    const Decimal &number() const { return m_number; }
    const QString &text() const { return m_text; }
    const QDate &date() const { return m_date; }
    qint64 referenceId() const { return m_id; }

    // The base whose data a reference points into; nullptr for values that
    // belong to no base (numbers, strings, dates, values made from text).
    const Base *origin() const { return m_origin; }
    void setOrigin(const Base *base) { m_origin = base; }

    // НазначитьВид: turns a reference into the empty value of another kind of
    // the same base type. The caller checks that the kind exists.
    void assignKind(const QString &kind);

    friend bool operator==(const Value &a, const Value &b);

private:
    ValueType m_type;
    Decimal m_number;
    QString m_text;
    QDate m_date;
    qint64 m_id = 0;
    const Base *m_origin = nullptr;
};

// The live holder of a value: data objects hand out the cell of their current
// value, so that НазначитьВид on what a caller got changes that very value,
// and the caller sees the same value object until the value is replaced.
struct ValueCell {
    Value value;
};
using ValueCellPtr = std::shared_ptr<ValueCell>;

inline ValueCellPtr makeCell(Value v) { return std::make_shared<ValueCell>(ValueCell{std::move(v)}); }

} // namespace host::engine
