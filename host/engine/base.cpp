// Opening a base, creating data objects, and what reference values point to.
#include "host/engine/base.h"

#include "host/config/identifier.h"
#include "host/config/metadata_file.h"
#include "host/config/node_text.h"
#include "host/engine/catalog_object.h"
#include "host/engine/conversion.h"
#include "host/engine/document_object.h"
#include "host/engine/periodic_object.h"
#include "host/engine/refusal.h"
#include "host/engine/value_text.h"
#include "platform/storage/error.h"

#include <QDir>
#include <QFileInfo>

namespace host::engine {

std::shared_ptr<Base> Base::open(const QString &folder, QString *reason)
{
    return openOrCreate(folder, false, reason);
}

std::shared_ptr<Base> Base::create(const QString &folder, QString *reason)
{
    return openOrCreate(folder, true, reason);
}

// Checks run from the outside in: folder, configuration file, data file, write rights, then the
// store. Each failure returns through `refuse`, and the half-built base goes with its last
// pointer.
std::shared_ptr<Base> Base::openOrCreate(const QString &folder, bool creating, QString *reason)
{
    // `reason` may be null; the caller then learns only that opening failed.
    const auto refuse = [reason](const QString &text) {
        if (reason)
            *reason = text;
        return std::shared_ptr<Base>();
    };
    const QFileInfo dir(folder);
    if (folder.trimmed().isEmpty() || !dir.isDir())
        return refuse(QStringLiteral("Папка базы не найдена: %1").arg(folder));
    // On Unix a folder needs the execute right too, or the files in it cannot be reached.
    if (!dir.isReadable() || !dir.isExecutable())
        return refuse(QStringLiteral("Папка базы %1 не читается: нет права чтения").arg(dir.absoluteFilePath()));
    // The constructor is private, which rules out make_shared. The base must be owned by a
    // shared_ptr all the same, because the create methods call shared_from_this().
    std::shared_ptr<Base> base(new Base);
    // Kept absolute, so a later change of the working directory does not affect the paths built
    // from it.
    base->m_folder = dir.absoluteFilePath();
    const QString mdPath = QDir(base->m_folder).filePath(QString::fromUtf16(config::kMetadataFileName));
    const QFileInfo md(mdPath);
    if (!md.isFile())
        return refuse(QStringLiteral("Нет файла конфигурации %1").arg(mdPath));
    if (!md.isReadable())
        return refuse(QStringLiteral("Файл конфигурации %1 не читается: нет права чтения").arg(mdPath));
    // The two handlers keep apart a damaged file, which fails as storage, and a readable file
    // whose description text does not parse.
    try {
        const config::MetadataTexts texts = config::loadMetadataFile(mdPath);
        base->m_configuration = config::readConfiguration(texts.configuration);
        base->m_globalModule = texts.globalModule;
    } catch (const platform::storage::StorageError &e) {
        return refuse(QStringLiteral("Файл конфигурации %1 повреждён: %2").arg(mdPath, e.text()));
    } catch (const config::FormatError &e) {
        return refuse(QStringLiteral("Описание конфигурации в %1 повреждено: %2").arg(mdPath, e.message()));
    }
    const QString dataPath = QDir(base->m_folder).filePath(QString::fromUtf16(kDataFileName));
    const QFileInfo data(dataPath);
    // Only create() may go on with a missing or empty data file.
    if (!creating && !data.exists())
        return refuse(QStringLiteral("Нет файла данных %1").arg(dataPath));
    if (!creating && data.size() == 0)
        return refuse(QStringLiteral("Файл данных %1 пуст").arg(dataPath));
    // The journal's files are made beside the data file, so writing needs
    // the right to write the folder as well as the file.
    QString readOnlyRefusal;
    // The text doubles as the flag: not empty means the base can only be read. The folder is
    // tested first, so its refusal is the one given when both rights are missing.
    if (!dir.isWritable())
        readOnlyRefusal = QStringLiteral("База %1 открыта только для чтения: нет права записи в её папку")
                              .arg(base->m_folder);
    else if (data.exists() && !data.isWritable())
        readOnlyRefusal = QStringLiteral("База %1 открыта только для чтения: нет права записи в файл данных %2")
                              .arg(base->m_folder, dataPath);
    // Only create() gets here with a missing or empty file, which cannot be given its tables
    // without the right to write.
    if (!readOnlyRefusal.isEmpty() && (!data.exists() || data.size() == 0))
        return refuse(QStringLiteral("Не удалось создать файл данных %1: нет права записи").arg(dataPath));
    // Missing rights win over `creating`: create() on a filled data file that may not be written
    // opens it read-only, as open() does.
    const Store::Access access = !readOnlyRefusal.isEmpty() ? Store::Access::ReadOnly
        : creating                                           ? Store::Access::Create
                                                             : Store::Access::ReadWrite;
    QString storeReason;
    base->m_store = Store::open(dataPath, access, base.get(), &storeReason);
    if (!base->m_store)
        return refuse(QStringLiteral("Файл данных %1 не читается: %2").arg(dataPath, storeReason));
    // The store keeps the text, so that a refused write can name the base and the missing right.
    if (access == Store::Access::ReadOnly)
        base->m_store->setReadOnlyRefusal(readOnlyRefusal);
    return base;
}

Base::~Base() = default;

DataObject Base::createObject(const QString &kindText)
{
    const QString text = kindText.trimmed();
    // Tested before the dot is looked for, as this name takes no kind.
    if (config::sameIdentifier(text, u"Периодический"))
        return createPeriodicObject();
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return std::monostate();
    const QString head = text.left(dot).trimmed();
    const QString kind = text.mid(dot + 1).trimmed();
    if (config::sameIdentifier(head, u"Справочник")) {
        // A null pointer is not returned but falls through to std::monostate, so the variant never
        // holds an empty object pointer and callers have one case to test.
        if (auto object = createCatalogObject(kind))
            return object;
    } else if (config::sameIdentifier(head, u"Документ")) {
        if (auto object = createDocumentObject(kind))
            return object;
    }
    return std::monostate();
}

std::unique_ptr<CatalogObject> Base::createCatalogObject(const QString &kind)
{
    const config::CatalogDef *def = m_configuration.catalog(kind);
    // The object shares ownership of the base, so the base outlives every object made from it,
    // even after the caller lets its own pointer go. This works only on a base held by a
    // shared_ptr.
    return def ? std::make_unique<CatalogObject>(shared_from_this(), *def) : nullptr;
}

std::unique_ptr<DocumentObject> Base::createDocumentObject(const QString &kind)
{
    const config::DocumentDef *def = m_configuration.document(kind);
    return def ? std::make_unique<DocumentObject>(shared_from_this(), *def) : nullptr;
}

std::unique_ptr<PeriodicObject> Base::createPeriodicObject()
{
    return std::make_unique<PeriodicObject>(shared_from_this());
}

namespace {

// The one place where an unknown enumeration is refused. The reference returned points into the
// configuration and is valid as long as that is.
const config::EnumerationDef &enumerationOf(const config::Configuration &configuration, const QString &kind)
{
    const config::EnumerationDef *e = configuration.enumeration(kind);
    if (!e)
        throw Refusal(QStringLiteral("Перечисление \"%1\" не найдено").arg(kind.trimmed()));
    return *e;
}

} // namespace

int Base::enumerationValueCount(const QString &kind) const
{
    return int(enumerationOf(m_configuration, kind).values.size());
}

Value Base::enumerationValueAt(const QString &kind, int i) const
{
    const config::EnumerationDef &e = enumerationOf(m_configuration, kind);
    // Numbers start at 1: with three values, 1 gives values[0], 3 gives values[2], and 0 and 4 are
    // refused.
    if (i < 1 || i > e.values.size())
        throw Refusal(QStringLiteral("Перечисление %1: нет значения с номером %2").arg(e.identifier).arg(i));
    return own(Value::enumValue(e.identifier, e.values[i - 1].identifier));
}

Value Base::enumerationValue(const QString &kind, const QString &identifier) const
{
    const config::EnumerationDef &e = enumerationOf(m_configuration, kind);
    const int i = e.indexOf(identifier);
    // The identifier is taken from the configuration, not from the caller, so values compare alike
    // however the caller spelled it. An unknown one gives an empty identifier but keeps the kind.
    return own(Value::enumValue(e.identifier, i < 0 ? QString() : e.values[i].identifier));
}

const config::EnumValueDef *Base::enumValueDef(const Value &value) const
{
    if (value.base() != BaseType::Enumeration || value.isEmpty())
        return nullptr;
    const config::EnumerationDef *e = m_configuration.enumeration(value.kind());
    // Also null when the configuration lacks the enumeration or the identifier, not only for an
    // empty value. The pointer leads into m_configuration, so it must not outlive the base.
    const int i = e ? e->indexOf(value.text()) : -1;
    return i < 0 ? nullptr : &e->values[i];
}

std::optional<ElementRecord> Base::elementRecord(const Value &element)
{
    // Ids mean something only within one data file, so a value from another base is treated as
    // pointing nowhere. A value without an origin is taken as this base's.
    if (element.base() != BaseType::Catalog || element.isEmpty() || (element.origin() && element.origin() != this))
        return std::nullopt;
    auto record = m_store->element(element.referenceId());
    // The id alone finds the record; if the value names another catalog than the record's, the
    // reference counts as stale. A value without a kind matches any catalog.
    if (record && !element.kind().isEmpty() && record->catalog != element.kind())
        return std::nullopt;
    return record;
}

std::optional<DocumentRecord> Base::documentRecord(const Value &document)
{
    // The same rules as in elementRecord: foreign values and those of another kind give nothing,
    // and a value without an origin or a kind is accepted.
    if (document.base() != BaseType::Document || document.isEmpty() || (document.origin() && document.origin() != this))
        return std::nullopt;
    auto record = m_store->document(document.referenceId());
    if (record && !document.kind().isEmpty() && record->kind != document.kind())
        return std::nullopt;
    return record;
}

Value Base::parentOf(const Value &element)
{
    const auto record = elementRecord(element);
    // Id 0 makes an empty value, which covers both an element at the top level and a reference
    // that finds no record.
    return own(Value::element(record ? record->catalog : element.kind(), record ? record->parent : 0));
}

Value Base::ownerOf(const Value &element)
{
    const auto record = elementRecord(element);
    const config::CatalogDef *catalog = m_configuration.catalog(record ? record->catalog : element.kind());
    // The kind comes from the catalog's definition, so the result has the right kind even without
    // a record. For a catalog that has no owner both kind and id are empty, whatever the record
    // holds.
    const QString ownerKind = catalog ? catalog->owner : QString();
    return own(Value::element(ownerKind, record && !ownerKind.isEmpty() ? record->owner : 0));
}

Value Base::documentAttribute(const Value &document, const QString &attribute)
{
    const auto record = documentRecord(document);
    // The record's kind is preferred, since a value may carry none. If neither gives a known kind,
    // the name cannot be checked and the result is an empty string.
    const config::DocumentDef *def = m_configuration.document(record ? record->kind : document.kind());
    if (!def)
        return Value::string(QString());
    const config::AttributeDef *attr = def->headerAttribute(attribute);
    // A header attribute hides a common one of the same name.
    if (!attr)
        attr = m_configuration.commonAttribute(attribute);
    if (!attr)
        throw Refusal(QStringLiteral("Реквизит \"%1\" не найден в документе %2").arg(attribute.trimmed(), def->identifier));
    // Comes after the name check, so a misspelled attribute is refused for an empty document as
    // well.
    if (!record)
        return initialValue(attr->type);
    // An attribute with no stored value reads as the initial value of its type.
    return m_store->documentValues(record->id).value(attr->identifier, initialValue(attr->type));
}

std::vector<ElementRecord> Base::catalogLevel(const QString &catalog, qint64 parent, qint64 owner)
{
    std::vector<ElementRecord> result;
    // The store returns the whole level and the owner is filtered here; the store's order is kept.
    for (ElementRecord &r : m_store->children(catalog, parent))
        if (owner == 0 || r.owner == owner)
            result.push_back(std::move(r));
    return result;
}

std::vector<DocumentRecord> Base::documentsOf(const QString &kind)
{
    return m_store->documents(kind);
}

namespace {

const config::AttributeDef &constantOf(const config::Configuration &configuration, const QString &name)
{
    const config::AttributeDef *c = configuration.constant(name);
    if (!c)
        throw Refusal(QStringLiteral("Константа \"%1\" не найдена").arg(name.trimmed()));
    return *c;
}

} // namespace

Value Base::constant(const QString &name, const QDate &date)
{
    const config::AttributeDef &c = constantOf(m_configuration, name);
    if (c.periodic) {
        // Constants share the store's periodic values with catalog attributes. Object id 0 marks a
        // constant, as element ids are never 0.
        const auto row = m_store->periodicValueOn(0, c.identifier, date);
        return row ? row->value : initialValue(c.type);
    }
    // A constant that is not periodic ignores the date.
    return m_store->constant(c.identifier).value_or(initialValue(c.type));
}

void Base::setConstant(const QString &name, const Value &value, const QDate &date)
{
    const config::AttributeDef &c = constantOf(m_configuration, name);
    // Unknown names and values that do not convert are refused here, before a transaction is
    // begun.
    const Value converted = convertForTarget({m_configuration, c, this, constant(name, date)}, value);
    auto tx = m_store->transaction();
    if (c.periodic)
        m_store->putPeriodicValue(0, c.identifier, date, converted, 0);
    else
        m_store->setConstant(c.identifier, converted);
    // An exception from either write above leaves the method before this line, so nothing is
    // committed.
    tx.commit();
}

void Base::assignKind(Value &value, const QString &kind) const
{
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // other arguments.
    engine::assignKind(m_configuration, value, kind);
}

QString Base::presentation(const Value &value)
{
    switch (value.base()) {
    case BaseType::Undefined:
        return {};
    case BaseType::Number:
        return value.number().toString(u',');
    case BaseType::String:
        return value.text();
    case BaseType::Date:
        // A null date shows as empty text.
        return value.date().isNull() ? QString() : dateText(value.date());
    case BaseType::Enumeration: {
        const config::EnumValueDef *def = enumValueDef(value);
        if (!def)
            return {};
        // The identifier stands in for a presentation left empty.
        return def->presentation().isEmpty() ? def->identifier : def->presentation();
    }
    case BaseType::Catalog: {
        const auto record = elementRecord(value);
        // A deleted element or one of another base shows as empty text, not as an error.
        return record ? record->name : QString();
    }
    case BaseType::Document: {
        const auto record = documentRecord(value);
        if (!record)
            return {};
        const config::DocumentDef *def = m_configuration.document(record->kind);
        // The kind stored in the record is shown when the configuration has no such document or
        // gives it no synonym.
        const QString synonym = def ? def->properties.text(u"Синоним") : QString();
        // One arg() call with all three texts fills the places in a single pass, so a "%2" inside
        // a synonym stays as it is.
        return QStringLiteral("%1 %2 от %3")
            .arg(synonym.isEmpty() ? record->kind : synonym, record->number, dateText(record->date));
    }
    }
    // Every enumerator returns above; this is left for a number outside the enum.
    return {};
}

Value Base::own(Value value) const
{
    // The origin is what elementRecord and documentRecord compare with `this`. Values that are not
    // references come back unchanged, so callers need not test the type first.
    if (isReferenceType(value.base()))
        value.setOrigin(this);
    return value;
}

} // namespace host::engine
