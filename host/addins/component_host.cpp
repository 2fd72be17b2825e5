// Loading component libraries and creating their objects.
#include "host/addins/component_host.h"

#include "components/protocol/extension_interfaces.h"
#include "host/addins/context_object.h"
#include "platform/com/activation.h"
#include "platform/com/bstring.h"
#include "platform/com/errorinfo.h"
#include "platform/com/loader.h"
#include "platform/com/registry.h"
#include "platform/com/safearray.h"

#include <QFileInfo>
#include <algorithm>

namespace host::addins {

using namespace platform::com;

namespace {

// Extension ProgIDs and the kinds given to create() share this prefix. It is matched without
// regard to case, and create() cuts off exactly its length.
const QString kKindPrefix = QStringLiteral("AddIn.");
// load() refuses a library that lacks one of these four, even though it only looks the functions
// up here and calls none of them.
const char *const kExports[] = {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"};

// canonicalFilePath() is empty for a file that does not exist, so the absolute path stands in and
// a missing library still has a path to compare. For existing files symbolic links are resolved,
// so two spellings of one file compare equal.
QString canonical(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// Turns an unreadable registry into an exception. A registry that reads well but holds no classes
// gives an empty list instead.
QList<ClassRecord> registered()
{
    QString failure;
    const std::optional<QList<ClassRecord>> records = registeredClasses(&failure);
    if (!records)
        throw ComponentFailure{QStringLiteral("Не удалось прочитать реестр классов: %1").arg(failure)};
    return *records;
}

// The library that `what` names, by ProgID, by path or by file name.
QString libraryNamed(const QString &what, const QList<ClassRecord> &records)
{
    // ProgIDs are tried over all records first, so a ProgID match wins over a file that has the
    // same name.
    for (const ClassRecord &r : records)
        if (r.progId.compare(what, Qt::CaseInsensitive) == 0)
            return canonical(r.library);
    // Only a name without a slash may match by file name alone: "libscan.so" finds
    // "/opt/addins/libscan.so", while "addins/libscan.so" has to resolve to the same full path.
    // Unlike the ProgID, the file name must match in letter case.
    const bool isFileName = !what.contains(u'/');
    const QString path = canonical(what);
    for (const ClassRecord &r : records) {
        if (r.library.isEmpty())
            continue;
        if (canonical(r.library) == path || (isFileName && QFileInfo(r.library).fileName() == what))
            return canonical(r.library);
    }
    // Empty means that nothing matched; load() turns it into a ComponentFailure.
    return QString();
}

// The extension classes of a library: its "AddIn." classes that are not controls.
bool isExtensionClass(const ClassRecord &r)
{
    return r.progId.startsWith(kKindPrefix, Qt::CaseInsensitive) && !r.values.contains(QStringLiteral("Control"));
}

// An Attach that failed, with the profile storage's reason when it refused
// the component's settings.
ComponentFailure attachFailure(const QString &component, HRESULT status, const ContextObject &context)
{
    // The storage's text is kept by ContextObject when a Read or Write is refused during Attach.
    // It is preferred because the status the component returns may say nothing about the settings.
    const QString reason = context.profileFailure().isEmpty() ? statusText(status) : context.profileFailure();
    return ComponentFailure{QStringLiteral("Внешняя компонента %1 не подключилась (%2)").arg(component, reason)};
}

// The object must be attached already. The result is empty when the array cannot be created, when
// Describe returns anything but S_OK, or when the element does not convert to text.
QString describeVersion(protocol::IExtensionLifecycle *lifecycle)
{
    // One VARIANT at index 0. Describe receives the address of this pointer, so the array read and
    // destroyed below is whichever one `info` points to after the call.
    SAFEARRAY *info = safeArrayCreateVector(VT_VARIANT, 0, 1);
    if (!info)
        return QString();
    QString version;
    if (lifecycle->Describe(&info) == S_OK) {
        Variant element;
        if (succeeded(safeArrayGetElement(info, 0, element.put())))
            version = element.toText().value_or(QString());
    }
    safeArrayDestroy(info);
    return version;
}

} // namespace

ComponentHost::ComponentHost(HostServicesPtr services)
    : m_services(std::move(services)), m_live(std::make_shared<std::vector<ScriptComponent *>>()) {}

ComponentHost::~ComponentHost()
{
    // Objects the language still holds are detached now; they stay as empty
    // shells until their last reference goes.
    const std::vector<ScriptComponent *> live = *m_live;
    // The shared list is emptied before the loop, so a release callback that runs during a detach
    // edits m_live and not the copy being walked.
    m_live->clear();
    // The list runs from oldest to newest, so walking it backwards detaches the newest object
    // first.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        (*it)->detach();
}

// Reads the registry on each call and loads nothing, so a ProgID listed here can still fail in
// load().
QStringList ComponentHost::registeredComponents()
{
    QStringList progIds;
    for (const ClassRecord &r : registered())
        if (isExtensionClass(r))
            progIds.append(r.progId);
    return progIds;
}

bool ComponentHost::isComponentKind(const QString &kind)
{
    // The size test rejects a bare "AddIn.", while "addin.Scanner" passes. Whether such a
    // component is loaded is decided later, in create().
    return kind.size() > kKindPrefix.size() && kind.startsWith(kKindPrefix, Qt::CaseInsensitive);
}

// Creates and attaches one trial object for each extension class to learn its name and version.
// m_libraries and m_loaded change only after all the classes have been tried, so a failure part
// way leaves both as they were and a later call starts over.
void ComponentHost::load(const QString &what)
{
    const QList<ClassRecord> records = registered();
    const QString library = libraryNamed(what, records);
    if (library.isEmpty())
        throw ComponentFailure{QStringLiteral("Внешняя компонента %1 не зарегистрирована (реестр классов %2)")
                                   .arg(what, classRegistryPath())};
    // The path is canonical, so a ProgID, a path and a file name that lead to one library are all
    // recognised as the same one.
    if (m_libraries.contains(library))
        return;
    QString failure;
    void *handle = loadComponentLibrary(library, &failure);
    if (!handle)
        throw ComponentFailure{QStringLiteral("Не удалось загрузить библиотеку внешней компоненты %1: %2").arg(library, failure)};
    for (const char *name : kExports)
        if (!componentExport(handle, library, name, &failure))
            throw ComponentFailure{QStringLiteral("В библиотеке внешней компоненты %1 нет функции %2")
                                       .arg(library, QLatin1String(name))};
    QList<LoadedComponent> found;
    for (const ClassRecord &r : records) {
        // Takes in the library's other extension classes too, not just the one whose ProgID was
        // asked for.
        if (r.library.isEmpty() || canonical(r.library) != library || !isExtensionClass(r))
            continue;
        LoadedComponent component{QString(), r.progId, library, QString(), r.clsid};
        ComPtr<IUnknown> object;
        if (const HRESULT status = createInstance(r.clsid, IUnknown::iid, object.putVoid(), &failure); failed(status))
            throw ComponentFailure{QStringLiteral("Не удалось создать объект внешней компоненты %1: %2").arg(r.progId, failure)};
        const ComPtr<protocol::IExtensionLifecycle> lifecycle = object.query<protocol::IExtensionLifecycle>();
        const ComPtr<protocol::IScriptMembers> members = object.query<protocol::IScriptMembers>();
        // A class without both interfaces is passed over, not treated as an error; if no class
        // remains, the empty `found` raises the failure below.
        if (!lifecycle || !members)
            continue;
        // A new context for each class keeps a profile failure of one class out of the message for
        // another.
        const ComPtr<ContextObject> context = makeObject<ContextObject>(m_services);
        // Only S_OK counts as attached. Another success code, such as S_FALSE, is a refusal here.
        if (const HRESULT status = lifecycle->Attach(context.get()); status != S_OK)
            throw attachFailure(r.progId, status, *context.get());
        component.version = describeVersion(lifecycle.get());
        BString name;
        const HRESULT named = members->ExtensionName(name.put());
        // Detach comes before the name is checked, so a component that gave no name is detached as
        // well before the exception leaves.
        lifecycle->Detach();
        if (named != S_OK || name.toQString().isEmpty())
            throw ComponentFailure{QStringLiteral("Внешняя компонента %1 не назвала свой объект").arg(r.progId)};
        component.name = name.toQString();
        found.append(component);
    }
    if (found.isEmpty())
        throw ComponentFailure{QStringLiteral("В библиотеке %1 нет классов внешних компонент").arg(library)};
    m_libraries.append(library);
    // The first component to take a name keeps it. With "Scanner" loaded, a later "SCANNER" is
    // dropped without an error, since create() finds names regardless of case.
    for (const LoadedComponent &c : found)
        if (std::none_of(m_loaded.begin(), m_loaded.end(),
                         [&](const LoadedComponent &l) { return l.name.compare(c.name, Qt::CaseInsensitive) == 0; }))
            m_loaded.append(c);
}

ComPtr<ScriptComponent> ComponentHost::attach(const LoadedComponent &component)
{
    QString failure;
    ComPtr<IUnknown> object;
    if (failed(createInstance(component.clsid, IUnknown::iid, object.putVoid(), &failure)))
        throw ComponentFailure{QStringLiteral("Не удалось создать объект внешней компоненты %1: %2").arg(component.name, failure)};
    const ComPtr<protocol::IExtensionLifecycle> lifecycle = object.query<protocol::IExtensionLifecycle>();
    if (!lifecycle)
        throw ComponentFailure{QStringLiteral("Объект %1 не является внешней компонентой").arg(component.name)};
    const ComPtr<ContextObject> context = makeObject<ContextObject>(m_services);
    if (const HRESULT status = lifecycle->Attach(context.get()); status != S_OK)
        throw attachFailure(component.name, status, *context.get());
    // The version is dropped; the call takes the new object through the same Attach and Describe
    // steps as the trial object in load().
    describeVersion(lifecycle.get());
    // A wrapper can outlive the host, so its callback holds the list weakly. Once the host is gone
    // the lock fails and the callback does nothing.
    std::weak_ptr<std::vector<ScriptComponent *>> live = m_live;
    ComPtr<ScriptComponent> wrapper = makeObject<ScriptComponent>(component.name, object, [live](ScriptComponent *self) {
        if (const auto list = live.lock())
            list->erase(std::remove(list->begin(), list->end(), self), list->end());
    });
    // The list holds plain pointers and so keeps no object alive. Appending at the end maintains
    // the order that objectFor() and the destructor rely on.
    m_live->push_back(wrapper.get());
    return wrapper;
}

ComPtr<IDispatch> ComponentHost::create(const QString &kind)
{
    // The prefix is removed without a check, so `kind` should have passed isComponentKind():
    // "AddIn.Scanner" gives "Scanner".
    const QString name = kind.mid(kKindPrefix.size());
    for (const LoadedComponent &c : m_loaded)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return ComPtr<IDispatch>::retain(attach(c).get());
    throw ComponentFailure{QStringLiteral("Внешняя компонента %1 не загружена").arg(name)};
}

ComPtr<ScriptComponent> ComponentHost::objectFor(const LoadedComponent &component, QString *failure)
{
    // Walks from the newest object back, skipping wrappers that no longer hold a component.
    for (auto it = m_live->rbegin(); it != m_live->rend(); ++it)
        if ((*it)->name() == component.name && (*it)->component())
            return ComPtr<ScriptComponent>::retain(*it);
    try {
        // A ComponentFailure becomes text in `failure`, which must therefore not be null; other
        // exceptions pass through.
        return attach(component);
    } catch (const ComponentFailure &f) {
        *failure = f.text;
        return {};
    }
}

} // namespace host::addins
