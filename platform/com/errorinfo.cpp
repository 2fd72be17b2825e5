// The thread's error information and the error-information object.
#include "platform/com/errorinfo.h"

#include "platform/com/object.h"
#include "platform/com/strings.h"

namespace platform::com {

namespace {

// Keeps one error object per thread, in the COM manner, and turns status codes into readable text.
// A failing operation calls reportError, which wraps the interface identifier, source and
// description in an object, puts it in the calling thread's slot and hands the status back.
// Reading moves the object out of the slot, so it must happen on the same thread, and a second
// read finds nothing. statusText stands apart and uses none of this state.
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
    // Both string getters end here. The caller owns the string it receives and must free it, as
    // takeErrorDescription does with freeString.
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

// Returns a reference to the slot itself, so callers can assign to it or detach from it. The slot
// starts empty in a new thread, and an object still in it is released when the thread ends.
ComPtr<IErrorInfo> &threadErrorInfo()
{
    thread_local ComPtr<IErrorInfo> info;
    return info;
}

} // namespace

void setErrorInfo(IErrorInfo *info)
{
    // The new reference is taken before the assignment releases the old one, so passing the object
    // already in the slot does not destroy it.
    threadErrorInfo() = ComPtr<IErrorInfo>::retain(info);
}

HRESULT getErrorInfo(IErrorInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = threadErrorInfo().detach();
    // S_FALSE is a success code, so a caller testing only for failure would go on with a null
    // pointer; compare with S_OK instead.
    return *info ? S_OK : S_FALSE;
}

IErrorInfo *createErrorInfo(REFIID iid, const QString &source, const QString &description)
{
    return new ErrorInfo(iid, source, description);
}

HRESULT reportError(HRESULT status, REFIID iid, const QString &source, const QString &description)
{
    // The new object already carries one reference, hence adopt; retain would add a second that
    // nobody releases.
    threadErrorInfo() = ComPtr<IErrorInfo>::adopt(createErrorInfo(iid, source, description));
    return status;
}

QString takeErrorDescription()
{
    ComPtr<IErrorInfo> info;
    if (getErrorInfo(info.put()) != S_OK)
        return QString();
    BSTR description = nullptr;
    // The slot is already empty at this point, so a failure here loses the report.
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
    case S_OK: text = "Успешно"; break;
    case S_FALSE: text = "Ложь"; break;
    case E_NOTIMPL: text = "Не реализовано"; break;
    case E_NOINTERFACE: text = "Интерфейс не поддерживается"; break;
    case E_POINTER: text = "Недопустимый указатель"; break;
    case E_FAIL: text = "Неопознанная ошибка"; break;
    case E_UNEXPECTED: text = "Катастрофический сбой"; break;
    case E_OUTOFMEMORY: text = "Недостаточно памяти"; break;
    case E_INVALIDARG: text = "Недопустимый параметр"; break;
    case DISP_E_MEMBERNOTFOUND: text = "Элемент не найден"; break;
    case DISP_E_PARAMNOTFOUND: text = "Параметр не найден"; break;
    case DISP_E_TYPEMISMATCH: text = "Несоответствие типа"; break;
    case DISP_E_UNKNOWNNAME: text = "Неизвестное имя"; break;
    case DISP_E_NONAMEDARGS: text = "Именованные параметры не поддерживаются"; break;
    case DISP_E_BADVARTYPE: text = "Недопустимый тип переменной"; break;
    case DISP_E_EXCEPTION: text = "Возникло исключение"; break;
    case DISP_E_OVERFLOW: text = "Вне допустимого диапазона"; break;
    case DISP_E_BADINDEX: text = "Недопустимый индекс"; break;
    case DISP_E_ARRAYISLOCKED: text = "Память заблокирована"; break;
    case DISP_E_BADPARAMCOUNT: text = "Недопустимое число параметров"; break;
    case DISP_E_PARAMNOTOPTIONAL: text = "Параметр является обязательным"; break;
    case CLASS_E_NOAGGREGATION: text = "Класс не поддерживает агрегирование"; break;
    case CLASS_E_CLASSNOTAVAILABLE: text = "Фабрика классов не может предоставить запрошенный класс"; break;
    case REGDB_E_CLASSNOTREG: text = "Класс не зарегистрирован"; break;
    case CO_E_CLASSSTRING: text = "Недопустимая строка класса"; break;
    case CO_E_DLLNOTFOUND: text = "Библиотека компоненты не найдена"; break;
    case CO_E_ERRORINDLL: text = "Ошибка в библиотеке компоненты"; break;
    case SELFREG_E_CLASS: text = "Не удалось зарегистрировать класс или отменить его регистрацию"; break;
    default: text = "Ошибка"; break;
    }
    // The cast makes a negative status print as its 32-bit pattern, without a minus sign. S_FALSE,
    // which is 1, is padded to eight digits and gives "Ложь (0x00000001)".
    return QStringLiteral("%1 (0x%2)").arg(QString::fromUtf8(text),
                                           QString::number(quint32(status), 16).toUpper().rightJustified(8, u'0'));
}

} // namespace platform::com
