// Late-bound calls: name to identifier, arguments in the reverse order the
// call contract wants, by-reference texts copied back, and every failure
// turned into the one error the program's error box shows.
#include "common/host/host_call.h"

#include "common/error.h"
#include "platform/com/bstring.h"
#include "platform/com/errorinfo.h"

#include <QVarLengthArray>

namespace common {

using namespace platform::com;

namespace {

QString notSupported(const QString &name)
{
    return QStringLiteral("Method '%1' not supported by automation object").arg(name);
}

ComPtr<IDispatch> objectOf(const HostValue &object, const QString &name)
{
    ComPtr<IDispatch> dispatch = object.object();
    if (!dispatch)
        throw Error(QStringLiteral("Не удалось вызвать '%1': значение не является объектом автоматизации").arg(name));
    return dispatch;
}

DISPID memberId(IDispatch *object, const QString &name)
{
    // A QString's characters end with a null, as a name passed here must.
    const OLECHAR *names[] = {reinterpret_cast<const OLECHAR *>(name.utf16())};
    DISPID id = DISPID_UNKNOWN;
    if (failed(object->GetIDsOfNames(GUID_NULL, names, 1, 0, &id)))
        throw Error(notSupported(name));
    return id;
}

// The text of a failed Invoke: the description the object gave with the
// failure, else the status's own text.
QString failureText(IDispatch *object, const QString &name, HRESULT status, EXCEPINFO &exception)
{
    const BString description = BString::adopt(exception.description);
    freeString(exception.source);
    exception.description = exception.source = nullptr;
    if (status == DISP_E_EXCEPTION) {
        if (description.length())
            return description.toQString();
        return statusText(exception.scode ? exception.scode : status);
    }
    if (status == DISP_E_MEMBERNOTFOUND || status == DISP_E_UNKNOWNNAME)
        return notSupported(name);
    ComPtr<ISupportErrorInfo> support = ComPtr<IDispatch>::retain(object).query<ISupportErrorInfo>();
    if (support && support->InterfaceSupportsErrorInfo(IDispatch::iid) == S_OK) {
        const QString text = takeErrorDescription();
        if (!text.isEmpty())
            return text;
    }
    // The refusals of the arguments that an object gives without a text of
    // its own, worded as the host words them.
    switch (status) {
    case DISP_E_BADPARAMCOUNT:
    case DISP_E_PARAMNOTOPTIONAL:
        return QStringLiteral("Неверное число параметров метода объекта (%1)").arg(name);
    case DISP_E_TYPEMISMATCH:
    case DISP_E_PARAMNOTFOUND:
        return QStringLiteral("Несоответствие типов параметров метода объекта (%1)").arg(name);
    case DISP_E_OVERFLOW:
        return QStringLiteral("Значение параметра метода объекта вне допустимого диапазона (%1)").arg(name);
    default:
        return statusText(status);
    }
}

// Invokes `id` with the arguments; by-reference texts get what the callee
// left in them, whether or not the call succeeded.
HRESULT invoke(IDispatch *object, DISPID id, WORD flags, std::span<const HostArgument> arguments,
               bool namedPut, VARIANT *result, EXCEPINFO *exception)
{
    // Calls take few arguments: they live on the stack. The callee reads
    // them in place and owns none of them: a value is passed as the
    // argument holds it, a by-reference one points at its storage.
    const std::size_t count = arguments.size();
    QVarLengthArray<VARIANT, 4> passed(static_cast<qsizetype>(count));
    // The strings by-reference texts point at; the callee may replace them.
    struct Texts {
        QVarLengthArray<BSTR, 4> strings;
        ~Texts()
        {
            for (BSTR s : strings)
                freeString(s);
        }
    } texts{QVarLengthArray<BSTR, 4>(static_cast<qsizetype>(count), nullptr)};
    for (std::size_t i = 0; i < count; ++i) {
        const HostArgument &a = arguments[i];
        // The contract wants the last argument first.
        VARIANT &slot = passed[count - 1 - i];
        switch (a.kind()) {
        case HostArgument::Kind::Value:
            slot = a.value().raw();
            break;
        case HostArgument::Kind::TextByRef:
            texts.strings[i] = allocString(*a.text());
            variantInit(&slot);
            slot.vt = VT_BYREF | VT_BSTR;
            slot.pbstrVal = &texts.strings[i];
            break;
        case HostArgument::Kind::ValueByRef:
            variantInit(&slot);
            slot.vt = VT_BYREF | VT_VARIANT;
            slot.pvarVal = &a.reference()->raw();
            break;
        }
    }
    DISPID putName = DISPID_PROPERTYPUT;
    DISPPARAMS params{passed.data(), namedPut ? &putName : nullptr, UINT(count), namedPut ? 1u : 0u};
    setErrorInfo(nullptr);
    const HRESULT status = object->Invoke(id, GUID_NULL, 0, flags, &params, result, exception, nullptr);
    for (std::size_t i = 0; i < count; ++i)
        if (arguments[i].kind() == HostArgument::Kind::TextByRef)
            *arguments[i].text() = stringToQString(texts.strings[i]);
    return status;
}

} // namespace

HostValue CallMemberWith(const HostValue &object, const QString &name, std::span<const HostArgument> arguments)
{
    const ComPtr<IDispatch> dispatch = objectOf(object, name);
    const DISPID id = memberId(dispatch.get(), name);
    HostValue result;
    EXCEPINFO exception{};
    const HRESULT status = invoke(dispatch.get(), id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, false,
                                  result.put(), &exception);
    if (failed(status))
        throw Error(failureText(dispatch.get(), name, status, exception));
    return result;
}

void PutMember(const HostValue &object, const QString &name, const HostArgument &value)
{
    const ComPtr<IDispatch> dispatch = objectOf(object, name);
    const DISPID id = memberId(dispatch.get(), name);
    const HostValue &assigned = value.kind() == HostArgument::Kind::ValueByRef ? *value.reference() : value.value();
    const bool isObject = value.kind() != HostArgument::Kind::TextByRef && assigned.object();
    EXCEPINFO exception{};
    HRESULT status = invoke(dispatch.get(), id, isObject ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT,
                            std::span(&value, 1), true, nullptr, &exception);
    // An object that knows only plain assignment still takes the object.
    if (isObject && status == DISP_E_MEMBERNOTFOUND)
        status = invoke(dispatch.get(), id, DISPATCH_PROPERTYPUT, std::span(&value, 1), true, nullptr, &exception);
    if (failed(status))
        throw Error(failureText(dispatch.get(), name, status, exception));
}

} // namespace common
