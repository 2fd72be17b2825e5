// The properties of a metadata object: the keys the structure walk reads
// (Синоним, Длина, ТипКода ...) with their values, in a fixed order per
// object class. Flags and integers keep a number form, so that the host
// answers them as numbers (1 and 0 for flags).
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace host::config {

enum class PropertyKind { Text, Integer, Flag };

struct Property {
    QString key;          // as the configuration spells it
    PropertyKind kind = PropertyKind::Text;
    QString value;        // integers and flags in decimal digits
};

// The classes of metadata objects, each with its own list of keys.
enum class ObjectClass {
    General,
    CommonAttribute,
    Constant,
    Enumeration,
    EnumerationValue,
    Catalog,
    CatalogAttribute,
    Document,
    HeaderAttribute,
    TableAttribute,
    BasedOn,
    Register,
    Dimension,
    Resource,
    RegisterAttribute,
};

class PropertySet {
public:
    // Every key of the class with its default value.
    static PropertySet defaults(ObjectClass objectClass);

    // Keys are matched without regard to letter case ("НеОтрицательный" and
    // "Неотрицательный" are one key).
    const Property *find(QStringView key) const;
    QString text(QStringView key) const;
    int integer(QStringView key) const;
    bool flag(QStringView key) const;

    // False when the class has no such key or the value does not suit its kind
    // (an integer or a flag 0/1).
    bool set(QStringView key, const QString &value);

    const QList<Property> &all() const { return m_items; }

private:
    Property *findMutable(QStringView key);
    QList<Property> m_items;
};

} // namespace host::config
