// The per-user class registry: which ProgID names which class identifier,
// which library serves the class, its threading model and description.
//
// Where it lives: the file named by the environment variable
// OSTREL_COM_REGISTRY when that is set and not empty (tests point it at a
// temporary folder); otherwise "ostrel/com-classes.json" in the user's
// configuration folder (QStandardPaths::GenericConfigLocation, normally
// ~/.config). The file is JSON, written whole through QSaveFile under a
// lock file, so concurrent registrations do not lose each other's records.
// Type libraries are kept in the same file.
// A missing file is an empty registry.
#pragma once

#include "platform/com/abi.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform::com {

struct ClassRecord {
    CLSID clsid{};
    QString progId;         // "Server.Class", or "" for a class created by identifier only;
                            // matched without regard to ASCII case
    QString library;        // absolute path of the component library
    QString threadingModel; // "" (single-threaded), "Apartment", "Free" or "Both"
    QString description;
    // Further named values of the class (a control's options, its type
    // library), written by its registration.
    QMap<QString, QString> values;
};

// A type library's description of a library's interfaces, classes and
// enumerations, kept in the registry next to the classes.
struct TypeLibraryItem {
    QString name;
    GUID id{};
    QString kind;        // "interface", "dispinterface", "coclass" or "enum"
    QString description; // its help text, or for an enumeration its values "name=value" separated by ";"
};

struct TypeLibraryRecord {
    GUID id{};
    QString version;   // "major.minor"
    QString helpText;
    QString library;   // absolute path of the library that holds it
    QList<TypeLibraryItem> items;
};

QString classRegistryPath();

// `failure` may be null where a caller needs no reason.
//
// Every record, ordered by ProgID. nullopt and `failure` set when the file
// exists but cannot be read or is not a registry.
std::optional<QList<ClassRecord>> registeredClasses(QString *failure);
// Adds the record, replacing any with the same class identifier or ProgID.
bool registerClass(const ClassRecord &record, QString *failure);
// Removes the record of the class; removing an unknown class succeeds.
bool unregisterClass(REFCLSID clsid, QString *failure);

// nullopt with an empty `failure` when nothing is registered under the name.
std::optional<ClassRecord> findClassByProgId(QStringView progId, QString *failure);
std::optional<ClassRecord> findClassById(REFCLSID clsid, QString *failure);

// Adds the type library, replacing one with the same identifier.
bool registerTypeLibrary(const TypeLibraryRecord &record, QString *failure);
// Removes it; removing an unknown one succeeds.
bool unregisterTypeLibrary(REFGUID id, QString *failure);
std::optional<TypeLibraryRecord> findTypeLibrary(REFGUID id, QString *failure);

} // namespace platform::com
