// Lookups of the configuration model.
#include "host/config/configuration.h"

#include "host/config/identifier.h"

namespace host::config {
namespace {

// Finds metadata objects by identifier, with outer spaces trimmed. Kinds held directly by
// Configuration go through findIndexed, which tries the position noted by indexIdentifiers and
// falls back to this linear search; the attributes of one catalog or document are searched
// directly. canonicalKind and kindExists build on those lookups. The pointers returned lead into
// the lists themselves, so changing a list can leave them dangling.
template <typename T>
const T *findByIdentifier(const QList<T> &items, QStringView identifier)
{
    const QStringView wanted = identifier.trimmed();
    for (const T &item : items)
        if (sameIdentifier(item.identifier, wanted))
            return &item;
    return nullptr;
}

// findByIdentifier through the positions `indexIdentifiers` noted: the item
// there is taken when it matches; otherwise the list is searched.
template <typename T>
const T *findIndexed(const QList<T> &items, const QHash<QString, int> &positions, QStringView identifier)
{
    const QStringView wanted = identifier.trimmed();
    if (!positions.isEmpty()) {
        // -1 marks an identifier missing from the index.
        const int i = positions.value(identifierKey(wanted), -1);
        // The index may be older than the list, so the bounds are tested before the item is
        // touched, and then its identifier. A noted position 3 in a list cut to two items leads to
        // the search below.
        if (i >= 0 && i < items.size() && sameIdentifier(items[i].identifier, wanted))
            return &items[i];
    }
    return findByIdentifier(items, wanted);
}

template <typename T>
QHash<QString, int> positionsOf(const QList<T> &items)
{
    QHash<QString, int> positions;
    for (int i = 0; i < items.size(); ++i) {
        const QString key = identifierKey(items[i].identifier);
        // The first item keeps its place, as in a linear search: for A, B, a the key of A stays at
        // 0.
        if (!positions.contains(key))
            positions.insert(key, i);
    }
    return positions;
}

} // namespace

int EnumerationDef::indexOf(QStringView valueIdentifier) const
{
    const QStringView wanted = valueIdentifier.trimmed();
    for (int i = 0; i < values.size(); ++i)
        if (sameIdentifier(values[i].identifier, wanted))
            return i;
    return -1;
}

const AttributeDef *CatalogDef::attribute(QStringView id) const
{
    return findByIdentifier(attributes, id);
}

const AttributeDef *DocumentDef::headerAttribute(QStringView id) const
{
    return findByIdentifier(header, id);
}

const AttributeDef *DocumentDef::tableAttribute(QStringView id) const
{
    return findByIdentifier(table, id);
}

Configuration::Configuration() : general(PropertySet::defaults(ObjectClass::General)) {}

const CatalogDef *Configuration::catalog(QStringView id) const
{
    return findIndexed(catalogs, m_positions.catalogs, id);
}
const DocumentDef *Configuration::document(QStringView id) const
{
    return findIndexed(documents, m_positions.documents, id);
}
const EnumerationDef *Configuration::enumeration(QStringView id) const
{
    return findIndexed(enumerations, m_positions.enumerations, id);
}
const AttributeDef *Configuration::constant(QStringView id) const
{
    return findIndexed(constants, m_positions.constants, id);
}
const AttributeDef *Configuration::commonAttribute(QStringView id) const
{
    return findIndexed(commonAttributes, m_positions.commonAttributes, id);
}
const RegisterDef *Configuration::registerKind(QStringView id) const
{
    return findIndexed(registers, m_positions.registers, id);
}

void Configuration::indexIdentifiers()
{
    // The values follow the order in which Positions declares its fields. All six have the same
    // type, so a swapped pair would still compile and merely send lookups to wrong positions.
    m_positions = Positions{positionsOf(catalogs), positionsOf(documents), positionsOf(enumerations),
                            positionsOf(registers), positionsOf(constants), positionsOf(commonAttributes)};
}

// Base types that are not references have no kinds and give an empty text, as an unknown kind
// does.
QString Configuration::canonicalKind(BaseType base, QStringView kind) const
{
    switch (base) {
    case BaseType::Enumeration:
        if (const auto *e = enumeration(kind))
            return e->identifier;
        break;
    case BaseType::Catalog:
        if (const auto *c = catalog(kind))
            return c->identifier;
        break;
    case BaseType::Document:
        if (const auto *d = document(kind))
            return d->identifier;
        break;
    default:
        break;
    }
    return {};
}

bool Configuration::kindExists(BaseType base, QStringView kind) const
{
    // A blank kind is acceptable for a reference type alone; a named kind on a number or text
    // fails below, because canonicalKind finds nothing.
    if (kind.trimmed().isEmpty())
        return isReferenceType(base);
    return !canonicalKind(base, kind).isEmpty();
}

} // namespace host::config
