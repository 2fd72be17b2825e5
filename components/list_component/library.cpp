// The exports of the list component's library: the extension object, the
// document control and the type library "AddIn".
#include "components/list_component/add_in_doc.h"
#include "components/list_component/add_in_obj.h"
#include "platform/com/server.h"

using namespace platform::com;
using namespace components::list_component;

namespace {

// The control's options: toolbox picture resource 1, miscellaneous status
// OLEMISC_ACTSLIKELABEL | OLEMISC_SIMPLEFRAME, and its type library.
const ServerValue kControlValues[] = {
    {u"Control", u""},
    {u"ToolboxBitmap32", u"1"},
    {u"MiscStatus", u"73728"},
    {u"TypeLib", u"{54E4E418-EC39-11D2-8BF3-008048DA120F}"},
    {u"Version", u"1.0"},
};

// Describes two classes and one type library in constant tables and answers the four standard COM
// server exports from them. The same class table drives creation, registration and removal, so a
// row added here takes part in all three. Registering and unregistering handle the classes first
// and the type library second, and a failure in the first step is returned without trying the
// second.
const ServerClass kClasses[] = {
    {guid("{B0BE2E7E-86CD-434F-B650-5707FA937933}"), u"AddIn.list_component", u"", u"Apartment",
     &newObject<TAddInObj>},
    {kAddInDocClass, u"AddIn.AddInDoc", u"AddInDoc Control", u"Apartment", &newObject<TAddInDoc>, kControlValues},
};

// The order and number of the rows show in the registered library: the component's test expects
// seven items with the events interface second.
const ServerTypeLibraryItem kTypeLibraryItems[] = {
    {u"IAddInDoc", IAddInDoc::iid, u"interface", u"Dispatch interface for AddInDoc Control"},
    {u"IAddInDocEvents", kEventsInterfaceId, u"dispinterface", u"Events interface for AddInDoc Control"},
    {u"AddInDoc", kAddInDocClass, u"coclass", u"AddInDoc Control"},
    {u"TxActiveFormBorderStyle", kBorderStyleId, u"enum", u"afbNone=0;afbSingle=1;afbSunken=2;afbRaised=3"},
    {u"TxPrintScale", kPrintScaleId, u"enum", u"poNone=0;poProportional=1;poPrintToFit=2"},
    {u"TxMouseButton", kMouseButtonId, u"enum", u"mbLeft=0;mbRight=1;mbMiddle=2"},
    {u"TxBiDiMode", kBiDiModeId, u"enum",
     u"bdLeftToRight=0;bdRightToLeft=1;bdRightToLeftNoAlign=2;bdRightToLeftReadingOnly=3"},
};

const ServerTypeLibrary kTypeLibrary{kTypeLibraryId, u"1.0", u"AddIn Library", kTypeLibraryItems};

} // namespace

OSTREL_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void **object)
{
    return serveClassObject(kClasses, clsid, iid, object);
}

// S_FALSE means "still in use", so a host that asks before unloading keeps the library, and with
// it the library's static state, in memory.
OSTREL_COM_EXPORT HRESULT DllCanUnloadNow()
{
    return S_FALSE;
}

OSTREL_COM_EXPORT HRESULT DllRegisterServer()
{
    // An address within this library, given to both registration calls to identify the module.
    const void *self = reinterpret_cast<const void *>(&DllRegisterServer);
    const HRESULT status = registerServer(kClasses, self);
    return failed(status) ? status : registerServerTypeLibrary(kTypeLibrary, self);
}

OSTREL_COM_EXPORT HRESULT DllUnregisterServer()
{
    const HRESULT status = unregisterServer(kClasses);
    return failed(status) ? status : unregisterServerTypeLibrary(kTypeLibrary);
}
