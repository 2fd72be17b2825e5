// The exports of the option component's library: its extension object and
// its property page.
#include "components/option_component/add_in_object.h"
#include "components/option_component/add_in_prop_page.h"
#include "platform/com/server.h"

using namespace platform::com;
using namespace components::option_component;

namespace {

// Offers the extension object and its property page to COM from one table, which class requests,
// registration and unregistration share. The page's row carries the same class id that
// TAddInObject::GetPages hands out, so the two must stay equal.
const ServerClass kClasses[] = {
    {guid("{AE5D9B58-F9E3-4A38-9262-621D1CEAAC97}"), u"AddIn.option_component", u"Tavik AddIn 2.0", u"",
     &newObject<TAddInObject>},
    {kPropertyPageClass, u"", u"Страница свойств ВК", u"", &newObject<TAddInPropPage>},
};

} // namespace

OSTREL_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void **object)
{
    return serveClassObject(kClasses, clsid, iid, object);
}

OSTREL_COM_EXPORT HRESULT DllCanUnloadNow()
{
    // S_FALSE tells COM that the library is still in use, so it is not unloaded.
    return S_FALSE;
}

OSTREL_COM_EXPORT HRESULT DllRegisterServer()
{
    return registerServer(kClasses, reinterpret_cast<const void *>(&DllRegisterServer));
}

OSTREL_COM_EXPORT HRESULT DllUnregisterServer()
{
    return unregisterServer(kClasses);
}
