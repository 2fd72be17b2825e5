// Text and integer forms of host values, and the test for emptiness. The
// conversions themselves are the component model's (variants.h); this file
// words their failures.
#include "common/host/host_value.h"

#include "common/error.h"
#include "common/text/text.h"

namespace common {

using namespace platform::com;

namespace {

// Names a value's type for the error texts in this file, for values that may have no text to
// quote. An array whose elements are not variants falls to "Неизвестный".
QString typeName(const VARIANT &v)
{
    // Dropping the by-reference flag names a reference by what it points at: VT_BYREF | VT_BSTR is
    // "Строка". A reference to a whole variant leaves VT_VARIANT, which is followed to the
    // variant's own type.
    switch (v.vt & ~VT_BYREF) {
    case VT_EMPTY: return QStringLiteral("Пустое");
    case VT_NULL: return QStringLiteral("Null");
    case VT_I2: case VT_I4: return QStringLiteral("Целое");
    case VT_R8: return QStringLiteral("Число");
    case VT_DECIMAL: return QStringLiteral("Число");
    case VT_DATE: return QStringLiteral("Дата");
    case VT_BSTR: return QStringLiteral("Строка");
    case VT_BOOL: return QStringLiteral("Булево");
    case VT_DISPATCH: case VT_UNKNOWN: return QStringLiteral("Объект");
    case VT_ERROR: return QStringLiteral("Ошибка");
    case VT_ARRAY | VT_VARIANT: return QStringLiteral("Массив");
    case VT_VARIANT: return v.pvarVal ? typeName(*v.pvarVal) : QStringLiteral("Пустое");
    default: return QStringLiteral("Неизвестный");
    }
}

} // namespace

QString ValueText(const HostValue &value)
{
    QString text;
    if (failed(variantToText(&value.raw(), &text)))
        throw Error(QStringLiteral("Не удалось преобразовать значение типа %1 в строку").arg(typeName(value.raw())));
    return text;
}

QString TrimmedText(const HostValue &value)
{
    return Trim(ValueText(value));
}

QStringView TrimmedTextView(const HostValue &value, QString &converted)
{
    const VARIANT &v = value.raw();
    // Only a text held directly is viewed in place, leaving `converted` untouched. A text by
    // reference has another type and goes through the conversion.
    if (v.vt == VT_BSTR)
        return TrimView(QStringView(v.bstrVal, qsizetype(stringLength(v.bstrVal))));
    // The text is kept in the caller's string because the returned view must outlive this
    // function. Using the same string for another converted value invalidates the earlier view.
    converted = ValueText(value);
    return TrimView(converted);
}

int ValueInt(const HostValue &value)
{
    HostValue number;
    // This status decides the wording at the end; the conversion to text below has its own result
    // and must not replace it.
    const HRESULT status = value.convertTo(VT_I4, &number);
    if (succeeded(status))
        return number.raw().lVal;
    // Name the value by its text when it has one: that is what the user saw.
    HostValue text;
    const QString shown = succeeded(value.convertTo(VT_BSTR, &text))
                              ? QStringLiteral("\"%1\"").arg(stringToQString(text.raw().bstrVal))
                              : QStringLiteral("значение типа %1").arg(typeName(value.raw()));
    if (status == DISP_E_OVERFLOW)
        throw Error(QStringLiteral("Не удалось преобразовать %1 в целое число: вне допустимого диапазона").arg(shown));
    throw Error(QStringLiteral("Не удалось преобразовать %1 в целое число").arg(shown));
}

bool IsEmptyValue(const HostValue &value)
{
    const VARIANT *v = &value.raw();
    // A reference to a variant is judged by the variant it points at, one level deep.
    if (v->vt == (VT_BYREF | VT_VARIANT))
        v = v->pvarVal;
    switch (v->vt) {
    case VT_EMPTY: return true;
    case VT_DISPATCH: return v->pdispVal == nullptr;
    case VT_UNKNOWN: return v->punkVal == nullptr;
    case VT_BYREF | VT_DISPATCH: return *v->ppdispVal == nullptr;
    case VT_BYREF | VT_UNKNOWN: return *v->ppunkVal == nullptr;
    default: return false;
    }
}

HostValue MadeNumber(const HostValue &value)
{
    HostValue number;
    if (failed(value.convertTo(VT_DECIMAL, &number)))
        throw Error(QStringLiteral("Не удалось преобразовать \"%1\" в число").arg(ValueText(value)));
    return number;
}

int NumberSign(const HostValue &value)
{
    const HostValue made = MadeNumber(value);
    const DECIMAL &number = made.raw().decVal;
    // Zero is tested before the sign flag, since a decimal can carry that flag with a zero
    // magnitude. The scale doesn't matter: -0.4 is 4 with scale 1 and the flag set, giving -1.
    if (number.hi32 == 0 && number.lo64 == 0)
        return 0;
    return number.sign & DECIMAL_NEG ? -1 : 1;
}

bool AnswersYes(const HostValue &value)
{
    // Boolean true becomes -1 and so is not a yes here, while an integer 1 is.
    return NumberSign(value) > 0;
}

} // namespace common
