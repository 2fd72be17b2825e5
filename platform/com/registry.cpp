// The class registry file: read whole, changed in memory, written whole
// through QSaveFile while a lock file next to it keeps other writers out.
#include "platform/com/registry.h"

#include "platform/com/guidtext.h"
#include "platform/file/system_reason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>

namespace platform::com {

namespace {

// Stores class and type library records in one JSON file that is parsed afresh on each call, so
// nothing is cached between calls. Lookups go through readFile without taking the lock: QSaveFile
// swaps the finished file in by renaming, so a reader sees either the old contents or the new.
// Changes pass a lambda to updateRegistry, which locks, reads, applies it and writes everything
// back. Because the file is rebuilt from the records, a new field must be added to both the
// reading and the writing code, or the next change drops it.
constexpr char kPathVariable[] = "OSTREL_COM_REGISTRY";
const QLatin1String kClassesKey("classes");
const QLatin1String kTypeLibrariesKey("typeLibraries");

// The one rule for comparing ProgIDs; registration and lookup share it, so a name that replaces a
// record is also one that finds it.
bool sameProgId(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The whole file: the classes and the type libraries.
struct Contents {
    QList<ClassRecord> classes;
    QList<TypeLibraryRecord> typeLibraries;
};

QJsonObject typeLibraryToJson(const TypeLibraryRecord &t)
{
    QJsonArray items;
    for (const TypeLibraryItem &i : t.items)
        items.append(QJsonObject{{QLatin1String("name"), i.name},
                                 {QLatin1String("id"), guidToString(i.id)},
                                 {QLatin1String("kind"), i.kind},
                                 {QLatin1String("description"), i.description}});
    return QJsonObject{{QLatin1String("id"), guidToString(t.id)},
                       {QLatin1String("version"), t.version},
                       {QLatin1String("helpText"), t.helpText},
                       {QLatin1String("library"), t.library},
                       {QLatin1String("items"), items}};
}

// Only the identifiers are checked: other absent or non-string fields become empty strings. One
// item with a bad identifier rejects the whole library, and readFile then rejects the file.
std::optional<TypeLibraryRecord> typeLibraryFromJson(const QJsonObject &o)
{
    const std::optional<GUID> id = guidFromString(o.value(QLatin1String("id")).toString());
    if (!id)
        return std::nullopt;
    TypeLibraryRecord t{*id, o.value(QLatin1String("version")).toString(),
                        o.value(QLatin1String("helpText")).toString(),
                        o.value(QLatin1String("library")).toString(), {}};
    for (const QJsonValue &entry : o.value(QLatin1String("items")).toArray()) {
        const QJsonObject i = entry.toObject();
        const std::optional<GUID> itemId = guidFromString(i.value(QLatin1String("id")).toString());
        if (!itemId)
            return std::nullopt;
        t.items.append(TypeLibraryItem{i.value(QLatin1String("name")).toString(), *itemId,
                                       i.value(QLatin1String("kind")).toString(),
                                       i.value(QLatin1String("description")).toString()});
    }
    return t;
}

// Has three results: an absent file gives empty contents, a good file its records, and an
// unreadable or damaged one nullopt with the reason. `failure` is written without a null check, so
// callers must pass a real string; it is left untouched on success.
std::optional<Contents> readFile(const QString &path, QString *failure)
{
    QFile file(path);
    if (!file.exists())
        return Contents();
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("не удалось прочитать реестр классов %1: %2")
                       .arg(path, platform::file::systemReason(errno, file.errorString()));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const auto damaged = [&](const QString &why) {
        *failure = QStringLiteral("реестр классов %1 повреждён: %2").arg(path, why);
        return std::nullopt;
    };
    // A file that exists but has no bytes also ends here, since empty text is not valid JSON; only
    // an absent file counts as an empty registry.
    if (document.isNull())
        return damaged(platform::file::jsonReason(error));
    // A document whose top level is an array gives an empty object and fails here too. An empty
    // class list passes.
    if (!document.object().value(kClassesKey).isArray())
        return damaged(QStringLiteral("нет списка классов"));
    Contents contents;
    for (const QJsonValue &entry : document.object().value(kClassesKey).toArray()) {
        const QJsonObject o = entry.toObject();
        const std::optional<GUID> clsid = guidFromString(o.value(QLatin1String("clsid")).toString());
        // Skipping the bad entry instead would let the next change write the file back without it.
        if (!clsid)
            return damaged(QStringLiteral("класс без допустимого идентификатора"));
        ClassRecord record{*clsid, o.value(QLatin1String("progId")).toString(),
                           o.value(QLatin1String("library")).toString(),
                           o.value(QLatin1String("threadingModel")).toString(),
                           o.value(QLatin1String("description")).toString(), {}};
        const QJsonObject values = o.value(QLatin1String("values")).toObject();
        for (auto v = values.begin(); v != values.end(); ++v)
            record.values.insert(v.key(), v.value().toString());
        contents.classes.append(record);
    }
    // An absent key gives an empty array, which matches writeFile leaving the key out when there
    // are no type libraries.
    for (const QJsonValue &entry : document.object().value(kTypeLibrariesKey).toArray()) {
        const std::optional<TypeLibraryRecord> t = typeLibraryFromJson(entry.toObject());
        if (!t)
            return damaged(QStringLiteral("библиотека типов без допустимых идентификаторов"));
        contents.typeLibraries.append(*t);
    }
    return contents;
}

// Takes the contents by value so that sorting does not reorder the caller's copy.
bool writeFile(const QString &path, Contents contents, QString *failure)
{
    // registeredClasses returns records in file order, so its ordering by ProgID comes from this
    // sort. "b.X", "" and "A.Y" are stored as "", "A.Y", "b.X"; the order among several empty
    // ProgIDs is not fixed.
    std::sort(contents.classes.begin(), contents.classes.end(), [](const ClassRecord &a, const ClassRecord &b) {
        return a.progId.compare(b.progId, Qt::CaseInsensitive) < 0;
    });
    QJsonArray classes;
    for (const ClassRecord &r : contents.classes) {
        QJsonObject entry{{QLatin1String("clsid"), guidToString(r.clsid)},
                          {QLatin1String("progId"), r.progId},
                          {QLatin1String("library"), r.library},
                          {QLatin1String("threadingModel"), r.threadingModel},
                          {QLatin1String("description"), r.description}};
        if (!r.values.isEmpty()) {
            QJsonObject values;
            for (auto v = r.values.begin(); v != r.values.end(); ++v)
                values.insert(v.key(), v.value());
            entry.insert(QLatin1String("values"), values);
        }
        classes.append(entry);
    }
    // The class list is written even when empty, for example after the last class is unregistered,
    // because readFile refuses a file without it.
    QJsonObject document{{kClassesKey, classes}};
    if (!contents.typeLibraries.isEmpty()) {
        QJsonArray libraries;
        for (const TypeLibraryRecord &t : contents.typeLibraries)
            libraries.append(typeLibraryToJson(t));
        document.insert(kTypeLibrariesKey, libraries);
    }
    QSaveFile file(path);
    // The data goes to a temporary file and replaces the registry only in commit(). If any of the
    // three steps fails, the previous registry file stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(document).toJson()) < 0 || !file.commit()) {
        *failure = QStringLiteral("не удалось записать реестр классов %1: %2")
                       .arg(path, platform::file::systemReason(errno, file.errorString()));
        return false;
    }
    return true;
}

// Runs `change` on the contents between reading and writing the file, with
// the registry locked against other processes.
template <class Change>
bool updateRegistry(Change change, QString *failure)
{
    const QString path = classRegistryPath();
    // The lock file and the temporary file are both created in this folder, so it must exist
    // before locking. An existing folder counts as success.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *failure = QStringLiteral("не удалось создать папку реестра классов %1").arg(path);
        return false;
    }
    // Held until the function returns, when the destructor releases it, so it covers the read, the
    // change and the write.
    QLockFile lock(path + QLatin1String(".lock"));
    if (!lock.lock()) {
        *failure = QStringLiteral("не удалось заблокировать реестр классов %1").arg(path);
        return false;
    }
    // Must come after locking. If two processes both read 3 records and then each added one, the
    // later write would leave 4 records instead of 5.
    std::optional<Contents> contents = readFile(path, failure);
    // Stopping here keeps a damaged file as it is instead of overwriting it with a nearly empty
    // registry.
    if (!contents)
        return false;
    change(*contents);
    return writeFile(path, *contents, failure);
}

} // namespace

QString classRegistryPath()
{
    const QString overridden = qEnvironmentVariable(kPathVariable);
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/ostrel/com-classes.json");
}

std::optional<QList<ClassRecord>> registeredClasses(QString *failure)
{
    QString local;
    // readFile writes the reason through its pointer, so a null `failure` is replaced by a local
    // string that is then discarded.
    std::optional<Contents> contents = readFile(classRegistryPath(), failure ? failure : &local);
    if (!contents)
        return std::nullopt;
    return std::move(contents->classes);
}

bool registerClass(const ClassRecord &record, QString *failure)
{
    QString local;
    return updateRegistry([&](Contents &contents) {
        // Either match removes a record, so one registration can replace two. With A "X.One" and B
        // "X.Two" stored, registering A as "x.two" removes both and leaves one. An empty ProgID is
        // not compared, otherwise registering one class by identifier only would remove the others
        // that have no name.
        contents.classes.removeIf([&](const ClassRecord &r) {
            return r.clsid == record.clsid || (!record.progId.isEmpty() && sameProgId(r.progId, record.progId));
        });
        contents.classes.append(record);
    }, failure ? failure : &local);
}

// The file is rewritten even when no record matches, so removing an unknown class still needs a
// readable registry and a writable folder.
bool unregisterClass(REFCLSID clsid, QString *failure)
{
    QString local;
    return updateRegistry([&](Contents &contents) {
        contents.classes.removeIf([&](const ClassRecord &r) { return r.clsid == clsid; });
    }, failure ? failure : &local);
}

std::optional<ClassRecord> findClassByProgId(QStringView progId, QString *failure)
{
    // Reading does not clear `failure` on success. Clearing it first lets the caller tell "not
    // registered" (nullopt, empty text) from a registry that could not be read (nullopt with a
    // reason).
    if (failure)
        failure->clear();
    const std::optional<QList<ClassRecord>> records = registeredClasses(failure);
    // Records without a ProgID are skipped, so looking up an empty name does not return some class
    // registered by identifier only.
    if (records)
        for (const ClassRecord &r : *records)
            if (!r.progId.isEmpty() && sameProgId(r.progId, progId))
                return r;
    return std::nullopt;
}

// Each call parses the whole file; to resolve many classes, call registeredClasses once and search
// its list.
std::optional<ClassRecord> findClassById(REFCLSID clsid, QString *failure)
{
    if (failure)
        failure->clear();
    const std::optional<QList<ClassRecord>> records = registeredClasses(failure);
    if (records)
        for (const ClassRecord &r : *records)
            if (r.clsid == clsid)
                return r;
    return std::nullopt;
}

bool registerTypeLibrary(const TypeLibraryRecord &record, QString *failure)
{
    QString local;
    return updateRegistry([&](Contents &contents) {
        // Only the identifier is compared, not the version: registering version 2.0 of a library
        // replaces its 1.0 record.
        contents.typeLibraries.removeIf([&](const TypeLibraryRecord &t) { return t.id == record.id; });
        contents.typeLibraries.append(record);
    }, failure ? failure : &local);
}

bool unregisterTypeLibrary(REFGUID id, QString *failure)
{
    QString local;
    return updateRegistry([&](Contents &contents) {
        contents.typeLibraries.removeIf([&](const TypeLibraryRecord &t) { return t.id == id; });
    }, failure ? failure : &local);
}

// Reads the contents directly because registeredClasses hands out only the classes. As in the
// class lookups, an empty reason with nullopt means the library is not registered.
std::optional<TypeLibraryRecord> findTypeLibrary(REFGUID id, QString *failure)
{
    QString local;
    QString *why = failure ? failure : &local;
    why->clear();
    const std::optional<Contents> contents = readFile(classRegistryPath(), why);
    if (contents)
        for (const TypeLibraryRecord &t : contents->typeLibraries)
            if (t.id == id)
                return t;
    return std::nullopt;
}

} // namespace platform::com
