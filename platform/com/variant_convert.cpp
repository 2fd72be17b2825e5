// Change of a variant's type in the user's locale; the rules are listed at
// the top of variants.h. Every conversion builds its result separately and
// replaces the destination only when it succeeded.
#include "platform/com/variants.h"

#include "platform/com/ptr.h"
#include "platform/com/strings.h"
#include "platform/com/values.h"
#include "platform/com/variant_access.h"
#include "platform/locale/user_locale.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace platform::com {

using decimal::Decimal;
namespace user_locale = platform::locale;

namespace {

// An object whose default member yields another object is followed this
// many times at most.
constexpr int kDefaultMemberDepth = 4;

// The common form between source and target types: numberOf fills it, and toInteger, toReal and
// toExact read it. Only the field chosen by kind has meaning. Decimals stay in exact, so they
// reach an integer or decimal target without passing through a double.
struct Number {
    enum Kind { Integer, Real, Exact } kind = Integer;
    std::int64_t integer = 0;
    double real = 0;
    Decimal exact;
};

QLocale userLocale()
{
    QLocale locale = QLocale::system();
    // Without this option 1234.5 could be written with a separator between the thousands.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A number written in the user's locale or with '.', blanks around allowed;
// group separators are ignored.
std::optional<Number> parseNumber(const QString &text)
{
    const QLocale locale = QLocale::system();
    QString t = text.trimmed();
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    // Groups go before the decimal point is rewritten, or a group separator could no longer be
    // told from it. Where '.' itself separates groups it is kept, because '.' is also accepted as
    // a decimal point: "1.234" reads as 1.234, not 1234.
    if (!group.isEmpty() && group != QLatin1String("."))
        t.remove(group);
    if (point != QLatin1String("."))
        t.replace(point, QLatin1String("."));
    if (t.isEmpty())
        return std::nullopt;
    Number n;
    // The decimal is tried first so that a text such as "0.1" keeps its exact value, which a
    // double cannot hold.
    if (std::optional<Decimal> d = Decimal::parse(t)) {
        n.kind = Number::Exact;
        n.exact = *d;
        return n;
    }
    // Beyond the decimal's 29 digits a double may still hold it. The words
    // for infinity and not-a-number that Qt reads are no numbers of a text.
    bool ok = false;
    n.real = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(n.real))
        return std::nullopt;
    n.kind = Number::Real;
    return n;
}

// Reads a value as a number: empty counts as 0 and any true boolean as -1. Types without a case,
// such as VT_NULL, VT_ERROR and objects, are a type mismatch; convert follows an object's default
// member before it comes here.
HRESULT numberOf(const VARIANT &v, Number *n)
{
    switch (v.vt) {
    case VT_EMPTY: n->kind = Number::Integer; n->integer = 0; return S_OK;
    case VT_I2: n->kind = Number::Integer; n->integer = v.iVal; return S_OK;
    case VT_I4: n->kind = Number::Integer; n->integer = v.lVal; return S_OK;
    case VT_BOOL: n->kind = Number::Integer; n->integer = v.boolVal ? -1 : 0; return S_OK;
    case VT_R8: n->kind = Number::Real; n->real = v.dblVal; return S_OK;
    case VT_DATE: n->kind = Number::Real; n->real = v.date; return S_OK;
    case VT_DECIMAL:
        if (std::optional<Decimal> d = fromDecimalLayout(v.decVal)) {
            n->kind = Number::Exact;
            n->exact = *d;
            return S_OK;
        }
        // The type is right but the payload is not: its scale is above what Decimal can hold.
        return DISP_E_BADVARTYPE;
    case VT_BSTR:
        if (std::optional<Number> parsed = parseNumber(stringToQString(v.bstrVal))) {
            *n = *parsed;
            return S_OK;
        }
        return DISP_E_TYPEMISMATCH;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Rounds to the nearest integer, halves to even, then checks the range of the target: 2.5 gives 2
// and 3.5 gives 4. Out is written only on success.
HRESULT toInteger(const Number &n, std::int64_t min, std::int64_t max, std::int64_t *out)
{
    std::int64_t value = 0;
    switch (n.kind) {
    case Number::Integer:
        value = n.integer;
        break;
    case Number::Real: {
        // Casting a double outside the 64-bit range is undefined, so the value is bounded first;
        // 9.0e18 lies just under 2^63. The target's narrower range is checked at the end.
        if (!std::isfinite(n.real) || std::fabs(n.real) > 9.0e18)
            return DISP_E_OVERFLOW;
        // The default rounding mode rounds halves to even.
        value = std::int64_t(std::nearbyint(n.real));
        break;
    }
    case Number::Exact: {
        const std::optional<std::int64_t> whole = n.exact.toInt64();
        // This only drops values far outside; the check after rounding decides. For VT_I2, 32767.5
        // passes here with 32767, rounds to the even 32768 and then overflows, while -32768.5
        // stays at -32768 and fits.
        if (!whole || *whole > max + 1 || *whole < min - 1)
            return DISP_E_OVERFLOW;
        value = *whole;
        const Decimal fraction = Decimal::subtract(n.exact, Decimal(value)).value_or(Decimal());
        const int half = Decimal::compare(fraction.abs(), *Decimal::fromParts(5, 1));
        // fromParts(5, 1) is 0.5. For -3.5 the whole part is -3 and the fraction exactly a half;
        // -3 % 2 is -1, so the test is for non-zero rather than 1, and the result is -4. Stepping
        // by the sign is right only while toInt64 cuts towards zero.
        const bool awayFromZero = half > 0 || (half == 0 && value % 2 != 0);
        if (awayFromZero)
            value += n.exact.isNegative() ? -1 : 1;
        break;
    }
    }
    if (value < min || value > max)
        return DISP_E_OVERFLOW;
    *out = value;
    return S_OK;
}

double toReal(const Number &n)
{
    switch (n.kind) {
    case Number::Integer: return double(n.integer);
    case Number::Real: return n.real;
    case Number::Exact: return n.exact.toDouble();
    }
    return 0;
}

HRESULT toExact(const Number &n, Decimal *out)
{
    switch (n.kind) {
    case Number::Integer:
        *out = Decimal(n.integer);
        return S_OK;
    case Number::Real:
        if (std::optional<Decimal> d = Decimal::fromDouble(n.real)) {
            *out = *d;
            return S_OK;
        }
        return DISP_E_OVERFLOW;
    case Number::Exact:
        *out = n.exact;
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0.3. Very
// large or small values take an exponent.
QString realText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    return userLocale().toString(value, 'G', 15);
}

HRESULT dateText(DATE value, QString *out)
{
    const std::optional<QDateTime> dt = fromOleDate(value);
    if (!dt)
        return DISP_E_OVERFLOW;
    // A DATE is a wall-clock time: its text names no time zone.
    *out = user_locale::shortDateText(dt->date());
    // Midnight is left out: 2.0 gives only the date 1 January 1900, while 2.5 adds the time
    // 12:00:00 in the locale's form. parseDate reads a date alone as midnight, so the two agree.
    if (dt->time() != QTime(0, 0))
        *out += QLatin1Char(' ') + user_locale::longTimeText(dt->time());
    return S_OK;
}

// Tries the formats in turn, and each must match the whole text, so a date followed by a time
// falls through to the second loop. Every format there starts with a date, so a time alone is not
// accepted.
std::optional<QDateTime> parseDate(const QString &text)
{
    const QLocale locale = QLocale::system();
    const QString t = text.trimmed();
    // The short date as dates are written, with the century, and the
    // locale's own form, whose year may have two digits.
    for (const QString &dateFormat : {user_locale::shortDateFormat(), locale.dateFormat(QLocale::ShortFormat)}) {
        const QDate date = locale.toDate(t, dateFormat);
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    for (const QString &timeFormat : {user_locale::longTimeFormat(), locale.timeFormat(QLocale::ShortFormat)}) {
        const QString format = user_locale::shortDateFormat() + QLatin1Char(' ') + timeFormat;
        const QDateTime dt = locale.toDateTime(t, format);
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

// Writes the text of a plain value, leaving out untouched on failure. VT_BSTR has no case here, so
// callers must handle it first. A boolean becomes "-1" or "0", which numberOf reads back as the
// same number.
HRESULT toText(const VARIANT &v, QString *out)
{
    switch (v.vt) {
    case VT_EMPTY: out->clear(); return S_OK;
    case VT_I2: *out = QString::number(v.iVal); return S_OK;
    case VT_I4: *out = QString::number(v.lVal); return S_OK;
    case VT_BOOL: *out = v.boolVal ? QStringLiteral("-1") : QStringLiteral("0"); return S_OK;
    case VT_R8: *out = realText(v.dblVal); return S_OK;
    case VT_DATE: return dateText(v.date, out);
    case VT_DECIMAL:
        if (std::optional<Decimal> d = fromDecimalLayout(v.decVal)) {
            *out = d->toString(QLocale::system().decimalPoint().front());
            return S_OK;
        }
        return DISP_E_BADVARTYPE;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Reads the default member without arguments. Whatever failure the object reports becomes a type
// mismatch, and no exception details are asked for. Out must be initialised, as the caller clears
// it even after a failure.
HRESULT defaultValue(IDispatch *object, VARIANT *out)
{
    if (!object)
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    const HRESULT status = object->Invoke(DISPID_VALUE, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, out,
                                          nullptr, nullptr);
    return failed(status) ? DISP_E_TYPEMISMATCH : S_OK;
}

HRESULT convert(const VARIANT &v, VARTYPE type, VARIANT *out, int depth);

HRESULT convertDefaultValue(const VARIANT &v, VARTYPE type, VARIANT *out, int depth)
{
    // convert and this function call each other, raising depth each time. Depths 0 to 3 ask an
    // object and depth 4 gives up, so an object that yields itself ends in a type mismatch after
    // four calls instead of endless recursion.
    if (depth >= kDefaultMemberDepth)
        return DISP_E_TYPEMISMATCH;
    VARIANT value;
    variantInit(&value);
    HRESULT status = defaultValue(v.pdispVal, &value);
    if (succeeded(status)) {
        VARIANT view;
        // The member may return a reference, which convert does not take. The view only borrows
        // from value, so value is cleared after convert has finished.
        status = valueView(&value, &view);
        if (succeeded(status))
            status = convert(view, type, out, depth + 1);
    }
    variantClear(&value);
    return status;
}

// Expects v to be a view, never a reference, and out to be freshly initialised. The cases of the
// switch write only the payload, and the tag is set at the end, so after a failure there out is
// still empty and clearing it frees nothing.
HRESULT convert(const VARIANT &v, VARTYPE type, VARIANT *out, int depth)
{
    if (type == VT_EMPTY)
        return S_OK;
    // The copy gives out its own text or reference. It is also the only way to reach a type the
    // switch does not list: VT_NULL converts to VT_NULL, but nothing else here makes one directly.
    if (v.vt == type)
        return variantCopy(out, &v);
    // Asking for VT_UNKNOWN wants the object itself, so that goes on to QueryInterface below.
    if (v.vt == VT_DISPATCH && type != VT_UNKNOWN)
        return convertDefaultValue(v, type, out, depth);

    Number n;
    HRESULT status = S_OK;
    switch (type) {
    case VT_BSTR: {
        QString text;
        if (failed(status = toText(v, &text)))
            return status;
        out->bstrVal = allocString(text);
        if (!out->bstrVal)
            return E_OUTOFMEMORY;
        break;
    }
    case VT_I2:
    case VT_I4: {
        std::int64_t value = 0;
        const bool shortInt = type == VT_I2;
        if (failed(status = numberOf(v, &n))
            || failed(status = toInteger(n, shortInt ? INT16_MIN : INT32_MIN, shortInt ? INT16_MAX : INT32_MAX, &value)))
            return status;
        // The casts lose nothing, as toInteger has already held the value to the chosen limits.
        if (shortInt)
            out->iVal = std::int16_t(value);
        else
            out->lVal = LONG(value);
        break;
    }
    case VT_R8:
        if (failed(status = numberOf(v, &n)))
            return status;
        out->dblVal = toReal(n);
        break;
    case VT_DECIMAL: {
        Decimal d;
        if (failed(status = numberOf(v, &n)) || failed(status = toExact(n, &d)))
            return status;
        // A Decimal can have a mantissa wider than the 96 bits of the variant's layout.
        const std::optional<DECIMAL> layout = toDecimalLayout(d);
        if (!layout)
            return DISP_E_OVERFLOW;
        out->decVal = *layout;
        break;
    }
    case VT_BOOL:
        // The two words are matched in any case and whatever the locale. Other texts must be
        // numbers: "0" is false, "2" is true, and "yes" is a type mismatch.
        if (v.vt == VT_BSTR) {
            const QString t = stringToQString(v.bstrVal).trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                out->boolVal = VARIANT_TRUE;
                break;
            }
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                out->boolVal = VARIANT_FALSE;
                break;
            }
        }
        if (failed(status = numberOf(v, &n)))
            return status;
        // Compared without rounding, so 0.5 is true.
        out->boolVal = toReal(n) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_DATE:
        // A text must match a date format; it is not tried as a number of days. A date outside the
        // range is a type mismatch here, but an overflow when it comes from a number.
        if (v.vt == VT_BSTR) {
            const std::optional<QDateTime> dt = parseDate(stringToQString(v.bstrVal));
            const std::optional<DATE> date = dt ? toOleDate(*dt) : std::nullopt;
            if (!date)
                return DISP_E_TYPEMISMATCH;
            out->date = *date;
            break;
        }
        if (failed(status = numberOf(v, &n)))
            return status;
        out->date = toReal(n);
        // Written as a negated range test so that not-a-number, which fails both comparisons, is
        // refused too.
        if (!(out->date >= kMinimumDate && out->date < kMaximumDate))
            return DISP_E_OVERFLOW;
        break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        if (v.vt != VT_EMPTY && v.vt != VT_UNKNOWN && v.vt != VT_DISPATCH)
            return DISP_E_TYPEMISMATCH;
        // An empty value becomes a null object. For VT_DISPATCH this reads the pointer through
        // punkVal, relying on the object pointers sharing storage in the variant.
        IUnknown *source = v.vt == VT_EMPTY ? nullptr : v.punkVal;
        void *result = nullptr;
        // QueryInterface returns a counted reference, which out takes over, so none is added. A
        // null object skips the call and stays null.
        if (source && failed(source->QueryInterface(type == VT_DISPATCH ? IDispatch::iid : IUnknown::iid, &result)))
            return DISP_E_TYPEMISMATCH;
        out->punkVal = static_cast<IUnknown *>(result);
        break;
    }
    default:
        return DISP_E_TYPEMISMATCH;
    }
    out->vt = type;
    return S_OK;
}

} // namespace

// Dest and source may be the same variant: the view borrows from source, and dest is cleared only
// once the result stands on its own.
HRESULT variantChangeType(VARIANT *dest, const VARIANT *source, VARTYPE type)
{
    if (!dest || !source)
        return E_INVALIDARG;
    if (!isKnownVariantType(source->vt) || (type & VT_BYREF) || !isKnownVariantType(type))
        return DISP_E_BADVARTYPE;
    VARIANT view;
    if (const HRESULT status = valueView(source, &view); failed(status))
        return status;
    VARIANT result;
    variantInit(&result);
    if (const HRESULT status = convert(view, type, &result, 0); failed(status)) {
        variantClear(&result);
        return status;
    }
    // If dest cannot be cleared, the result is freed here, since nobody else owns it. Otherwise
    // the plain assignment below hands its contents to dest, and result must not be cleared as
    // well.
    if (const HRESULT status = variantClear(dest); failed(status)) {
        variantClear(&result);
        return status;
    }
    *dest = result;
    return S_OK;
}

// Gives the text without allocating a BSTR for plain values. On failure the caller's text is left
// as it was.
HRESULT variantToText(const VARIANT *source, QString *text)
{
    if (!source || !text)
        return E_INVALIDARG;
    if (!isKnownVariantType(source->vt))
        return DISP_E_BADVARTYPE;
    VARIANT view;
    if (const HRESULT status = valueView(source, &view); failed(status))
        return status;
    // Taken here because toText refuses VT_BSTR.
    if (view.vt == VT_BSTR) {
        *text = stringToQString(view.bstrVal);
        return S_OK;
    }
    // An object gives the text of its default value, through the general
    // conversion; any other value is what that conversion would write.
    if (view.vt != VT_DISPATCH)
        return toText(view, text);
    VARIANT result;
    variantInit(&result);
    const HRESULT status = convert(view, VT_BSTR, &result, 0);
    if (succeeded(status))
        *text = stringToQString(result.bstrVal);
    // The text was copied out above, so the BSTR can go; after a failure this clears an empty
    // variant.
    variantClear(&result);
    return status;
}

} // namespace platform::com
