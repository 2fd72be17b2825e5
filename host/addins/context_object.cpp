// The host's context object.
#include "host/addins/context_object.h"

#include "host/addins/control_window.h"
#include "platform/com/window_handles.h"

namespace host::addins {

using namespace platform::com;

namespace {

// No exception leaves a slot of the host either.
template <class Body>
HRESULT guarded(Body body) noexcept
{
    // `body` must return an HRESULT. The exception's own text is lost here, so a reason worth
    // keeping has to be stored before the return, as Read and Write do through m_profileFailure.
    try {
        return body();
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace

ContextObject::ContextObject(HostServicesPtr services) : DispatchObject(table()), m_services(std::move(services)) {}

const DispatchTable<ContextObject> &ContextObject::table()
{
    // Built on first use and shared by all contexts. It is static because the constructor passes
    // it to the base class before the members of this object exist.
    static const DispatchTable<ContextObject> t{
        {u"AppDispatch", &ContextObject::appDispatch},
    };
    return t;
}

Variant ContextObject::appDispatch(DispatchArgs &args)
{
    args.expectCount(0, 0);
    IDispatch *application = m_services->application();
    // No application object means the base is closed. This late-bound method reports that by an
    // exception with text, where the interface methods below return a status.
    if (!application)
        throw DispatchError{QStringLiteral("Информационная база уже закрыта")};
    return Variant::fromObject(application);
}

// Accepts the report and discards it, so a component that logs an error carries on as if it had
// been recorded.
HRESULT ContextObject::AddError(const OLECHAR *, EXCEPINFO *)
{
    return S_OK;
}

HRESULT ContextObject::SetEventBufferDepth(LONG depth)
{
    // The depth is kept by the services, not by this context, so components that share the
    // services also share the setting.
    m_services->setEventBufferDepth(depth);
    return S_OK;
}

HRESULT ContextObject::GetEventBufferDepth(LONG *depth)
{
    if (!depth)
        return E_POINTER;
    *depth = m_services->eventBufferDepth();
    return S_OK;
}

HRESULT ContextObject::PostEvent(BSTR source, BSTR event, BSTR data)
{
    return guarded([&] {
        if (!m_services->isOpen())
            return E_FAIL;
        m_services->postEvent({stringToQString(source), stringToQString(event), stringToQString(data)});
        return S_OK;
    });
}

// Looks the name up in the area set by SetProfileName, or in the "" area if none was set.
HRESULT ContextObject::Read(const OLECHAR *name, VARIANT *value, IErrorLog *)
{
    return guarded([&] {
        if (!name || !value || !m_services->isOpen())
            return E_FAIL;
        // The storage works on a copy that starts with the caller's value, so a refused read
        // leaves *value untouched.
        Variant v = Variant::copyOf(*value);
        if (!m_services->profiles().read(m_area, QString::fromUtf16(name), &v, &m_profileFailure))
            return E_FAIL;
        // The old contents are released before being overwritten, or a string or object in them
        // would leak. detach() then hands the new contents to the caller, so `v` does not free
        // them.
        variantClear(value);
        *value = v.detach();
        return S_OK;
    });
}

HRESULT ContextObject::Write(const OLECHAR *name, VARIANT *value)
{
    return guarded([&] {
        if (!name || !value || !m_services->isOpen())
            return E_FAIL;
        // A refusal leaves its reason in m_profileFailure, where attachFailure() picks it up if
        // Attach then fails.
        return m_services->profiles().write(m_area, QString::fromUtf16(name), Variant::copyOf(*value),
                                            &m_profileFailure)
                   ? S_OK
                   : E_FAIL;
    });
}

HRESULT ContextObject::SetProfileName(BSTR name)
{
    return guarded([&] {
        // Only remembers the area; the storage is not touched until the next Read or Write, and
        // later calls use the new area.
        m_area = stringToQString(name);
        return S_OK;
    });
}

HRESULT ContextObject::ShowStatusText(BSTR text)
{
    return guarded([&] {
        if (!m_services->isOpen())
            return E_FAIL;
        m_services->showStatus(stringToQString(text));
        return S_OK;
    });
}

HRESULT ContextObject::ResetStatusText()
{
    return guarded([&] {
        if (!m_services->isOpen())
            return E_FAIL;
        // Clearing is the same request as showing an empty text.
        m_services->showStatus(QString());
        return S_OK;
    });
}

HRESULT ContextObject::GetMainWindow(WindowHandle *window)
{
    return guarded([&] {
        if (!window)
            return E_POINTER;
        *window = handleOfWindow(m_services->mainWindow());
        return S_OK;
    });
}

HRESULT ContextObject::GetClientFrame(WindowHandle *window)
{
    // The host has no separate client frame to offer, so both calls give the same handle.
    return GetMainWindow(window);
}

// The three unnamed LONG arguments are ignored. Once the pointers are checked, both results are
// cleared, so a later failure leaves the caller with 0 and null.
HRESULT ContextObject::CreateControlWindow(BSTR progId, BSTR caption, LONG, LONG, const LONG *rect, LONG,
                                           WindowHandle *window, IDispatch **control)
{
    return guarded([&] {
        if (!rect || !window || !control)
            return E_POINTER;
        *window = 0;
        *control = nullptr;
        QString failure;
        ControlWindow *opened = ControlWindow::open(m_services->mainWindow(), stringToQString(progId),
                                                    stringToQString(caption), rect, &failure);
        // The component sees only E_FAIL; the text in `failure` is not passed on.
        if (!opened)
            return E_FAIL;
        ComPtr<IDispatch> object = opened->control();
        // A window whose control has no IDispatch is closed again, since the component would
        // receive no handle to close it with.
        if (!object) {
            opened->close();
            return E_NOINTERFACE;
        }
        *window = handleOfWindow(opened);
        *control = object.detach();
        return S_OK;
    });
}

} // namespace host::addins
