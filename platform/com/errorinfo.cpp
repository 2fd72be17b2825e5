// The thread's error information and the error-information object.
#include "platform/com/errorinfo.h"

#include "platform/com/object.h"
#include "platform/com/strings.h"

namespace platform::com {

namespace {

class ErrorInfo final : public ComObject<IErrorInfo> {
public:
    ErrorInfo(REFIID iid, const QString &source, const QString &description)
        : m_iid(iid), m_source(source), m_description(description) {}

    HRESULT GetGUID(GUID *iid) override
    {
        if (!iid)
            return E_POINTER;
        *iid = m_iid;
        return S_OK;
    }
    HRESULT GetSource(BSTR *source) override { return give(m_source, source); }
    HRESULT GetDescription(BSTR *description) override { return give(m_description, description); }

private:
    static HRESULT give(const QString &text, BSTR *out)
    {
        if (!out)
            return E_POINTER;
        *out = allocString(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    GUID m_iid;
    QString m_source;
    QString m_description;
};

ComPtr<IErrorInfo> &threadErrorInfo()
{
    thread_local ComPtr<IErrorInfo> info;
    return info;
}

} // namespace

void setErrorInfo(IErrorInfo *info)
{
    threadErrorInfo() = ComPtr<IErrorInfo>::retain(info);
}

HRESULT getErrorInfo(IErrorInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = threadErrorInfo().detach();
    return *info ? S_OK : S_FALSE;
}

IErrorInfo *createErrorInfo(REFIID iid, const QString &source, const QString &description)
{
    return new ErrorInfo(iid, source, description);
}

HRESULT reportError(HRESULT status, REFIID iid, const QString &source, const QString &description)
{
    threadErrorInfo() = ComPtr<IErrorInfo>::adopt(createErrorInfo(iid, source, description));
    return status;
}

QString takeErrorDescription()
{
    ComPtr<IErrorInfo> info;
    if (getErrorInfo(info.put()) != S_OK)
        return QString();
    BSTR description = nullptr;
    if (failed(info->GetDescription(&description)))
        return QString();
    const QString text = stringToQString(description);
    freeString(description);
    return text;
}

QString statusText(HRESULT status)
{
    const char *text = nullptr;
    switch (status) {
    case S_OK: text = "Success"; break;
    case S_FALSE: text = "False"; break;
    case E_NOTIMPL: text = "Not implemented"; break;
    case E_NOINTERFACE: text = "No such interface supported"; break;
    case E_POINTER: text = "Invalid pointer"; break;
    case E_FAIL: text = "Unspecified error"; break;
    case E_UNEXPECTED: text = "Catastrophic failure"; break;
    case E_OUTOFMEMORY: text = "Out of memory"; break;
    case E_INVALIDARG: text = "Invalid argument"; break;
    case DISP_E_MEMBERNOTFOUND: text = "Member not found"; break;
    case DISP_E_PARAMNOTFOUND: text = "Parameter not found"; break;
    case DISP_E_TYPEMISMATCH: text = "Type mismatch"; break;
    case DISP_E_UNKNOWNNAME: text = "Unknown name"; break;
    case DISP_E_NONAMEDARGS: text = "No named arguments"; break;
    case DISP_E_BADVARTYPE: text = "Bad variable type"; break;
    case DISP_E_EXCEPTION: text = "Exception occurred"; break;
    case DISP_E_OVERFLOW: text = "Out of present range"; break;
    case DISP_E_BADINDEX: text = "Invalid index"; break;
    case DISP_E_ARRAYISLOCKED: text = "Memory is locked"; break;
    case DISP_E_BADPARAMCOUNT: text = "Invalid number of parameters"; break;
    case DISP_E_PARAMNOTOPTIONAL: text = "Parameter not optional"; break;
    case CLASS_E_NOAGGREGATION: text = "Class does not support aggregation"; break;
    case CLASS_E_CLASSNOTAVAILABLE: text = "Class factory cannot supply requested class"; break;
    case REGDB_E_CLASSNOTREG: text = "Class not registered"; break;
    case CO_E_CLASSSTRING: text = "Invalid class string"; break;
    case CO_E_DLLNOTFOUND: text = "Component library not found"; break;
    case CO_E_ERRORINDLL: text = "Error in the component library"; break;
    case SELFREG_E_CLASS: text = "Failed to register or unregister a class"; break;
    default: text = "Error"; break;
    }
    return QStringLiteral("%1 (0x%2)").arg(QLatin1String(text),
                                           QString::number(quint32(status), 16).toUpper().rightJustified(8, u'0'));
}

} // namespace platform::com
