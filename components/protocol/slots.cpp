// Parameter arrays and argument conversions of the component slots.
#include "components/protocol/slots.h"

#include "platform/com/safearray.h"

namespace components::protocol {

using namespace platform::com;

// Checks, reads, writes and converts the parameters a component slot receives. parameterAt and
// setParameter pass index + 1 to hasParameters before they touch the array, and a failed check,
// array call or conversion throws OperationFailed, which guardedSlot turns into E_FAIL.
bool hasParameters(SAFEARRAY **parameters, LONG count)
{
    // A pointer to a null array passes for a count of zero; a null pointer fails even then.
    if (!parameters || !*parameters)
        return count <= 0 && parameters;
    LONG lower = 0, upper = -1;
    if (failed(safeArrayGetLBound(*parameters, &lower)) || failed(safeArrayGetUBound(*parameters, &upper)))
        return false;
    // For bounds 0 to 1, count 2 passes because 1 >= 1, and count 3 fails because 1 < 2.
    return lower <= 0 && (count <= 0 || upper >= count - 1);
}

Variant parameterAt(SAFEARRAY **parameters, LONG index)
{
    if (!hasParameters(parameters, index + 1))
        throw OperationFailed();
    Variant value;
    if (failed(safeArrayGetElement(*parameters, index, value.put())))
        throw OperationFailed();
    return value;
}

void setParameter(SAFEARRAY **parameters, LONG index, const Variant &value)
{
    if (!hasParameters(parameters, index + 1) || failed(safeArrayPutElement(*parameters, index, &value.raw())))
        throw OperationFailed();
}

QString textOf(const Variant &value)
{
    const std::optional<QString> text = value.toText();
    if (!text)
        throw OperationFailed();
    return *text;
}

LONG integerOf(const Variant &value)
{
    const std::optional<LONG> n = value.toInt();
    if (!n)
        throw OperationFailed();
    return *n;
}

double numberOf(const Variant &value)
{
    const std::optional<double> n = value.toDouble();
    if (!n)
        throw OperationFailed();
    return *n;
}

void clearOut(VARIANT *out)
{
    if (!out)
        throw OperationFailed();
    variantClear(out);
}

void clearOut(BSTR *out)
{
    if (!out)
        throw OperationFailed();
    // An out-parameter holds nothing of the caller's on entry.
    *out = nullptr;
}

} // namespace components::protocol
