// Variants and late-bound calls for the language.
#include "host/language/dispatch_bridge.h"

#include "host/language/script_error.h"
#include "host/language/value_list.h"

#include "platform/com/bstring.h"
#include "platform/com/errorinfo.h"
#include "platform/com/safearray.h"

#include <QVarLengthArray>

#include <cmath>
#include <cstring>

namespace host::language {

using namespace platform::com;

namespace {

const QDate kDateOrigin(1899, 12, 30);

// The decimal variant holds a 96-bit mantissa; a 29-digit number beyond it
// gives up its last places, and an integer beyond it becomes a double.
Variant decimalVariant(const Decimal &number)
{
    constexpr unsigned __int128 kLimit = (unsigned __int128)1 << 96;
    Decimal d = number;
    auto magnitude = [](const Decimal &x) {
        return (unsigned __int128)(x.mantissa() < 0 ? -x.mantissa() : x.mantissa());
    };
    while (magnitude(d) >= kLimit && d.scale() > 0)
        d = d.rounded(d.scale() - 1);
    if (magnitude(d) >= kLimit)
        return Variant(d.toDouble());
    const unsigned __int128 m = magnitude(d);
    DECIMAL dec{};
    dec.scale = std::uint8_t(d.scale());
    dec.sign = d.isNegative() ? DECIMAL_NEG : 0;
    dec.hi32 = std::uint32_t(m >> 64);
    dec.lo64 = std::uint64_t(m);
    return Variant::fromDecimal(dec);
}

Decimal decimalOf(const DECIMAL &dec)
{
    __int128 m = (__int128(dec.hi32) << 64) | __int128(dec.lo64);
    if (dec.sign & DECIMAL_NEG)
        m = -m;
    const std::optional<Decimal> d = Decimal::fromParts(m, dec.scale);
    if (!d)
        throw ScriptError(QStringLiteral("Переполнение числа"));
    return *d;
}

Value listFromArray(const SAFEARRAY *array)
{
    ComPtr<ValueList> list = makeObject<ValueList>();
    if (array) {
        LONG lower = 0, upper = -1;
        safeArrayGetLBound(array, &lower);
        safeArrayGetUBound(array, &upper);
        for (LONG i = lower; i <= upper; ++i) {
            Variant item;
            safeArrayGetElement(array, i, item.put());
            list->append(std::move(item), QString());
        }
    }
    return Value(ObjectRef::retain(list.get()));
}

[[noreturn]] void callFailed(HRESULT status, const QString &name, bool isCall, EXCEPINFO &exception)
{
    BString description = BString::adopt(exception.description);
    BString source = BString::adopt(exception.source);
    if (status == DISP_E_EXCEPTION) {
        const QString text = description.toQString();
        throw ScriptError(text.isEmpty() ? QStringLiteral("Ошибка при вызове метода объекта (%1)").arg(name) : text);
    }
    switch (status) {
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND:
        throw ScriptError(isCall ? QStringLiteral("Метод объекта не найден (%1)").arg(name)
                                 : QStringLiteral("Свойство объекта не найдено (%1)").arg(name));
    case DISP_E_BADPARAMCOUNT:
    case DISP_E_PARAMNOTOPTIONAL:
        throw ScriptError(QStringLiteral("Неверное число параметров метода объекта (%1)").arg(name));
    case DISP_E_TYPEMISMATCH:
    case DISP_E_PARAMNOTFOUND:
        throw ScriptError(QStringLiteral("Несоответствие типов параметров метода объекта (%1)").arg(name));
    default:
        throw ScriptError(QStringLiteral("Ошибка при вызове метода объекта (%1): %2").arg(name, statusText(status)));
    }
}

IDispatch *objectOf(const Value &object, const QString &name)
{
    if (!object.isObject())
        throw ScriptError(QStringLiteral("Значение не является объектом (%1)").arg(name));
    return object.object().get();
}

DISPID memberId(IDispatch *object, const QString &name, bool isCall)
{
    // A QString's characters end with a null, as a name passed here must.
    const OLECHAR *names[] = {reinterpret_cast<const OLECHAR *>(name.utf16())};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT status = object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
    if (failed(status)) {
        EXCEPINFO none{};
        callFailed(status, name, isCall, none);
    }
    return id;
}

// Whether a callee changed the variant it was given by reference. A text it
// replaced may sit at the address of the one it freed, so the text itself is
// compared too.
bool written(const VARIANT &before, const VARIANT &after, const Value &given)
{
    if (std::memcmp(&before, &after, sizeof(VARIANT)) != 0)
        return true;
    return after.vt == VT_BSTR && given.isString() && stringToQString(after.bstrVal) != given.string();
}

} // namespace

Variant toVariant(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Empty:
        return Variant();
    case Value::Kind::Number:
        if (v.isWhole()) {
            const std::int64_t whole = v.whole();
            DECIMAL dec{};
            dec.sign = whole < 0 ? DECIMAL_NEG : 0;
            dec.lo64 = whole < 0 ? 0 - std::uint64_t(whole) : std::uint64_t(whole);
            return Variant::fromDecimal(dec);
        }
        return decimalVariant(v.number());
    case Value::Kind::String:
        return Variant(v.string());
    case Value::Kind::Date:
        if (!v.date().isValid())
            return Variant();
        return Variant::fromDate(DATE(kDateOrigin.daysTo(v.date())));
    case Value::Kind::Object:
        return Variant::fromObject(v.object());
    }
    return Variant();
}

Value fromVariant(const VARIANT &raw)
{
    const VARIANT &v = raw.vt == (VT_BYREF | VT_VARIANT) ? *raw.pvarVal : raw;
    if (v.vt & VT_BYREF) {
        Variant value = Variant::valueOf(v);
        return fromVariant(value.raw());
    }
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_ERROR:
        return Value();
    case VT_I2: return Value(int(v.iVal));
    case VT_I4: return Value(int(v.lVal));
    case VT_BOOL: return Value::boolean(v.boolVal != VARIANT_FALSE);
    case VT_R8: {
        const std::optional<Decimal> d = Decimal::fromDouble(v.dblVal);
        if (!d)
            throw ScriptError(QStringLiteral("Переполнение числа"));
        return Value(*d);
    }
    case VT_DECIMAL: return Value(decimalOf(v.decVal));
    case VT_DATE: {
        // Years 1 to 9999; anything else (or not a number) is no date.
        const double days = std::floor(v.date);
        if (!(days >= -693593 && days <= 2958465))
            throw ScriptError(QStringLiteral("Неверное значение даты от объекта (%1)").arg(v.date));
        return Value::fromDate(kDateOrigin.addDays(qint64(days)));
    }
    case VT_BSTR: return Value(stringToQString(v.bstrVal));
    case VT_DISPATCH: return Value(ObjectRef::retain(v.pdispVal));
    case VT_UNKNOWN:
        return v.punkVal ? Value(ComPtr<IUnknown>::retain(v.punkVal).query<IDispatch>()) : Value();
    case VT_ARRAY | VT_VARIANT:
        return listFromArray(v.parray);
    default:
        throw ScriptError(QStringLiteral("Значение недопустимого типа от объекта (код %1)").arg(v.vt));
    }
}

namespace {

// The variants of one call's arguments, cleared when the call ends; up to
// eight arguments live on the stack.
class CallVariants {
public:
    explicit CallVariants(std::size_t n) : m_passed(qsizetype(n)), m_values(qsizetype(n)), m_before(qsizetype(n))
    {
        for (std::size_t i = 0; i < n; ++i) {
            variantInit(&m_passed[qsizetype(i)]);
            variantInit(&m_values[qsizetype(i)]);
        }
    }
    ~CallVariants()
    {
        // A reference owns nothing: clearing it leaves what it points at.
        for (VARIANT &v : m_passed)
            variantClear(&v);
        for (VARIANT &v : m_values)
            variantClear(&v);
    }
    CallVariants(const CallVariants &) = delete;
    CallVariants &operator=(const CallVariants &) = delete;

    // Invoke takes the arguments last first; `i` counts in call order.
    VARIANT &passed(std::size_t i) { return m_passed[m_passed.size() - 1 - qsizetype(i)]; }
    VARIANT &value(std::size_t i) { return m_values[qsizetype(i)]; }
    VARIANT &before(std::size_t i) { return m_before[qsizetype(i)]; }
    VARIANT *all() { return m_passed.data(); }

private:
    QVarLengthArray<VARIANT, 8> m_passed;
    QVarLengthArray<VARIANT, 8> m_values;   // what a variable's reference points at
    QVarLengthArray<VARIANT, 8> m_before;   // the same before the call, not owned
};

} // namespace

Value callMember(const Value &object, const QString &name, std::span<CallArgument> arguments, bool isCall)
{
    IDispatch *target = objectOf(object, name);
    const DISPID id = memberId(target, name, isCall);

    // A variable is passed as a reference to a variant holding its value,
    // read back afterwards.
    const std::size_t n = arguments.size();
    CallVariants variants(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CallArgument &a = arguments[i];
        if (a.omitted) {
            variants.passed(i) = Variant::missing().detach();
        } else if (a.variable) {
            variants.value(i) = toVariant(a.value).detach();
            VARIANT &reference = variants.passed(i);
            reference.vt = VT_BYREF | VT_VARIANT;
            reference.pvarVal = &variants.value(i);
        } else {
            variants.passed(i) = toVariant(a.value).detach();
        }
        // What each variable's variant held, to tell whether the callee
        // wrote into it (writing back an untouched value could change it:
        // the empty date crosses as an empty variant, a long number as a
        // rounded one).
        variants.before(i) = variants.value(i);
    }
    DISPPARAMS params{variants.all(), nullptr, UINT(n), 0};
    Variant result;
    EXCEPINFO exception{};
    UINT argError = 0;
    const WORD flags = isCall ? WORD(DISPATCH_METHOD | DISPATCH_PROPERTYGET) : WORD(DISPATCH_PROPERTYGET);
    const HRESULT status = target->Invoke(id, GUID_NULL, 0, flags, &params, result.put(), &exception, &argError);
    if (failed(status))
        callFailed(status, name, isCall, exception);
    for (std::size_t i = 0; i < n; ++i)
        if (arguments[i].variable && written(variants.before(i), variants.value(i), arguments[i].value))
            *arguments[i].variable = fromVariant(variants.value(i));
    return fromVariant(result.raw());
}

void putMember(const Value &object, const QString &name, const Value &value)
{
    IDispatch *target = objectOf(object, name);
    const DISPID id = memberId(target, name, false);
    Variant argument = toVariant(value);
    VARIANT raw = argument.raw();
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&raw, &named, 1, 1};
    EXCEPINFO exception{};
    UINT argError = 0;
    const WORD flags = value.isObject() ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    const HRESULT status = target->Invoke(id, GUID_NULL, 0, flags, &params, nullptr, &exception, &argError);
    if (failed(status))
        callFailed(status, name, false, exception);
}

} // namespace host::language
