// The host's context object: the argument of a component's Attach, one per
// component object. It answers the late-bound method `AppDispatch` (the
// application object) and the host-side interfaces IErrorLog, IAsyncEvent,
// IPropertyProfile, IStatusLine and IExtWndsSupport.
#pragma once

#include "components/protocol/extension_interfaces.h"
#include "host/addins/host_services.h"
#include "platform/com/dispatch_object.h"

namespace host::addins {

namespace protocol = components::protocol;

class ContextObject
    : public platform::com::DispatchObject<ContextObject, protocol::IErrorLog, protocol::IAsyncEvent,
                                           protocol::IPropertyProfile, protocol::IStatusLine,
                                           protocol::IExtWndsSupport> {
public:
    explicit ContextObject(HostServicesPtr services);

    // The profile area the component chose, "" until it chooses one.
    const QString &profileArea() const { return m_area; }
    // Why the profile storage last refused a component, "" when it never did.
    const QString &profileFailure() const { return m_profileFailure; }

    // IErrorLog
    platform::com::HRESULT AddError(const platform::com::OLECHAR *propertyName,
                                    platform::com::EXCEPINFO *error) override;
    // IAsyncEvent
    platform::com::HRESULT SetEventBufferDepth(platform::com::LONG depth) override;
    platform::com::HRESULT GetEventBufferDepth(platform::com::LONG *depth) override;
    platform::com::HRESULT PostEvent(platform::com::BSTR source, platform::com::BSTR event,
                                     platform::com::BSTR data) override;
    // IPropertyProfile
    platform::com::HRESULT Read(const platform::com::OLECHAR *name, platform::com::VARIANT *value,
                                platform::com::IErrorLog *errorLog) override;
    platform::com::HRESULT Write(const platform::com::OLECHAR *name, platform::com::VARIANT *value) override;
    platform::com::HRESULT SetProfileName(platform::com::BSTR name) override;
    // IStatusLine
    platform::com::HRESULT ShowStatusText(platform::com::BSTR text) override;
    platform::com::HRESULT ResetStatusText() override;
    // IExtWndsSupport
    platform::com::HRESULT GetMainWindow(platform::com::WindowHandle *window) override;
    platform::com::HRESULT GetClientFrame(platform::com::WindowHandle *window) override;
    platform::com::HRESULT CreateControlWindow(platform::com::BSTR progId, platform::com::BSTR caption,
                                               platform::com::LONG reserved1, platform::com::LONG reserved2,
                                               const platform::com::LONG *rect, platform::com::LONG reserved3,
                                               platform::com::WindowHandle *window,
                                               platform::com::IDispatch **control) override;

private:
    static const platform::com::DispatchTable<ContextObject> &table();
    platform::com::Variant appDispatch(platform::com::DispatchArgs &args);

    HostServicesPtr m_services;
    QString m_area;
    QString m_profileFailure;
};

} // namespace host::addins
