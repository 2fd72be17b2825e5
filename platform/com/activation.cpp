// Creating objects: registry -> library -> DllGetClassObject -> factory.
// Every failure names what was missing, so that the error box says which
// ProgID, class, library or export to look at.
#include "platform/com/activation.h"

#include "platform/com/errorinfo.h"
#include "platform/com/guidtext.h"
#include "platform/com/loader.h"
#include "platform/com/registry.h"

#include <QFileInfo>

namespace platform::com {

namespace {

// Text for messages: the ProgID followed by the class identifier, or the identifier alone when the
// record has no ProgID.
QString nameOf(const ClassRecord &record)
{
    return record.progId.isEmpty() ? guidToString(record.clsid)
                                   : QStringLiteral("%1 %2").arg(record.progId, guidToString(record.clsid));
}

// Asks the component's own library for a class object. This function writes `failure` itself only
// when the exported function refuses; for the two earlier steps it passes `failure` on to the
// loader calls.
HRESULT classObjectOf(const ClassRecord &record, REFIID iid, void **object, QString *failure)
{
    void *library = loadComponentLibrary(record.library, failure);
    // The file is looked up only after loading failed, to pick the status: a library that exists
    // but did not load gives CO_E_ERRORINDLL, an absent one CO_E_DLLNOTFOUND.
    if (!library)
        return QFileInfo::exists(record.library) ? CO_E_ERRORINDLL : CO_E_DLLNOTFOUND;
    auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(
        componentExport(library, record.library, "DllGetClassObject", failure));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    const HRESULT status = getClassObject(record.clsid, iid, object);
    if (failed(status))
        *failure = QStringLiteral("библиотека компоненты <%1> не даёт объекта класса %2: %3")
                       .arg(record.library, nameOf(record), statusText(status));
    return status;
}

// Gets the class factory through classObjectOf and has it make the object. The factory reference
// is dropped on return; the new object carries its own reference for the caller.
HRESULT instanceOf(const ClassRecord &record, REFIID iid, void **object, QString *failure)
{
    ComPtr<IClassFactory> factory;
    if (const HRESULT status = classObjectOf(record, IClassFactory::iid, factory.putVoid(), failure); failed(status))
        return status;
    // Clears error information left on this thread by earlier calls, so that a description taken
    // below belongs to this CreateInstance.
    setErrorInfo(nullptr);
    const HRESULT status = factory->CreateInstance(nullptr, iid, object);
    if (failed(status)) {
        // The component's own description is preferred; the status text stands in when it left
        // none.
        const QString description = takeErrorDescription();
        *failure = QStringLiteral("не удалось создать объект %1: %2")
                       .arg(nameOf(record), description.isEmpty() ? statusText(status) : description);
    }
    return status;
}

QString notRegistered(const QString &what)
{
    return QStringLiteral("%1 не зарегистрирован (реестр классов %2)").arg(what, classRegistryPath());
}

// The common frame of the three entry points: checks the out-parameter,
// finds the class's record with `find`, and hands it to `use`. When the
// registry has no record, `what` names the class in the failure.
template <class Find, class Use>
HRESULT withClassRecord(void **object, QString *failure, Find find, const QString &what,
                        HRESULT notFound, Use use)
{
    // Gives the steps below a string to write to even when the caller passed no `failure`.
    QString local;
    QString *why = failure ? failure : &local;
    // A null out-parameter is refused before any lookup, and `failure` stays untouched.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const std::optional<ClassRecord> record = find(why);
    if (!record) {
        // A reason written by `find` is kept; the general text serves a lookup that gave none.
        // Either way the status is `notFound`.
        if (why->isEmpty())
            *why = notRegistered(what);
        return notFound;
    }
    return use(*record, why);
}

} // namespace

// Hands out the class object itself, creating no instance.
HRESULT getClassObject(REFCLSID clsid, REFIID iid, void **object, QString *failure)
{
    return withClassRecord(
        object, failure, [&](QString *why) { return findClassById(clsid, why); },
        QStringLiteral("класс %1").arg(guidToString(clsid)), REGDB_E_CLASSNOTREG,
        [&](const ClassRecord &record, QString *why) { return classObjectOf(record, iid, object, why); });
}

HRESULT createInstance(REFCLSID clsid, REFIID iid, void **object, QString *failure)
{
    return withClassRecord(
        object, failure, [&](QString *why) { return findClassById(clsid, why); },
        QStringLiteral("класс %1").arg(guidToString(clsid)), REGDB_E_CLASSNOTREG,
        [&](const ClassRecord &record, QString *why) { return instanceOf(record, iid, object, why); });
}

// Differs from createInstance in the lookup and in the status for an unknown name,
// CO_E_CLASSSTRING instead of REGDB_E_CLASSNOTREG.
HRESULT createInstanceByProgId(QStringView progId, REFIID iid, void **object, QString *failure)
{
    return withClassRecord(
        object, failure, [&](QString *why) { return findClassByProgId(progId, why); },
        QStringLiteral("ProgID \"%1\"").arg(progId), CO_E_CLASSSTRING,
        [&](const ClassRecord &record, QString *why) { return instanceOf(record, iid, object, why); });
}

} // namespace platform::com
