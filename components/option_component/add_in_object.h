// TAddInObject, the option component's extension object "Corvane": the
// enabled flag kept in the host's profile, the events that tell the host
// when it changes, the status line, the message window and file lists.
#pragma once

#include "components/option_component/enabled_option.h"
#include "components/protocol/extension_interfaces.h"
#include "components/protocol/host_links.h"
#include "platform/com/object.h"
#include "platform/com/property_interfaces.h"
#include "platform/com/variant.h"

namespace components::option_component {

namespace protocol = components::protocol;

// The class of the property page that edits the flag.
inline constexpr CLSID kPropertyPageClass = guid("ED3045F0-25AE-11D1-A4CB-004095E1DAEA");

class TAddInObject
    : public ComObject<protocol::IExtensionLifecycle, protocol::IScriptMembers, IEnabledOption,
                       ISpecifyPropertyPages, IDispatch, ISupportErrorInfo> {
public:
    // IExtensionLifecycle
    HRESULT Attach(IDispatch *host) override;
    HRESULT Detach() override;
    HRESULT Describe(SAFEARRAY **info) override;

    // IScriptMembers
    HRESULT ExtensionName(BSTR *name) override;
    HRESULT PropertyCount(LONG *count) override;
    HRESULT LookupProperty(BSTR name, LONG *index) override;
    HRESULT PropertyNameAt(LONG index, LONG alias, BSTR *name) override;
    HRESULT ReadProperty(LONG index, VARIANT *value) override;
    HRESULT WriteProperty(LONG index, VARIANT *value) override;
    HRESULT CanReadProperty(LONG index, BOOL *flag) override;
    HRESULT CanWriteProperty(LONG index, BOOL *flag) override;
    HRESULT MethodCount(LONG *count) override;
    HRESULT LookupMethod(BSTR name, LONG *index) override;
    HRESULT MethodNameAt(LONG index, LONG alias, BSTR *name) override;
    HRESULT ParameterCount(LONG method, LONG *count) override;
    HRESULT ParameterDefault(LONG method, LONG parameter, VARIANT *value) override;
    HRESULT ReturnsValue(LONG method, BOOL *flag) override;
    HRESULT InvokeProcedure(LONG method, SAFEARRAY **parameters) override;
    HRESULT InvokeFunction(LONG method, VARIANT *result, SAFEARRAY **parameters) override;

    // IEnabledOption
    HRESULT GetEnabled(LONG *value) override;
    HRESULT SetEnabled(LONG value) override;

    // ISpecifyPropertyPages
    HRESULT GetPages(CAUUID *pages) override;

    // IDispatch: the object has no late-bound members.
    HRESULT GetTypeInfoCount(UINT *) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, const OLECHAR *const *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // ISupportErrorInfo: failures leave no error information.
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

private:
    bool loadOption();
    void saveOption();
    void setFlagAndTell(LONG value);
    void outputToStatusLine(SAFEARRAY **parameters);
    void message(SAFEARRAY **parameters);
    void clearMessageWindow();
    Variant createListFiles(SAFEARRAY **parameters);
    Variant getListFiles(SAFEARRAY **parameters);
    Variant application() const;

    LONG m_enabled = 0;
    protocol::HostLinks m_host;
};

} // namespace components::option_component
