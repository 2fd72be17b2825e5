// The runtime's side of a component library's exports: its class factories
// and its self-registration.
#include "platform/com/server.h"

#include "platform/com/errorinfo.h"
#include "platform/com/guidtext.h"
#include "platform/com/registry.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <new>

namespace platform::com {

namespace {

// Turns a library's table of ServerClass entries into class factories and registry records.
// serveClassObject finds an entry by identifier and wraps it in a ClassFactory, whose
// CreateInstance calls the entry's create function. The factory refers to the entry without
// copying it, so the table must outlive its factories, as a static array does. The registration
// functions convert the entries to registry records and report failures through the thread's error
// information.
class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(const ServerClass &serverClass) : m_class(serverClass) {}

    HRESULT CreateInstance(IUnknown *outer, REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        ComPtr<IUnknown> instance;
        try {
            // adopt takes over the single reference that create returns, without adding another.
            // It is released on return, so the caller holds only the reference from
            // QueryInterface, and an unsupported `iid` destroys the new object.
            instance = ComPtr<IUnknown>::adopt(m_class.create());
        } catch (const std::bad_alloc &) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_FAIL; // no exception crosses the interface
        }
        // A create function that returns null is reported as out of memory.
        if (!instance)
            return E_OUTOFMEMORY;
        return instance->QueryInterface(iid, object);
    }
    // Libraries are never unloaded, so there is nothing to keep locked.
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    const ServerClass &m_class;
};

// Asks the dynamic linker which loaded file contains the address. Links are resolved, so a library
// loaded through a symbolic link is recorded under its real path. The result is also empty when
// that file no longer exists, so callers need only one check.
QString libraryContaining(const void *address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

} // namespace

HRESULT serveClassObject(std::span<const ServerClass> classes, REFCLSID clsid, REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ServerClass &c : classes) {
        if (c.clsid == clsid) {
            // The local reference ends with this block; the one QueryInterface hands out keeps the
            // factory alive.
            ComPtr<ClassFactory> factory = makeObject<ClassFactory>(c);
            return factory->QueryInterface(iid, object);
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT registerServer(std::span<const ServerClass> classes, const void *addressInLibrary)
{
    // The address must lie in the library being registered, such as that of its own export,
    // because its path is what gets stored for every class.
    const QString library = libraryContaining(addressInLibrary);
    if (library.isEmpty())
        return reportError(SELFREG_E_CLASS, GUID_NULL, QString(),
                           QStringLiteral("не удалось определить библиотеку, в которой регистрируемые классы"));
    for (const ServerClass &c : classes) {
        QString failure;
        // fromUtf16 without a length reads up to the terminating zero, so the table's strings must
        // be zero-terminated.
        ClassRecord record{c.clsid, QString::fromUtf16(c.progId), library,
                           QString::fromUtf16(c.threadingModel), QString::fromUtf16(c.description), {}};
        for (const ServerValue &v : c.values)
            record.values.insert(QString::fromUtf16(v.name), QString::fromUtf16(v.value));
        // Each class is a separate locked write. A failure stops the loop and leaves the classes
        // before it registered; running the registration again replaces those records.
        if (!registerClass(record, &failure))
            return reportError(SELFREG_E_CLASS, GUID_NULL, record.progId, failure);
    }
    return S_OK;
}

// Removal goes by class identifier alone, whichever library path is recorded. Classes already gone
// are no error, so a partly finished run can be repeated.
HRESULT unregisterServer(std::span<const ServerClass> classes)
{
    for (const ServerClass &c : classes) {
        QString failure;
        if (!unregisterClass(c.clsid, &failure))
            return reportError(SELFREG_E_CLASS, GUID_NULL, QString::fromUtf16(c.progId), failure);
    }
    return S_OK;
}

HRESULT registerServerTypeLibrary(const ServerTypeLibrary &library, const void *addressInLibrary)
{
    const QString path = libraryContaining(addressInLibrary);
    if (path.isEmpty())
        return reportError(SELFREG_E_CLASS, GUID_NULL, QString(),
                           QStringLiteral("не удалось определить библиотеку, в которой регистрируемая библиотека типов"));
    TypeLibraryRecord record{library.id, QString::fromUtf16(library.version), QString::fromUtf16(library.helpText),
                             path, {}};
    for (const ServerTypeLibraryItem &i : library.items)
        record.items.append(TypeLibraryItem{QString::fromUtf16(i.name), i.id, QString::fromUtf16(i.kind),
                                            QString::fromUtf16(i.description)});
    QString failure;
    // A type library has no ProgID, so errors name it by its identifier.
    if (!platform::com::registerTypeLibrary(record, &failure))
        return reportError(SELFREG_E_CLASS, GUID_NULL, guidToString(library.id), failure);
    return S_OK;
}

HRESULT unregisterServerTypeLibrary(const ServerTypeLibrary &library)
{
    QString failure;
    if (!platform::com::unregisterTypeLibrary(library.id, &failure))
        return reportError(SELFREG_E_CLASS, GUID_NULL, guidToString(library.id), failure);
    return S_OK;
}

} // namespace platform::com
