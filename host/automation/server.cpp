// The in-process server's exports: one class, the application object,
// registered under the ProgID "Marlo.Application".
#include "host/automation/application.h"

#include "platform/com/server.h"

using namespace platform::com;

namespace {

// Connects COM's standard DLL entry points to the shared server helpers. All but the unload query
// work from the kClasses table, whose factory function creates the application object.
IUnknown *newApplication()
{
    return (new host::automation::Application())->identity();
}

// "Apartment" asks COM to run the object in a single-threaded apartment.
const ServerClass kClasses[] = {
    {guid("{5A3C9E10-7B42-4D8E-9F61-2C0B8A4D7E13}"), u"Marlo.Application", u"Ostrel: сервер автоматизации",
     u"Apartment", &newApplication},
};

} // namespace

OSTREL_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void **object)
{
    return serveClassObject(kClasses, clsid, iid, object);
}

OSTREL_COM_EXPORT HRESULT DllCanUnloadNow()
{
    // Tells COM that the DLL is still needed, so it stays loaded.
    return S_FALSE;
}

OSTREL_COM_EXPORT HRESULT DllRegisterServer()
{
    // Passes an address inside this module along with the class table.
    return registerServer(kClasses, reinterpret_cast<const void *>(&DllRegisterServer));
}

OSTREL_COM_EXPORT HRESULT DllUnregisterServer()
{
    return unregisterServer(kClasses);
}
