// Conversion of given values to attribute types, with the refusal texts.
#include "host/engine/conversion.h"

#include "host/engine/refusal.h"
#include "host/engine/value_text.h"

#include <algorithm>

namespace host::engine {
namespace {

using config::BaseType;

// Turns given values into values an attribute can hold, or throws a Refusal with the reason.
// convertForTarget picks the branch by the declared type or, for an open attribute, by its current
// and given values. Simple values are parsed or rendered as needed and numbers and text then pass
// through fitToType; references go through convertReference. valueForAssignedType checks a type
// given as text against the configuration and the declaration, and returns that type's initial
// value.
QString typeLabel(const ValueType &type)
{
    return type.text();
}

// Being noreturn, it lets stringFrom end its default branch without returning a value.
[[noreturn]] void refuseType(const QString &label, const ValueType &declared, const Value &given)
{
    throw Refusal(QStringLiteral("Реквизит \"%1\" типа %2 не принимает значение типа %3")
                      .arg(label, typeLabel(declared), typeLabel(given.type())));
}

Value numberFromText(const QString &text, const QString &label)
{
    const auto n = parseNumberText(text);
    if (!n)
        throw Refusal(QStringLiteral("Реквизит \"%1\": \"%2\" не является числом").arg(label, text.trimmed()));
    return Value::number(*n);
}

Value dateFromText(const QString &text, const QString &label)
{
    const auto d = parseDateText(text);
    if (!d)
        throw Refusal(QStringLiteral("Реквизит \"%1\": \"%2\" не является датой").arg(label, text.trimmed()));
    return Value::date(*d);
}

// Numbers are written with a decimal comma and a null date becomes empty text; references and
// undefined values are refused. The declared length is not applied here: convertForTarget passes
// the result to fitToType for that.
QString stringFrom(const Value &given, const QString &label, const ValueType &declared)
{
    switch (given.base()) {
    case BaseType::String:
        return given.text();
    case BaseType::Number:
        return given.number().toString(u',');
    case BaseType::Date:
        return given.date().isNull() ? QString() : dateText(given.date());
    default:
        refuseType(label, declared, given);
    }
}

Value convertReference(const Target &target, const ValueType &declared, const Value &given)
{
    const QString &label = target.attribute.identifier;
    // Blank text clears the reference, so this must come before the base type check, which would
    // refuse any text.
    if (given.base() == BaseType::String && given.text().trimmed().isEmpty())
        return Value::emptyOf(declared);
    if (given.base() != declared.base)
        refuseType(label, declared, given);
    // Origins are compared only when both the value and the target have one; otherwise the value
    // goes on to the kind checks.
    if (given.origin() && target.base && given.origin() != target.base)
        throw Refusal(QStringLiteral("Реквизит \"%1\": значение принадлежит другой базе").arg(label));
    // An empty value without a kind takes the declared type, kind included. An empty value that
    // does have a kind must still match the declared one below.
    if (given.isEmpty() && given.kind().isEmpty())
        return Value::emptyOf(declared);
    if (!declared.kind.isEmpty() && given.kind() != declared.kind)
        refuseType(label, declared, given);
    return given;
}

} // namespace

// Numbers and strings start as 0 and empty text that carry the type, so an open attribute can
// later read its length and precision back from the current value.
Value initialValue(const ValueType &type)
{
    switch (type.base) {
    case BaseType::Number:
        return Value::number(0, type);
    case BaseType::String:
        return Value::string(QString(), type);
    default:
        return Value::emptyOf(type);
    }
}

// A number that does not fit is refused, while text that is too long is cut without notice. A
// length of 0 sets no limit for either, and values of other base types come back unchanged.
Value fitToType(const Value &value, const ValueType &type, const QString &label, bool nonNegative)
{
    if (value.base() == BaseType::Number) {
        Decimal n = value.number();
        // Tested before rounding, so -0.001 is refused even where two decimals would bring it to
        // 0.
        if (nonNegative && n.isNegative())
            throw Refusal(QStringLiteral("Реквизит \"%1\": значение не может быть отрицательным").arg(label));
        if (type.length > 0) {
            // Rounding comes before the limit check because it can add a digit. With length 5 and
            // precision 2 the limit is 1000: 999.996 rounds to 1000.00 and is refused, while
            // 999.99 fits.
            n = n.rounded(type.precision);
            const Decimal limit = *Decimal::parse(QStringLiteral("1") + QString(type.length - type.precision, u'0'));
            if (!(n.abs() < limit))
                throw Refusal(QStringLiteral("Реквизит \"%1\": значение %2 не помещается в %3 знаков до запятой")
                                  .arg(label, n.toString(u',')).arg(type.length - type.precision));
        }
        return Value::number(n.normalized(), type);
    }
    if (value.base() == BaseType::String) {
        QString s = value.text();
        if (type.length > 0 && s.size() > type.length)
            s.truncate(type.length);
        return Value::string(s, type);
    }
    return value;
}

Value convertForTarget(const Target &target, const Value &given)
{
    const config::AttributeDef &attr = target.attribute;
    const QString &label = attr.identifier;
    ValueType declared = attr.type;
    // No value at all (an empty variant) clears a typed attribute.
    if (given.isUndefined())
        return declared.base == BaseType::Undefined ? Value() : initialValue(declared);
    if (declared.base == BaseType::Undefined) {
        // An open type takes the given value's type, except that typed text,
        // or a number or string given to a value of that type, follows the
        // current value's type: an edited value keeps its type and its length.
        const BaseType currentBase = target.current.base();
        const bool simpleCurrent = currentBase == BaseType::Number || currentBase == BaseType::String
            || currentBase == BaseType::Date;
        // If the attribute holds a number, the text "12" becomes the number 12 rather than a
        // string. A date given to the same attribute matches neither case and replaces the number
        // with its own type.
        if (simpleCurrent && (given.base() == BaseType::String || given.base() == currentBase))
            declared = target.current.type();
        else if (isReferenceType(given.base()))
            return convertReference(target, given.type(), given);
        else
            return fitToType(given, given.type(), label, false);
    }
    switch (declared.base) {
    case BaseType::Number: {
        Value v = given.base() == BaseType::String ? numberFromText(given.text(), label) : given;
        if (v.base() != BaseType::Number)
            refuseType(label, declared, given);
        return fitToType(v, declared, label, attr.nonNegative);
    }
    case BaseType::String:
        return fitToType(Value::string(stringFrom(given, label, declared)), declared, label, false);
    case BaseType::Date: {
        const Value v = given.base() == BaseType::String ? dateFromText(given.text(), label) : given;
        if (v.base() != BaseType::Date)
            refuseType(label, declared, given);
        return v;
    }
    case BaseType::Enumeration:
    case BaseType::Catalog:
    case BaseType::Document:
        return convertReference(target, declared, given);
    case BaseType::Undefined:
        break;
    }
    return given;
}

Value valueForAssignedType(const config::Configuration &configuration, const config::AttributeDef &attribute,
                           const QString &typeText, int length, int precision)
{
    // The editors accept any precision the user gives, so one below 0 means
    // no digits after the point; the other faults are the caller's to hear.
    precision = std::max(precision, 0);
    // This first parse only finds the base type, so that length and precision can be checked
    // before the second parse builds the type with them.
    auto type = config::parseTypeText(typeText, 0, 0);
    if (!type || (type->base == BaseType::Undefined))
        throw Refusal(QStringLiteral("Неизвестный тип \"%1\"").arg(typeText.trimmed()));
    if (length < 0)
        throw Refusal(QStringLiteral("Тип \"%1\": длина %2 меньше нуля").arg(typeText.trimmed()).arg(length));
    if (type->base == BaseType::Number) {
        if (length > 29)
            throw Refusal(QStringLiteral("Тип \"%1\": длина %2 больше 29").arg(typeText.trimmed()).arg(length));
        // Length 5 with precision 6 is refused, and so is length 0 with precision 2.
        if (precision > length)
            throw Refusal(QStringLiteral("Тип \"%1\": точность %2 больше длины %3")
                              .arg(typeText.trimmed()).arg(precision).arg(length));
    }
    type = config::parseTypeText(typeText, length, precision);
    if (!type->kind.isEmpty()) {
        const QString canonical = configuration.canonicalKind(type->base, type->kind);
        if (canonical.isEmpty())
            throw Refusal(QStringLiteral("Вид \"%1\" не описан в конфигурации").arg(type->text()));
        // The configuration's own spelling replaces the given one, since the comparison with the
        // declared kind below is exact.
        type->kind = canonical;
    }
    const ValueType &declared = attribute.type;
    // An open attribute admits any type that got this far. A typed one admits only its own base
    // type and, if it declares a kind, only that kind.
    const bool admitted = declared.base == BaseType::Undefined
        || (declared.base == type->base && (declared.kind.isEmpty() || declared.kind == type->kind));
    if (!admitted)
        throw Refusal(QStringLiteral("Реквизиту \"%1\" типа %2 нельзя назначить тип %3")
                          .arg(attribute.identifier, declared.text(), type->text()));
    // Assigning length 50 to a string declared with 20 leaves 20. References are left out so that
    // an attribute declared without a kind takes the assigned one.
    if (declared.base != BaseType::Undefined && !isReferenceType(declared.base))
        type = declared;   // a fixed simple type keeps its declared length and precision
    return initialValue(*type);
}

// Changes the value in place, and only after the checks, so a refusal leaves it as it was. A blank
// kind is accepted and assigned as an empty one; any other must be described in the configuration.
void assignKind(const config::Configuration &configuration, Value &value, const QString &kind)
{
    if (!isReferenceType(value.base()))
        throw Refusal(QStringLiteral("НазначитьВид: значение типа %1 не имеет вида").arg(value.type().text()));
    const QString trimmed = kind.trimmed();
    const QString canonical = trimmed.isEmpty() ? QString() : configuration.canonicalKind(value.base(), trimmed);
    if (!trimmed.isEmpty() && canonical.isEmpty())
        throw Refusal(QStringLiteral("Вид \"%1.%2\" не описан в конфигурации").arg(config::baseTypeName(value.base()), trimmed));
    value.assignKind(canonical);
}

// Accepts a date or text that parses as one. A date value is returned as it is, so the result can
// be a null date, which the caller must handle.
QDate dateFromValue(const Value &value, const QString &label)
{
    if (value.base() == BaseType::Date)
        return value.date();
    if (value.base() == BaseType::String)
        return dateFromText(value.text(), label).date();
    throw Refusal(QStringLiteral("%1: ожидалась дата, получено значение типа %2").arg(label, value.type().text()));
}

} // namespace host::engine
