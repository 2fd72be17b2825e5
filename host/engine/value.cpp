// Construction and comparison of host values.
#include "host/engine/value.h"

namespace host::engine {

// Builds host values and decides when they are empty or equal. The factories start from the empty
// value of a type and fill the one field that matches its base. Emptiness and equality then switch
// on that base and read only the matching content, so base and content have to stay in step.
Value Value::emptyOf(const ValueType &type)
{
    Value v;
    v.m_type = type;
    return v;
}

Value Value::number(const Decimal &n, const ValueType &type)
{
    Value v = emptyOf(type);
    // The base is forced, so a type passed with another base still gives a number. Length and
    // precision are kept, but n is not rounded to them.
    v.m_type.base = BaseType::Number;
    v.m_number = n;
    return v;
}

Value Value::string(const QString &s, const ValueType &type)
{
    Value v = emptyOf(type);
    v.m_type.base = BaseType::String;
    v.m_text = s;
    return v;
}

Value Value::date(const QDate &d)
{
    Value v = emptyOf({BaseType::Date, {}, 0, 0});
    v.m_date = d;
    return v;
}

Value Value::enumValue(const QString &kind, const QString &identifier)
{
    Value v = emptyOf({BaseType::Enumeration, kind, 0, 0});
    v.m_text = identifier;
    return v;
}

Value Value::element(const QString &kind, qint64 id)
{
    Value v = emptyOf({BaseType::Catalog, kind, 0, 0});
    v.m_id = id;
    return v;
}

Value Value::document(const QString &kind, qint64 id)
{
    Value v = emptyOf({BaseType::Document, kind, 0, 0});
    v.m_id = id;
    return v;
}

bool Value::isEmpty() const
{
    switch (m_type.base) {
    case BaseType::Undefined:
        return true;
    case BaseType::Date:
        return m_date.isNull();
    case BaseType::Enumeration:
        return m_text.isEmpty();
    case BaseType::Catalog:
    case BaseType::Document:
        return m_id == 0;
    // Zero and the empty string count as content: number(0) is not empty.
    case BaseType::Number:
    case BaseType::String:
        return false;
    }
    return false;
}

void Value::assignKind(const QString &kind)
{
    m_type.kind = kind;
    // Enumeration values live in the text, catalog and document references in the id, so both are
    // reset; base and origin stay.
    m_text.clear();
    m_id = 0;
}

// Length, precision and origin play no part. Kinds do, so empty references of two kinds differ.
bool operator==(const Value &a, const Value &b)
{
    if (a.m_type.base != b.m_type.base)
        return false;
    switch (a.m_type.base) {
    case BaseType::Undefined:
        return true;
    case BaseType::Number:
        return a.m_number == b.m_number;
    case BaseType::String:
        return a.m_text == b.m_text;
    case BaseType::Date:
        return a.m_date == b.m_date;
    case BaseType::Enumeration:
        return a.m_type.kind == b.m_type.kind && a.m_text == b.m_text;
    case BaseType::Catalog:
    case BaseType::Document:
        return a.m_type.kind == b.m_type.kind && a.m_id == b.m_id;
    }
    return false;
}

} // namespace host::engine
