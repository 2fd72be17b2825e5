// Helpers for a component library's four exports. A library lists its
// classes once and forwards its exports to these:
//
//   static const ServerClass kClasses[] = {
//       {guid("{...}"), u"AddIn.Thing", u"A thing", u"Apartment", &newObject<Thing>},
//   };
//   OSTREL_COM_EXPORT HRESULT DllGetClassObject(REFCLSID c, REFIID i, void **o)
//   { return serveClassObject(kClasses, c, i, o); }
//   OSTREL_COM_EXPORT HRESULT DllCanUnloadNow() { return S_FALSE; }
//   OSTREL_COM_EXPORT HRESULT DllRegisterServer()
//   { return registerServer(kClasses, reinterpret_cast<const void *>(&DllRegisterServer)); }
//   OSTREL_COM_EXPORT HRESULT DllUnregisterServer() { return unregisterServer(kClasses); }
//
// DllCanUnloadNow answers S_FALSE: the runtime never unloads a library.
#pragma once

#include "platform/com/abi.h"
#include "platform/com/object.h"

#include <span>

#define OSTREL_COM_EXPORT extern "C" __attribute__((visibility("default")))

namespace platform::com {

// A further named value of a class in the registry.
struct ServerValue {
    const char16_t *name;
    const char16_t *value;
};

struct ServerClass {
    CLSID clsid;
    const char16_t *progId;         // u"" for a class created by identifier only
    const char16_t *description;
    const char16_t *threadingModel; // u"" for single-threaded
    IUnknown *(*create)();          // a new object with one reference
    std::span<const ServerValue> values = {};
};

// A new object of class T with one reference, as its IUnknown.
template <class T>
IUnknown *newObject()
{
    return (new T())->identity();
}

// The class factory for `clsid` (CLASS_E_CLASSNOTAVAILABLE when the library
// has no such class), answered as interface `iid`.
HRESULT serveClassObject(std::span<const ServerClass> classes, REFCLSID clsid, REFIID iid,
                         void **object);
// Writes every class into the class registry with the path of the library
// that contains `addressInLibrary`. On failure the thread's error
// information says why (errorinfo.h) and SELFREG_E_CLASS is returned.
HRESULT registerServer(std::span<const ServerClass> classes, const void *addressInLibrary);
// Removes every class from the registry; same failure reporting.
HRESULT unregisterServer(std::span<const ServerClass> classes);

// A library's type library, compiled into it and written into the registry
// by its registration.
struct ServerTypeLibraryItem {
    const char16_t *name;
    GUID id;
    const char16_t *kind;        // as TypeLibraryItem::kind (registry.h)
    const char16_t *description;
};

struct ServerTypeLibrary {
    GUID id;
    const char16_t *version;
    const char16_t *helpText;
    std::span<const ServerTypeLibraryItem> items;
};

HRESULT registerServerTypeLibrary(const ServerTypeLibrary &library, const void *addressInLibrary);
HRESULT unregisterServerTypeLibrary(const ServerTypeLibrary &library);

} // namespace platform::com
