// Late-bound calls of a component's members.
#include "host/addins/script_component.h"

#include "platform/com/bstring.h"
#include "platform/com/errorinfo.h"
#include "platform/com/safearray.h"

#include <cstring>
#include <new>

namespace host::addins {

using namespace platform::com;

namespace {

// Properties get the identifiers from 1, methods from kFirstMethodId.
constexpr DISPID kFirstPropertyId = 1;
// Property 0 becomes 1, while method 2 becomes 0x10002. Invoke tells the two apart by comparing
// with this constant alone, so property indexes must stay below 0xFFFF.
constexpr DISPID kFirstMethodId = 0x10000;

// Thrown by the member calls below and caught in Invoke, which hands the text to the caller as the
// exception's description.
struct CallRejected {
    QString text;
};

// Automation's way to pass a skipped argument, such as the middle one in a call f(1, , 3): it
// keeps its position but carries this error code.
bool omitted(const VARIANT &v)
{
    return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND;
}

// Whether a component changed the element it was given.
bool sameValue(const VARIANT &a, const VARIANT &b)
{
    // Texts are compared by content, since two copies of one text have different pointers. Other
    // types are compared byte by byte; a difference found needlessly costs only an extra write
    // back.
    if (a.vt == VT_BSTR && b.vt == VT_BSTR)
        return stringToQString(a.bstrVal) == stringToQString(b.bstrVal);
    return std::memcmp(&a, &b, sizeof(VARIANT)) == 0;
}

// A by-reference argument receives what the component left in its element.
void writeBack(VARIANT &argument, const VARIANT &element)
{
    // Only a reference to a variant is written to. For an argument passed by value, or as a
    // reference of another type, the component's change is dropped without an error.
    if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal)
        variantCopy(argument.pvarVal, &element);
}

// Owns the array of variants passed to a component method, counted from 0, and destroys it on
// every way out of callMethod, a thrown CallRejected included.
class ParameterArray {
public:
    explicit ParameterArray(LONG count) : m_array(safeArrayCreateVector(VT_VARIANT, 0, ULONG(count)))
    {
        if (!m_array)
            throw std::bad_alloc();
    }
    ~ParameterArray() { safeArrayDestroy(m_array); }
    // The component gets the address of the pointer; at and the destructor use whatever array that
    // pointer holds after the call.
    SAFEARRAY **get() { return &m_array; }
    void put(LONG i, const Variant &v) { safeArrayPutElement(m_array, i, &v.raw()); }
    Variant at(LONG i) const
    {
        Variant v;
        safeArrayGetElement(m_array, i, v.put());
        return v;
    }

private:
    SAFEARRAY *m_array;
};

} // namespace

ScriptComponent::ScriptComponent(QString name, ComPtr<IUnknown> object, std::function<void(ScriptComponent *)> onRelease)
    : m_name(std::move(name)), m_object(std::move(object)), m_onRelease(std::move(onRelease))
{
    // Either pointer is null when the object lacks the interface. Without IScriptMembers the
    // object still exists, but no name is found and no member can be called.
    m_lifecycle = m_object.query<protocol::IExtensionLifecycle>();
    m_members = m_object.query<protocol::IScriptMembers>();
}

ScriptComponent::~ScriptComponent()
{
    // Detaching comes first, so when the callback runs component() is already null, while name()
    // can still be used.
    detach();
    if (m_onRelease)
        m_onRelease(this);
}

void ScriptComponent::detach()
{
    // Detach has to run while the references are still held. Resetting m_lifecycle afterwards
    // makes a second call, such as the destructor's after an explicit detach, do nothing.
    if (m_lifecycle)
        m_lifecycle->Detach();
    m_lifecycle.reset();
    m_members.reset();
    m_object.reset();
}

// Messages name a member by its Russian name, the one scripts of the host
// use, or by its English name when it has no other.
QString ScriptComponent::methodName(LONG index) const
{
    // The statuses are not checked: a name the component does not give stays empty, and with
    // neither name, or after detach, the result is empty too.
    BString russian, english;
    if (m_members) {
        m_members->MethodNameAt(index, 1, russian.put());
        m_members->MethodNameAt(index, 0, english.put());
    }
    return russian.length() ? russian.toQString() : english.toQString();
}

QString ScriptComponent::propertyName(LONG index) const
{
    BString russian, english;
    if (m_members) {
        m_members->PropertyNameAt(index, 1, russian.put());
        m_members->PropertyNameAt(index, 0, english.put());
    }
    return russian.length() ? russian.toQString() : english.toQString();
}

HRESULT ScriptComponent::GetIDsOfNames(REFIID, const OLECHAR *const *names, UINT count, LCID, DISPID *ids)
{
    if (!names || !ids || count == 0)
        return E_INVALIDARG;
    // Set before any lookup, so that each failure below leaves the identifiers defined.
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    // More than one name means a member followed by named arguments, which are not supported; the
    // member's own name is then not looked up either.
    if (!m_members || count > 1)
        return DISP_E_UNKNOWNNAME;
    try {
        const BString name(QString::fromUtf16(names[0]));
        LONG index = -1;
        // Properties come first, so a property hides a method of the same name. The index is
        // checked besides the status, because a component may answer S_OK and leave it at -1.
        if (m_members->LookupProperty(name.get(), &index) == S_OK && index >= 0) {
            ids[0] = kFirstPropertyId + index;
            return S_OK;
        }
        // The property lookup may have changed the index.
        index = -1;
        if (m_members->LookupMethod(name.get(), &index) == S_OK && index >= 0) {
            ids[0] = kFirstMethodId + index;
            return S_OK;
        }
        return DISP_E_UNKNOWNNAME;
    } catch (const std::bad_alloc &) {
        return E_OUTOFMEMORY;
    }
}

HRESULT ScriptComponent::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS *params, VARIANT *result,
                                EXCEPINFO *exception, UINT *)
{
    static const DISPPARAMS noParams{nullptr, nullptr, 0, 0};
    const DISPPARAMS &p = params ? *params : noParams;
    if (p.argCount && !p.args)
        return E_INVALIDARG;
    // This is also the answer for calls made after detach, when scripts may still hold this
    // object.
    if (!m_members)
        return DISP_E_MEMBERNOTFOUND;
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    try {
        Variant value;
        if (id >= kFirstMethodId) {
            // A call flagged as both method and property read is accepted; a plain property read
            // of a method is not.
            if (isPut || !(flags & DISPATCH_METHOD))
                return DISP_E_MEMBERNOTFOUND;
            value = callMethod(id - kFirstMethodId, p);
        } else if (id >= kFirstPropertyId) {
            if (isPut) {
                if (p.argCount != 1)
                    return DISP_E_BADPARAMCOUNT;
                writeProperty(id - kFirstPropertyId, p.args[0]);
            } else {
                // Any call that is not a put reads the property, whatever its other flags.
                if (p.argCount != 0)
                    return DISP_E_BADPARAMCOUNT;
                value = readProperty(id - kFirstPropertyId);
            }
        } else {
            // Identifiers of 0 and below end here, DISPID_UNKNOWN among them.
            return DISP_E_MEMBERNOTFOUND;
        }
        if (result) {
            // What *result held is freed first, so the caller must pass an initialized variant. It
            // then owns the new value, which is empty after a property write or a procedure.
            variantClear(result);
            *result = value.detach();
        }
        return S_OK;
    } catch (const CallRejected &rejected) {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->description = allocString(rejected.text);
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    } catch (const std::bad_alloc &) {
        return E_OUTOFMEMORY;
    } catch (...) {
        // No C++ exception may leave a COM method, whose callers expect only a status.
        return E_UNEXPECTED;
    }
}

Variant ScriptComponent::readProperty(LONG index)
{
    BOOL readable = 0;
    if (m_members->CanReadProperty(index, &readable) != S_OK || !readable)
        throw CallRejected{QStringLiteral("Свойство %1 внешней компоненты %2 недоступно для чтения")
                               .arg(propertyName(index), m_name)};
    Variant value;
    const HRESULT status = m_members->ReadProperty(index, value.put());
    if (status != S_OK)
        throw CallRejected{QStringLiteral("Ошибка при чтении свойства %1 внешней компоненты %2 (%3)")
                               .arg(propertyName(index), m_name, statusText(status))};
    return value;
}

void ScriptComponent::writeProperty(LONG index, const VARIANT &value)
{
    BOOL writable = 0;
    if (m_members->CanWriteProperty(index, &writable) != S_OK || !writable)
        throw CallRejected{QStringLiteral("Свойство %1 внешней компоненты %2 недоступно для записи")
                               .arg(propertyName(index), m_name)};
    // WriteProperty takes a pointer it may write through, so it gets a copy and the caller's
    // argument stays as it was.
    Variant copy = Variant::valueOf(value);
    const HRESULT status = m_members->WriteProperty(index, &copy.raw());
    if (status != S_OK)
        throw CallRejected{QStringLiteral("Ошибка при записи свойства %1 внешней компоненты %2 (%3)")
                               .arg(propertyName(index), m_name, statusText(status))};
}

// Builds a full parameter array from the given arguments and the component's defaults, makes the
// call, then carries changed elements back to the caller. Any refusal leaves as CallRejected,
// before anything is written back.
Variant ScriptComponent::callMethod(LONG index, const DISPPARAMS &p)
{
    const QString name = methodName(index);
    LONG count = 0;
    if (m_members->ParameterCount(index, &count) != S_OK || count < 0)
        throw CallRejected{QStringLiteral("Метод объекта не найден (%1)").arg(name)};
    const LONG given = LONG(p.argCount);
    if (given > count)
        throw CallRejected{QStringLiteral("Слишком много фактических параметров (%1)").arg(name)};
    // DISPPARAMS holds the arguments last first.
    auto argument = [&](LONG i) -> VARIANT & { return p.args[given - 1 - i]; };
    ParameterArray parameters(count);
    // Keeps what was put into the array, to be compared with its elements after the call.
    std::vector<Variant> passed(static_cast<std::size_t>(count));
    // With count 3 and one argument given, parameter 0 comes from the caller and 1 and 2 from
    // ParameterDefault. An empty default marks a required parameter, so the call is refused before
    // the component runs.
    for (LONG i = 0; i < count; ++i) {
        if (i < given && !omitted(argument(i))) {
            passed[std::size_t(i)] = Variant::valueOf(argument(i));
        } else {
            Variant fallback;
            if (m_members->ParameterDefault(index, i, fallback.put()) != S_OK || fallback.isEmpty())
                throw CallRejected{QStringLiteral("Недостаточно фактических параметров (%1)").arg(name)};
            passed[std::size_t(i)] = fallback;
        }
        parameters.put(i, passed[std::size_t(i)]);
    }
    BOOL returnsValue = 0;
    // A failed query counts as a procedure, and the result then stays empty.
    const bool isFunction = m_members->ReturnsValue(index, &returnsValue) == S_OK && returnsValue;
    Variant result;
    // Clears what an earlier call left, so that a description taken after a failure belongs to
    // this call.
    setErrorInfo(nullptr);
    const HRESULT status = isFunction ? m_members->InvokeFunction(index, result.put(), parameters.get())
                                      : m_members->InvokeProcedure(index, parameters.get());
    // Any status but S_OK is an error here, S_FALSE included.
    if (status != S_OK) {
        const QString description = takeErrorDescription();
        throw CallRejected{QStringLiteral("Ошибка при вызове метода %1 внешней компоненты %2 (%3)")
                               .arg(name, m_name, description.isEmpty() ? statusText(status) : description)};
    }
    // Only given arguments have somewhere to write to; parameters filled in past them are skipped.
    // Unchanged elements are not copied back.
    for (LONG i = 0; i < given; ++i) {
        const Variant element = parameters.at(i);
        if (!sameValue(element.raw(), passed[std::size_t(i)].raw()))
            writeBack(argument(i), element.raw());
    }
    return result;
}

} // namespace host::addins
