// Values to and from variants.
#include "host/automation/variant_values.h"

#include "host/automation/host_object.h"
#include "host/automation/value_objects.h"
#include "host/engine/conversion.h"
#include "host/engine/refusal.h"
#include "platform/com/values.h"

namespace host::automation {

using namespace platform::com;
using engine::BaseType;

// Converts engine values to variants and back, with small helpers for call arguments and yes/no
// answers. On the way out, toVariant chooses the variant by base type and wraps a reference in a
// value object over the same cell. On the way in, fromVariant converts plain types, takes the
// value out of host objects through IHostObject, and throws a Refusal for what it cannot
// represent. argumentValue and dateArgument build on fromVariant.
Variant toVariant(const OpenBasePtr &open, const engine::ValueCellPtr &cell)
{
    const engine::Value &value = cell->value;
    switch (value.base()) {
    case BaseType::Undefined:
        return {};
    case BaseType::Number:
        if (const std::optional<DECIMAL> d = toDecimalLayout(value.number()))
            return Variant::fromDecimal(*d);
        // A number that does not fit the DECIMAL layout goes out as a double, which may lose
        // digits.
        return Variant(value.number().toDouble());
    case BaseType::String:
        return Variant(value.text());
    case BaseType::Date:
        if (value.date().isNull())
            return {};
        // The date is put at midnight; one that has no OLE form falls through to the empty
        // variant.
        if (const std::optional<DATE> d = toOleDate(QDateTime(value.date(), QTime(0, 0))))
            return Variant::fromDate(*d);
        return {};
    case BaseType::Enumeration:
    case BaseType::Catalog:
    case BaseType::Document:
        return Variant::fromObject(makeValueObject(open, cell));
    }
    return {};
}

// The value gets a new cell, so an object made here is not tied to the caller's own value.
Variant toVariant(const OpenBasePtr &open, const engine::Value &value)
{
    return toVariant(open, engine::makeCell(value));
}

engine::Value fromVariant(const Variant &v)
{
    const VARIANT &raw = v.raw();
    switch (raw.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_BSTR:
        return engine::Value::string(stringToQString(raw.bstrVal));
    case VT_I2:
        return engine::Value::number(engine::Decimal(int(raw.iVal)));
    case VT_I4:
        return engine::Value::number(engine::Decimal(int(raw.lVal)));
    case VT_BOOL:
        // COM's true is -1, so the flag is tested rather than converted: true becomes 1, not -1.
        return engine::Value::number(engine::Decimal(raw.boolVal ? 1 : 0));
    case VT_R8:
        if (const std::optional<engine::Decimal> d = engine::Decimal::fromDouble(raw.dblVal))
            return engine::Value::number(*d);
        throw engine::Refusal(QStringLiteral("Число вне допустимых пределов"));
    case VT_DECIMAL:
        if (const std::optional<engine::Decimal> d = fromDecimalLayout(raw.decVal))
            return engine::Value::number(*d);
        throw engine::Refusal(QStringLiteral("Число вне допустимых пределов"));
    case VT_DATE:
        if (const std::optional<QDateTime> d = fromOleDate(raw.date))
            return engine::Value::date(d->date());
        throw engine::Refusal(QStringLiteral("Дата вне допустимых пределов"));
    case VT_DISPATCH:
    case VT_UNKNOWN:
        if (const ComPtr<IHostObject> host = v.object().query<IHostObject>())
            if (const engine::ValueCellPtr cell = host->valueCell())
                return cell->value;
        // A null object reference counts as undefined, like VT_EMPTY. What remains is an object
        // that is not the host's or that has no value cell.
        if (!v.object())
            return {};
        throw engine::Refusal(QStringLiteral("Объект этого типа не может быть значением"));
    default:
        throw engine::Refusal(QStringLiteral("Значение этого типа не поддерживается"));
    }
}

Variant yesNo(bool yes)
{
    return Variant(LONG(yes ? 1 : 0));
}

Variant success(bool ok)
{
    return Variant::fromBool(ok);
}

engine::Value argumentValue(const DispatchArgs &args, int i)
{
    return fromVariant(args.value(i));
}

QDate dateArgument(const DispatchArgs &args, int i, const QString &label)
{
    return engine::dateFromValue(argumentValue(args, i), label);
}

} // namespace host::automation
