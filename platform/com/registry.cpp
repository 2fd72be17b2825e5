// The class registry file: read whole, changed in memory, written whole
// through QSaveFile while a lock file next to it keeps other writers out.
#include "platform/com/registry.h"

#include "platform/com/guidtext.h"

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

namespace platform::com {

namespace {

constexpr char kPathVariable[] = "OSTREL_COM_REGISTRY";
const QLatin1String kClassesKey("classes");

bool sameProgId(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QList<ClassRecord>> readFile(const QString &path, QString *failure)
{
    QFile file(path);
    if (!file.exists())
        return QList<ClassRecord>();
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("cannot read the class registry %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const auto damaged = [&](const QString &why) {
        *failure = QStringLiteral("the class registry %1 is damaged: %2").arg(path, why);
        return std::nullopt;
    };
    if (document.isNull())
        return damaged(error.errorString());
    if (!document.object().value(kClassesKey).isArray())
        return damaged(QStringLiteral("no list of classes"));
    QList<ClassRecord> records;
    for (const QJsonValue &entry : document.object().value(kClassesKey).toArray()) {
        const QJsonObject o = entry.toObject();
        const std::optional<GUID> clsid = guidFromString(o.value(QLatin1String("clsid")).toString());
        if (!clsid)
            return damaged(QStringLiteral("a class without a valid identifier"));
        ClassRecord record{*clsid, o.value(QLatin1String("progId")).toString(),
                           o.value(QLatin1String("library")).toString(),
                           o.value(QLatin1String("threadingModel")).toString(),
                           o.value(QLatin1String("description")).toString(), {}};
        const QJsonObject values = o.value(QLatin1String("values")).toObject();
        for (auto v = values.begin(); v != values.end(); ++v)
            record.values.insert(v.key(), v.value().toString());
        records.append(record);
    }
    return records;
}

bool writeFile(const QString &path, QList<ClassRecord> records, QString *failure)
{
    std::sort(records.begin(), records.end(), [](const ClassRecord &a, const ClassRecord &b) {
        return a.progId.compare(b.progId, Qt::CaseInsensitive) < 0;
    });
    QJsonArray classes;
    for (const ClassRecord &r : records) {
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(QJsonObject{{kClassesKey, classes}}).toJson()) < 0
        || !file.commit()) {
        *failure = QStringLiteral("cannot write the class registry %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Runs `change` on the records between reading and writing the file, with
// the registry locked against other processes.
template <class Change>
bool updateRegistry(Change change, QString *failure)
{
    const QString path = classRegistryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *failure = QStringLiteral("cannot create the folder of the class registry %1").arg(path);
        return false;
    }
    QLockFile lock(path + QLatin1String(".lock"));
    if (!lock.lock()) {
        *failure = QStringLiteral("cannot lock the class registry %1").arg(path);
        return false;
    }
    std::optional<QList<ClassRecord>> records = readFile(path, failure);
    if (!records)
        return false;
    change(*records);
    return writeFile(path, *records, failure);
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
    return readFile(classRegistryPath(), failure ? failure : &local);
}

bool registerClass(const ClassRecord &record, QString *failure)
{
    QString local;
    return updateRegistry([&](QList<ClassRecord> &records) {
        records.removeIf([&](const ClassRecord &r) {
            return r.clsid == record.clsid || (!record.progId.isEmpty() && sameProgId(r.progId, record.progId));
        });
        records.append(record);
    }, failure ? failure : &local);
}

bool unregisterClass(REFCLSID clsid, QString *failure)
{
    QString local;
    return updateRegistry([&](QList<ClassRecord> &records) {
        records.removeIf([&](const ClassRecord &r) { return r.clsid == clsid; });
    }, failure ? failure : &local);
}

std::optional<ClassRecord> findClassByProgId(QStringView progId, QString *failure)
{
    if (failure)
        failure->clear();
    const std::optional<QList<ClassRecord>> records = registeredClasses(failure);
    if (records)
        for (const ClassRecord &r : *records)
            if (!r.progId.isEmpty() && sameProgId(r.progId, progId))
                return r;
    return std::nullopt;
}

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

} // namespace platform::com
