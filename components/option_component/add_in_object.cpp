// The option component's extension object.
#include "components/option_component/add_in_object.h"

#include "common/host/host_call.h"
#include "common/text/text.h"
#include "components/option_component/file_listing.h"
#include "components/option_component/member_names.h"
#include "components/protocol/name_pair.h"
#include "components/protocol/registration.h"
#include "components/protocol/slots.h"
#include "platform/com/bstring.h"
#include "platform/com/taskmem.h"

#include <QThread>
#include <cmath>
#include <limits>

namespace components::option_component {

using protocol::guardedSlot;
using protocol::OperationFailed;

namespace {

// Answers the host's calls on the extension object and keeps one flag, m_enabled. Attach collects
// the host links in m_host and loads the flag from the profile; Detach stores it and lets the
// links go. Between the two, the host turns names into indexes through the tables, and
// InvokeProcedure and InvokeFunction check an index and its parameter array before handing over to
// a private method. Those methods report trouble by throwing, and the guardedSlot around the
// calling slot turns that into E_FAIL.
bool isMethod(LONG index)
{
    return index >= 0 && index < kMethodCount;
}

// A status of the host that ends the operation.
void require(HRESULT status)
{
    if (failed(status))
        throw OperationFailed();
}

// The characters the trimming rule removes: codes 0 to 32.
const QString &blanksAndControls()
{
    static const QString set = [] {
        QString s;
        for (char16_t c = 0; c <= 32; ++c)
            s.append(QChar(c));
        return s;
    }();
    return set;
}

// The text as a string literal of the host's language: in double quotes, a
// quote inside doubled.
QString stringLiteral(QString text)
{
    // The parameter is a copy, so replace can change it in place. The text a"b comes out as
    // "a""b".
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The milliseconds of a wait of `seconds`, rounded; a value that does not fit
// a 32-bit count (huge, not a number) is a failed conversion.
LONG waitMilliseconds(double seconds)
{
    // 1.5 seconds gives 1500. The range test stands before the cast because converting a double
    // that LONG cannot hold is undefined in C++.
    const double ms = std::nearbyint(seconds * 1000.0);
    if (!std::isfinite(ms) || ms < 0 || ms > double(std::numeric_limits<LONG>::max()))
        throw OperationFailed();
    return LONG(ms);
}

} // namespace

// ---- IExtensionLifecycle ----------------------------------------------

HRESULT TAddInObject::Attach(IDispatch *host)
{
    return guardedSlot([&] {
        if (!host)
            return E_FAIL;
        m_host.attach(host);
        // A host without a profile is accepted, and the flag then keeps the value it has. With a
        // profile, the area must be chosen first, since loadOption reads from it.
        if (m_host.profile) {
            require(m_host.profile->SetProfileName(BString(QStringView(kProfileArea)).get()));
            if (!loadOption())
                return E_FAIL;
        }
        m_host.acquireStatusLine();
        return S_OK;
    });
}

// The flag is saved before the release, because saveOption writes through the profile link held in
// m_host.
HRESULT TAddInObject::Detach()
{
    return guardedSlot([&] {
        saveOption();
        m_host.release();
        return S_OK;
    });
}

HRESULT TAddInObject::Describe(SAFEARRAY **info)
{
    return protocol::describeProtocol(info);
}

// The caller must have checked that there is a profile. Any status but S_OK counts as failure,
// S_FALSE included, and m_enabled changes only after a successful read and conversion.
bool TAddInObject::loadOption()
{
    Variant value(LONG(0));
    const BString name{QStringView(kEnabledSetting)};
    if (m_host.profile->Read(name.get(), &value.raw(), nullptr) != S_OK)
        return false;
    m_enabled = protocol::integerOf(value);
    return true;
}

// Does nothing without a profile. The status of the write is not examined, so it has no effect on
// what Detach returns.
void TAddInObject::saveOption()
{
    if (!m_host.profile)
        return;
    Variant value(m_enabled);
    m_host.profile->Write(BString(QStringView(kEnabledSetting)).get(), &value.raw());
}

// ---- IScriptMembers ---------------------------------------------------

HRESULT TAddInObject::ExtensionName(BSTR *name)
{
    return guardedSlot([&] {
        // The output is cleared first; detach then gives up the string, which the caller has to
        // free.
        protocol::clearOut(name);
        *name = BString(QStringView(kExtensionName)).detach();
        return S_OK;
    });
}

HRESULT TAddInObject::PropertyCount(LONG *count)
{
    if (!count)
        return E_FAIL;
    *count = LONG(std::size(kPropertyNames));
    return S_OK;
}

HRESULT TAddInObject::LookupProperty(BSTR name, LONG *index)
{
    return protocol::lookupMember(kPropertyNames, name, index);
}

HRESULT TAddInObject::PropertyNameAt(LONG index, LONG alias, BSTR *name)
{
    return protocol::memberNameAt(kPropertyNames, index, alias, name);
}

HRESULT TAddInObject::ReadProperty(LONG index, VARIANT *value)
{
    return guardedSlot([&] {
        protocol::clearOut(value);
        // The value is already cleared here, so an unknown index leaves an empty variant along
        // with S_FALSE.
        if (index != 0)
            return S_FALSE;
        *value = Variant(m_enabled).detach();
        return S_OK;
    });
}

// The index is judged before the pointer, so an unknown index gives S_FALSE even with a null
// value. The value is converted to an integer, the text "5" to 5, and stored without the event
// that Enable and Disable post.
HRESULT TAddInObject::WriteProperty(LONG index, VARIANT *value)
{
    return guardedSlot([&] {
        if (index != 0)
            return S_FALSE;
        if (!value)
            return E_FAIL;
        m_enabled = protocol::integerOf(Variant::valueOf(*value));
        return S_OK;
    });
}

// An unknown index leaves the flag untouched, unlike ReturnsValue, which writes 0 first. Yes is 1
// here but -1 there, and a host sees both values.
HRESULT TAddInObject::CanReadProperty(LONG index, BOOL *flag)
{
    if (index != 0)
        return S_FALSE;
    if (!flag)
        return E_FAIL;
    *flag = 1;
    return S_OK;
}

HRESULT TAddInObject::CanWriteProperty(LONG index, BOOL *flag)
{
    return CanReadProperty(index, flag);
}

HRESULT TAddInObject::MethodCount(LONG *count)
{
    if (!count)
        return E_FAIL;
    *count = kMethodCount;
    return S_OK;
}

HRESULT TAddInObject::LookupMethod(BSTR name, LONG *index)
{
    return protocol::lookupMember(kMethodNames, name, index);
}

HRESULT TAddInObject::MethodNameAt(LONG index, LONG alias, BSTR *name)
{
    return protocol::memberNameAt(kMethodNames, index, alias, name);
}

// Zero is stored before the index is judged, so an unknown method yields 0 with S_FALSE. The check
// must also come before the table is read with that index.
HRESULT TAddInObject::ParameterCount(LONG method, LONG *count)
{
    if (!count)
        return E_FAIL;
    *count = 0;
    if (!isMethod(method))
        return S_FALSE;
    *count = kParameterCounts[method];
    return S_OK;
}

// No parameter has a default: both indexes are ignored, and the answer is an empty variant with
// S_OK.
HRESULT TAddInObject::ParameterDefault(LONG, LONG, VARIANT *value)
{
    return guardedSlot([&] {
        protocol::clearOut(value);
        return S_OK;
    });
}

HRESULT TAddInObject::ReturnsValue(LONG method, BOOL *flag)
{
    if (!flag)
        return E_FAIL;
    *flag = 0;
    if (method != CreateListFiles && method != GetListFiles)
        return S_FALSE;
    *flag = -1;
    return S_OK;
}

HRESULT TAddInObject::InvokeProcedure(LONG method, SAFEARRAY **parameters)
{
    return guardedSlot([&] {
        // The enum puts the functions last, from CreateListFiles on, so one comparison turns them
        // away. This has to precede the lookup in kParameterCounts, which needs a valid index.
        if (!isMethod(method) || method >= CreateListFiles)
            return S_FALSE;
        if (!protocol::hasParameters(parameters, kParameterCounts[method]))
            return E_FAIL;
        switch (method) {
        case Enable: setFlagAndTell(1); break;
        case Disable: setFlagAndTell(0); break;
        case OutputToStatusLine: outputToStatusLine(parameters); break;
        case Message: message(parameters); break;
        case ClearMessageWindow: clearMessageWindow(); break;
        default: break;
        }
        return S_OK;
    });
}

HRESULT TAddInObject::InvokeFunction(LONG method, VARIANT *result, SAFEARRAY **parameters)
{
    return guardedSlot([&] {
        if (method != CreateListFiles && method != GetListFiles)
            return S_FALSE;
        // Clearing the result this early means that a wrong parameter array or a method that
        // throws leaves it empty.
        protocol::clearOut(result);
        if (!protocol::hasParameters(parameters, kParameterCounts[method]))
            return E_FAIL;
        Variant value = method == CreateListFiles ? createListFiles(parameters) : getListFiles(parameters);
        *result = value.detach();
        return S_OK;
    });
}

// ---- The methods --------------------------------------------------------

// A late-bound call that fails throws common::Error, which ends the slot
// with E_FAIL like every other exception.
Variant TAddInObject::application() const
{
    return common::CallMember(Variant::fromObject(m_host.context), QStringLiteral("AppDispatch"));
}

// The flag is set before the event is posted, so when the host refuses the event the call fails
// but the new value stays.
void TAddInObject::setFlagAndTell(LONG value)
{
    m_enabled = value;
    if (m_host.events)
        require(m_host.events->PostEvent(BString(QStringLiteral("ВК01")).get(), BString(QStringLiteral("Включен")).get(),
                                         BString(QString::number(value)).get()));
}

void TAddInObject::outputToStatusLine(SAFEARRAY **parameters)
{
    if (m_host.statusLine)
        require(m_host.statusLine->ShowStatusText(BString(protocol::textOf(protocol::parameterAt(parameters, 0))).get()));
    // The wait is read after the text is shown, so an unusable number fails the call with the text
    // already on the status line.
    const double seconds = protocol::numberOf(protocol::parameterAt(parameters, 1));
    // NaN needs its own test: it compares false with 0 and would otherwise pass as no wait at all.
    if (std::isnan(seconds))
        throw OperationFailed();
    // Zero and negative values, minus infinity included, skip the wait. 0.25 blocks the calling
    // thread for 250 milliseconds.
    if (seconds > 0)
        QThread::msleep(ulong(waitMilliseconds(seconds)));
}

void TAddInObject::message(SAFEARRAY **parameters)
{
    // Blanks and control characters are cut from the end only. The text becomes part of a program
    // the host runs, hence the quoting; arg is applied once, so a %1 inside the text stays as it
    // is.
    const QString text = common::TrimCharsRight(blanksAndControls(), protocol::textOf(protocol::parameterAt(parameters, 0)));
    common::CallMember(application(), QStringLiteral("ExecuteBatch"), QStringLiteral("Сообщить(%1);").arg(stringLiteral(text)));
}

void TAddInObject::clearMessageWindow()
{
    common::CallMember(application(), QStringLiteral("ExecuteBatch"), QStringLiteral("ОчиститьОкноСообщений();"));
}

namespace {

// FindFiles returns nothing for an empty mask, so a blank parameter is replaced here and lists the
// files of the current directory.
QString maskOf(const Variant &parameter)
{
    const QString mask = common::Trim(protocol::textOf(parameter));
    return mask.isEmpty() ? QStringLiteral("*.*") : mask;
}

void addPath(const Variant &list, const QString &path)
{
    common::CallMember(list, QStringLiteral("ДобавитьЗначение"), path, path);
}

} // namespace

// The host creates the list by evaluating an expression in its own language. FindFiles finishes
// before the first path is added, and a failing call throws, so a partly filled list is not
// returned.
Variant TAddInObject::createListFiles(SAFEARRAY **parameters)
{
    Variant list = common::CallMember(application(), QStringLiteral("EvalExpr"),
                                      QStringLiteral("СоздатьОбъект(\"СписокЗначений\")"));
    for (const QString &path : FindFiles(maskOf(protocol::parameterAt(parameters, 0))))
        addPath(list, path);
    return list;
}

Variant TAddInObject::getListFiles(SAFEARRAY **parameters)
{
    LONG added = 0;
    const Variant list = protocol::parameterAt(parameters, 0);
    // Anything but an object is left alone and reported as 0 files.
    if (list.type() != VT_DISPATCH)
        return Variant(added);
    // The old entries go first, so a mask that matches nothing leaves an empty list and returns 0.
    common::CallMember(list, QStringLiteral("УдалитьВсе"));
    for (const QString &path : FindFiles(maskOf(protocol::parameterAt(parameters, 1)))) {
        addPath(list, path);
        ++added;
    }
    protocol::setParameter(parameters, 0, list);
    return Variant(added);
}

// ---- IEnabledOption, ISpecifyPropertyPages ------------------------------

HRESULT TAddInObject::GetEnabled(LONG *value)
{
    if (!value)
        return E_FAIL;
    *value = m_enabled;
    return S_OK;
}

HRESULT TAddInObject::SetEnabled(LONG value)
{
    m_enabled = value;
    return S_OK;
}

HRESULT TAddInObject::GetPages(CAUUID *pages)
{
    if (!pages)
        return E_FAIL;
    // The count is 0 until the element is filled in, so a failed allocation does not announce a
    // page. The array comes from the task allocator because the caller frees it.
    pages->count = 0;
    pages->elements = static_cast<GUID *>(taskMemAlloc(sizeof(GUID)));
    if (!pages->elements)
        return E_FAIL;
    pages->elements[0] = kPropertyPageClass;
    pages->count = 1;
    return S_OK;
}

} // namespace components::option_component
