// The configuration of a base: every metadata object the host knows, in the
// host's numbering order, with case-insensitive lookups by identifier.
//
// Invariants a Configuration built by readConfiguration keeps:
//  (1) identifiers are valid and unique (letter case ignored) within each list;
//  (2) every kind named by a reference type, owner, based-on entry or posting
//      rule names an existing object of the right class;
//  (3) the owner chain of catalogs has no cycle;
//  (4) number types have 0 <= precision <= length <= 29.
#pragma once

#include "host/config/properties.h"
#include "host/config/value_type.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace host::config {

// Any attribute-like object: catalog, header and table attributes, common
// document attributes, constants, register dimensions, resources and attributes.
struct AttributeDef {
    QString identifier;
    int line = 0;           // where the description defines it
    PropertySet properties;
    ValueType type;          // from the keys Тип, Вид, Длина, Точность
    bool periodic = false;  // key Периодический
    bool nonNegative = false;
};

} // namespace host::config

// Moved in memory as its bytes when a list grows.
Q_DECLARE_TYPEINFO(host::config::AttributeDef, Q_RELOCATABLE_TYPE);

namespace host::config {

struct EnumValueDef {
    QString identifier;
    int line = 0;
    PropertySet properties;
    QString presentation() const { return properties.text(u"Представление"); }
    QString systemId() const { return properties.text(u"СистемныйИдентификатор"); }
};

struct EnumerationDef {
    QString identifier;
    int line = 0;
    PropertySet properties;
    QList<EnumValueDef> values;
    // Index into values, or -1.
    int indexOf(QStringView valueIdentifier) const;
};

enum class CodeSeries { WholeCatalog, WithinParent };

struct CatalogDef {
    QString identifier;
    int line = 0;
    PropertySet properties;
    QList<AttributeDef> attributes;
    QString owner;                 // identifier of the owner catalog, or empty
    bool numericCodes = true;      // ТипКода "Числовой"
    int codeLength = 0;
    CodeSeries series = CodeSeries::WholeCatalog;
    bool uniqueCodes = true;       // КонтрольУникальности
    bool autoNumbering = true;
    int levels = 1;                // КоличествоУровней; groups need at least 2
    bool groupsFirst = true;       // ГруппыВпереди: selection windows list groups first
    int nameLength = 0;
    const AttributeDef *attribute(QStringView identifier) const;
};

struct BasedOnDef {
    QString identifier;
    int line = 0;
    PropertySet properties;
};

// Posting a document writes dated values of periodic attributes of the
// element named in each table line: attribute = source, on the document's date.
struct PostingMove {
    QString attribute;   // periodic attribute of the element's catalog
    QString source;      // table, header or common attribute of the document
};

struct PostingRule {
    QString elementAttribute;   // table attribute of catalog type
    int line = 0;
    QList<PostingMove> moves;
};

struct DocumentDef {
    QString identifier;
    int line = 0;
    PropertySet properties;
    QList<AttributeDef> header;
    QList<AttributeDef> table;
    QList<BasedOnDef> basedOn;
    std::optional<PostingRule> posting;
    bool numericNumbers = true;   // ТипНомера "Числовой"
    int numberLength = 0;
    bool uniqueNumbers = true;
    const AttributeDef *headerAttribute(QStringView identifier) const;
    const AttributeDef *tableAttribute(QStringView identifier) const;
};

struct RegisterDef {
    QString identifier;
    int line = 0;
    PropertySet properties;
    QList<AttributeDef> dimensions;
    QList<AttributeDef> resources;
    QList<AttributeDef> attributes;
};

class Configuration {
public:
    Configuration();

    QString identifier;
    PropertySet general;
    QList<AttributeDef> commonAttributes;
    QList<AttributeDef> constants;
    QList<EnumerationDef> enumerations;
    QList<CatalogDef> catalogs;
    QList<DocumentDef> documents;
    QList<RegisterDef> registers;

    // Lookups by identifier, letter case ignored; nullptr when there is none.
    const CatalogDef *catalog(QStringView identifier) const;
    const DocumentDef *document(QStringView identifier) const;
    const EnumerationDef *enumeration(QStringView identifier) const;
    const AttributeDef *constant(QStringView identifier) const;
    const AttributeDef *commonAttribute(QStringView identifier) const;
    const RegisterDef *registerKind(QStringView identifier) const;

    // Remembers where each kind's identifier stands, so that the lookups
    // above find a kind without searching the lists; readConfiguration calls
    // it. A lookup checks the kind found there and searches the list when
    // there is none, so lists changed afterwards are still answered.
    void indexIdentifiers();

    // The object a reference type's kind names exists (an empty kind is "any").
    bool kindExists(BaseType base, QStringView kind) const;
    // The kind as the configuration spells it, or empty when there is none.
    QString canonicalKind(BaseType base, QStringView kind) const;

private:
    // Upper-cased identifier -> position of its first kind in the list.
    struct Positions {
        QHash<QString, int> catalogs, documents, enumerations, registers, constants, commonAttributes;
    };
    Positions m_positions;
};

// Reads a configuration description (the text of the stream "Main MetaData
// Stream", already decoded). Throws FormatError naming the line at fault.
Configuration readConfiguration(const QString &text);

} // namespace host::config
