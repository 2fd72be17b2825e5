// TAddInObj, the list component's extension object "Selvik": four methods
// that open windows of the host holding the document control "AddIn.AddInDoc"
// and fill them with the identifiers of the configuration's catalogs,
// documents or registers.
#pragma once

#include "components/protocol/extension_interfaces.h"
#include "components/protocol/host_links.h"
#include "platform/com/object.h"

#include <QString>

namespace components::list_component {

namespace protocol = components::protocol;
using namespace platform::com;

class TAddInObj : public ComObject<protocol::IExtensionLifecycle, protocol::IScriptMembers, ISupportErrorInfo> {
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

    // ISupportErrorInfo: failures leave no error information.
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

private:
    ComPtr<IDispatch> openDocumentWindow(const QString &caption);
    void fill(const ComPtr<IDispatch> &control, const QString &countExpression, const QString &itemPrefix);

    protocol::HostLinks m_host;
};

} // namespace components::list_component
