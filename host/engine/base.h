// An open base: its folder, its configuration and global module read from
// "Brevant.MD", and its data file. Each Base has its own SQLite connection,
// so several bases (or one base twice) live side by side in one process,
// and several processes share one base.
//
// The data objects (catalog, document and periodic objects) keep the Base
// alive; values that refer to its data carry it as their origin.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/records.h"
#include "host/engine/store.h"
#include "host/engine/value.h"

#include <QString>
#include <memory>
#include <optional>
#include <variant>

namespace host::engine {

class CatalogObject;
class DocumentObject;
class PeriodicObject;

inline constexpr char16_t kDataFileName[] = u"Data.db";

using DataObject = std::variant<std::monostate, std::unique_ptr<CatalogObject>, std::unique_ptr<DocumentObject>,
                                std::unique_ptr<PeriodicObject>>;

class Base : public std::enable_shared_from_this<Base> {
public:
    // Opens the base in `folder`. nullptr, with the reason in Russian, for a
    // folder or configuration file that is missing or cannot be read, a
    // damaged configuration, or a data file that is missing, empty or cannot
    // be read: a lost or cut-off data file must not pass for an empty base.
    // A base this user may not write (its folder or its data file) opens
    // read-only: reads work, writes are refused naming the base and the
    // missing right.
    static std::shared_ptr<Base> open(const QString &folder, QString *reason);
    // Opens a base being made: as open(), but a missing or empty data file is
    // created with its tables. Several processes may do it at once; one
    // creates the tables, the others wait for it and open.
    static std::shared_ptr<Base> create(const QString &folder, QString *reason);

    ~Base();
    Base(const Base &) = delete;
    Base &operator=(const Base &) = delete;

    const QString &folder() const { return m_folder; }
    const config::Configuration &configuration() const { return m_configuration; }
    const QString &globalModule() const { return m_globalModule; }
    Store &store() { return *m_store; }

    // CreateObject: "Справочник." + kind, "Документ." + kind, "Периодический".
    // An unknown kind gives std::monostate, not an error.
    DataObject createObject(const QString &kindText);
    std::unique_ptr<CatalogObject> createCatalogObject(const QString &kind);
    std::unique_ptr<DocumentObject> createDocumentObject(const QString &kind);
    std::unique_ptr<PeriodicObject> createPeriodicObject();

    // Enumerations. An unknown enumeration kind is refused.
    int enumerationValueCount(const QString &kind) const;
    // i from 1; out of range is refused.
    Value enumerationValueAt(const QString &kind, int i) const;
    // An identifier the enumeration lacks gives its empty value.
    Value enumerationValue(const QString &kind, const QString &identifier) const;
    // The configuration's description of an enumeration value; nullptr for an
    // empty value.
    const config::EnumValueDef *enumValueDef(const Value &value) const;

    // What a reference value points to; nullopt for an empty or stale one.
    std::optional<ElementRecord> elementRecord(const Value &element);
    std::optional<DocumentRecord> documentRecord(const Value &document);
    // The parent group and the owner element of an element, as values that are
    // empty (of the right kind where known) when there is none.
    Value parentOf(const Value &element);
    Value ownerOf(const Value &element);
    // A header or common attribute of a document ("Комментарий"); refused
    // when the kind has no such attribute, empty for an empty document.
    Value documentAttribute(const Value &document, const QString &attribute);

    // Elements of a catalog for a selection window: the children of a group
    // (0: the top level), limited to one owner when `owner` is not 0.
    std::vector<ElementRecord> catalogLevel(const QString &catalog, qint64 parent, qint64 owner);
    std::vector<DocumentRecord> documentsOf(const QString &kind);

    // Constants; a periodic constant is read and written on a date.
    Value constant(const QString &name, const QDate &date);
    void setConstant(const QString &name, const Value &value, const QDate &date);

    // НазначитьВид on a value.
    void assignKind(Value &value, const QString &kind) const;

    // A short display text of a value: numbers with a decimal comma, dates
    // dd.MM.yyyy, enumeration values by presentation, elements by name,
    // documents by kind, number and date.
    QString presentation(const Value &value);

    // Marks a reference as belonging to this base.
    Value own(Value value) const;

private:
    Base() = default;
    static std::shared_ptr<Base> openOrCreate(const QString &folder, bool creating, QString *reason);

    QString m_folder;
    config::Configuration m_configuration;
    QString m_globalModule;
    std::unique_ptr<Store> m_store;
};

} // namespace host::engine
