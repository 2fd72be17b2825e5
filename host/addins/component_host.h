// The host's extension components, per open base. Loading a registered
// component library attaches each of its extension classes once to learn the
// name its object goes by; `СоздатьОбъект("AddIn." + name)` then creates
// and attaches a new object of that class. Objects are detached when the
// language releases them or when the base closes. Libraries stay loaded
// while the process runs.
#pragma once

#include "host/addins/host_services.h"
#include "host/addins/script_component.h"
#include "platform/com/abi.h"
#include "platform/com/ptr.h"

#include <QList>
#include <QString>
#include <vector>

namespace host::addins {

// A load or a creation that failed; the text is the Russian description.
struct ComponentFailure {
    QString text;
};

struct LoadedComponent {
    QString name;     // the extension name its object has in scripts
    QString progId;   // of its class
    QString library;  // the library's path
    QString version;  // the protocol version its Describe gave
    platform::com::CLSID clsid{};
};

class ComponentHost {
public:
    explicit ComponentHost(HostServicesPtr services);
    ~ComponentHost();
    ComponentHost(const ComponentHost &) = delete;
    ComponentHost &operator=(const ComponentHost &) = delete;

    // Loads the library `what` names: the ProgID of one of its classes, or
    // its path or file name as the class registry holds it. Loading it again
    // does nothing. Throws ComponentFailure naming the library or class.
    void load(const QString &what);
    const QList<LoadedComponent> &loaded() const { return m_loaded; }
    // The ProgIDs of the registered extension classes, for a person to
    // choose one to load. Throws ComponentFailure when the registry cannot
    // be read.
    static QStringList registeredComponents();

    // Whether `kind` is "AddIn." followed by a name.
    static bool isComponentKind(const QString &kind);
    // A new attached object of the component `kind` names ("AddIn." + its
    // name, letter case aside). Throws ComponentFailure.
    platform::com::ComPtr<platform::com::IDispatch> create(const QString &kind);
    // The last created object of the component that is still alive, or a
    // new one; null with `failure` set when none can be attached.
    platform::com::ComPtr<ScriptComponent> objectFor(const LoadedComponent &component, QString *failure);

    HostServices &services() { return *m_services; }

private:
    platform::com::ComPtr<ScriptComponent> attach(const LoadedComponent &component);

    HostServicesPtr m_services;
    QList<LoadedComponent> m_loaded;
    QStringList m_libraries; // canonical paths loaded
    // The live objects, oldest first; each removes itself when released.
    std::shared_ptr<std::vector<ScriptComponent *>> m_live;
};

} // namespace host::addins
