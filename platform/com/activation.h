// Creating objects of registered classes: registry -> library -> exported
// DllGetClassObject -> class factory -> CreateInstance.
#pragma once

#include "platform/com/abi.h"
#include "platform/com/ptr.h"

#include <QString>
#include <QStringView>

namespace platform::com {

// The class factory of a registered class (its interface `iid` in *object).
// On failure `failure` says why, naming the ProgID or class, the library
// and the missing export as they apply.
HRESULT getClassObject(REFCLSID clsid, REFIID iid, void **object, QString *failure);
HRESULT createInstance(REFCLSID clsid, REFIID iid, void **object, QString *failure);
HRESULT createInstanceByProgId(QStringView progId, REFIID iid, void **object, QString *failure);

// The object registered under `progId` as interface I; empty on failure.
template <class I>
ComPtr<I> createObject(QStringView progId, QString *failure)
{
    ComPtr<I> object;
    createInstanceByProgId(progId, I::iid, object.putVoid(), failure);
    return object;
}

} // namespace platform::com
