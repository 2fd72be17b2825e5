// Profile areas in a JSON file per base.
#include "host/addins/profile_store.h"

#include "platform/file/system_reason.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <optional>

namespace host::addins {

using namespace platform::com;

namespace {

constexpr char kFolderVariable[] = "OSTREL_PROFILE_FOLDER";
const QLatin1String kBaseKey("base");
const QLatin1String kAreasKey("areas");
const QLatin1String kTypeKey("type");
const QLatin1String kValueKey("value");

// The variable is looked up on each call, but a ProfileStore calls this once, in its constructor,
// so a change made later does not move a store that already exists.
QString profileFolder()
{
    const QString overridden = qEnvironmentVariable(kFolderVariable);
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/ostrel/profiles");
}

// A missing file counts as an empty document, not as a failure: read then finds nothing stored and
// write starts a new file. An empty optional always comes with `failure` set, so callers just
// return false.
std::optional<QJsonObject> readDocument(const QString &path, QString *failure)
{
    QFile file(path);
    if (!file.exists())
        return QJsonObject();
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("Не удалось прочитать файл настроек %1: %2")
                       .arg(path, platform::file::systemReason(errno, file.errorString()));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // This catches text that does not parse as well as valid JSON whose root is an array. Failing
    // here also keeps write from replacing a damaged file with one that holds a single value.
    if (!document.isObject()) {
        *failure = QStringLiteral("Файл настроек %1 поврежден: %2").arg(path, platform::file::jsonReason(error));
        return std::nullopt;
    }
    return document.object();
}

// Pairs the value with a type tag that decode turns back into the same variant type; JSON alone
// has one number type and could not tell I2, I4, R8 and DATE apart. The tags must match those in
// decode.
std::optional<QJsonObject> encode(const Variant &value)
{
    const VARIANT &v = value.raw();
    switch (v.vt) {
    case VT_EMPTY: return QJsonObject{{kTypeKey, QStringLiteral("EMPTY")}};
    case VT_I2: return QJsonObject{{kTypeKey, QStringLiteral("I2")}, {kValueKey, int(v.iVal)}};
    case VT_I4: return QJsonObject{{kTypeKey, QStringLiteral("I4")}, {kValueKey, int(v.lVal)}};
    case VT_R8: return QJsonObject{{kTypeKey, QStringLiteral("R8")}, {kValueKey, v.dblVal}};
    case VT_DATE: return QJsonObject{{kTypeKey, QStringLiteral("DATE")}, {kValueKey, v.date}};
    // Anything but VARIANT_FALSE is true, so both -1 and 1 are stored as true.
    case VT_BOOL: return QJsonObject{{kTypeKey, QStringLiteral("BOOL")}, {kValueKey, v.boolVal != VARIANT_FALSE}};
    case VT_BSTR: return QJsonObject{{kTypeKey, QStringLiteral("BSTR")}, {kValueKey, stringToQString(v.bstrVal)}};
    // Stored under the R8 tag, so it comes back as a double, rounded to a double's precision.
    case VT_DECIMAL:
        if (const std::optional<double> d = value.toDouble())
            return QJsonObject{{kTypeKey, QStringLiteral("R8")}, {kValueKey, *d}};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// An entry without a type tag, or one that is no object at all, gives an empty type, matches no
// branch and is reported by read as damage.
std::optional<Variant> decode(const QJsonObject &o)
{
    const QString type = o.value(kTypeKey).toString();
    const QJsonValue value = o.value(kValueKey);
    if (type == u"EMPTY")
        return Variant();
    if (type == u"I2")
        return Variant::fromInt16(std::int16_t(value.toInt()));
    if (type == u"I4")
        return Variant(LONG(value.toInt()));
    if (type == u"R8")
        return Variant(value.toDouble());
    if (type == u"DATE")
        return Variant::fromDate(value.toDouble());
    if (type == u"BOOL")
        return Variant::fromBool(value.toBool());
    if (type == u"BSTR")
        return Variant(value.toString());
    return std::nullopt;
}

} // namespace

ProfileStore::ProfileStore(const QString &baseFolder)
{
    // The canonical path resolves links, so a base reached by two paths gets one file. It is empty
    // for a folder that does not exist, hence the fallback to the absolute path.
    const QString canonical = QFileInfo(baseFolder).canonicalFilePath();
    m_baseFolder = canonical.isEmpty() ? QFileInfo(baseFolder).absoluteFilePath() : canonical;
    // The first 16 hex digits, 8 bytes of the hash, name the file. Changing the hash, the length
    // or the path's form would leave the settings already saved under another name.
    const QByteArray key = QCryptographicHash::hash(m_baseFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_path = profileFolder() + u'/' + QString::fromLatin1(key) + QLatin1String(".json");
}

bool ProfileStore::read(const QString &area, const QString &name, Variant *value, QString *failure) const
{
    const std::optional<QJsonObject> document = readDocument(m_path, failure);
    if (!document)
        return false;
    // toObject gives an empty object for anything missing, so an absent area and an absent name
    // both end as undefined, without separate checks.
    const QJsonValue stored = document->value(kAreasKey).toObject().value(area).toObject().value(name);
    if (stored.isUndefined())
        return true;
    const std::optional<Variant> decoded = decode(stored.toObject());
    if (!decoded) {
        *failure = QStringLiteral("Файл настроек %1 поврежден: значение %2 области %3").arg(m_path, name, area);
        return false;
    }
    // The type *value has on entry is the caller's request; VT_EMPTY asks for the stored type as
    // it is.
    if (value->type() == VT_EMPTY) {
        *value = *decoded;
        return true;
    }
    // Converted aside, so that a failed conversion leaves the caller's *value untouched.
    Variant converted;
    if (failed(decoded->convertTo(value->type(), &converted))) {
        *failure = QStringLiteral("Значение %1 области %2 не приводится к нужному типу").arg(name, area);
        return false;
    }
    *value = std::move(converted);
    return true;
}

bool ProfileStore::write(const QString &area, const QString &name, const Variant &value, QString *failure)
{
    const Variant plain = Variant::valueOf(value.raw());
    const std::optional<QJsonObject> encoded = encode(plain);
    if (!encoded) {
        *failure = QStringLiteral("Значение %1 такого типа не сохраняется в настройках").arg(name);
        return false;
    }
    // The folder must exist before the lock is taken, because the lock file is created in it.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        *failure = QStringLiteral("Не удалось создать папку настроек %1").arg(QFileInfo(m_path).absolutePath());
        return false;
    }
    // Another host on the same base may write its own areas meanwhile.
    QLockFile lock(m_path + QLatin1String(".lock"));
    if (!lock.lock()) {
        *failure = QStringLiteral("Не удалось заблокировать файл настроек %1").arg(m_path);
        return false;
    }
    // Read only once the lock is held, which lasts until the function returns: a copy read earlier
    // could lack what another host has just written, and saving it would erase that.
    std::optional<QJsonObject> document = readDocument(m_path, failure);
    if (!document)
        return false;
    // These are copies, so each changed level has to be inserted back into the one above it, from
    // the inside out.
    QJsonObject areas = document->value(kAreasKey).toObject();
    QJsonObject values = areas.value(area).toObject();
    values.insert(name, *encoded);
    areas.insert(area, values);
    document->insert(kAreasKey, areas);
    document->insert(kBaseKey, m_baseFolder);
    // QSaveFile writes to a temporary file and puts it in place on commit. That is why read needs
    // no lock: it meets either the old document or the new one.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(*document).toJson()) < 0 || !file.commit()) {
        *failure = QStringLiteral("Не удалось записать файл настроек %1: %2")
                       .arg(m_path, platform::file::systemReason(errno, file.errorString()));
        return false;
    }
    return true;
}

} // namespace host::addins
