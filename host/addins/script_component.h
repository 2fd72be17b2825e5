// A component object as the host's language sees it: an IDispatch whose
// members are the component's properties and methods, found by either of
// their names through IScriptMembers. Arguments are checked against the
// component's parameter counts: a missing one takes the component's default
// when that is not empty, otherwise the call is an error, as is a call with
// too many. The component is detached when this object is released or when
// the host ends, whichever comes first.
#pragma once

#include "components/protocol/extension_interfaces.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"

#include <QString>
#include <functional>

namespace host::addins {

namespace protocol = components::protocol;

class ScriptComponent : public platform::com::ComObject<platform::com::IDispatch> {
public:
    // `object` is attached; `onRelease` runs when this object goes.
    ScriptComponent(QString name, platform::com::ComPtr<platform::com::IUnknown> object,
                    std::function<void(ScriptComponent *)> onRelease);
    ~ScriptComponent() override;

    const QString &name() const { return m_name; }
    // The component's own object, for its property pages.
    platform::com::IUnknown *component() const { return m_object.get(); }
    // Detaches the component (once) and drops every reference to it.
    void detach();

    platform::com::HRESULT GetTypeInfoCount(platform::com::UINT *count) override
    {
        return platform::com::noTypeInfoCount(count);
    }
    platform::com::HRESULT GetTypeInfo(platform::com::UINT, platform::com::LCID,
                                       platform::com::ITypeInfo **info) override
    {
        return platform::com::noTypeInfo(info);
    }
    platform::com::HRESULT GetIDsOfNames(platform::com::REFIID, const platform::com::OLECHAR *const *names,
                                         platform::com::UINT count, platform::com::LCID,
                                         platform::com::DISPID *ids) override;
    platform::com::HRESULT Invoke(platform::com::DISPID id, platform::com::REFIID, platform::com::LCID,
                                  platform::com::WORD flags, platform::com::DISPPARAMS *params,
                                  platform::com::VARIANT *result, platform::com::EXCEPINFO *exception,
                                  platform::com::UINT *argError) override;

private:
    platform::com::Variant readProperty(platform::com::LONG index);
    void writeProperty(platform::com::LONG index, const platform::com::VARIANT &value);
    platform::com::Variant callMethod(platform::com::LONG index, const platform::com::DISPPARAMS &params);
    QString methodName(platform::com::LONG index) const;
    QString propertyName(platform::com::LONG index) const;

    QString m_name;
    platform::com::ComPtr<platform::com::IUnknown> m_object;
    platform::com::ComPtr<protocol::IExtensionLifecycle> m_lifecycle;
    platform::com::ComPtr<protocol::IScriptMembers> m_members;
    std::function<void(ScriptComponent *)> m_onRelease;
};

} // namespace host::addins
