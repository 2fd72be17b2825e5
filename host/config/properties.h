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
    QString value;        // integers and flags in decimal digits
    PropertyKind kind = PropertyKind::Text;
    int number = 0;       // the value of an integer or a flag
};

} // namespace host::config

Q_DECLARE_TYPEINFO(host::config::Property, Q_RELOCATABLE_TYPE);

namespace host::config {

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

// The keys of an object with their values. The keys and default values of
// a class are held once; a set holds only the values given otherwise, so the
// many attributes of a large configuration stay small.
class PropertySet {
public:
    // A set without keys.
    PropertySet();
    // Every key of the class with its default value.
    static PropertySet defaults(ObjectClass objectClass);
    // The keys of the class with their defaults, in the class's order.
    static const QList<Property> &keysOf(ObjectClass objectClass);

    // Keys are matched without regard to letter case ("НеОтрицательный" and
    // "Неотрицательный" are one key).
    const Property *find(QStringView key) const;
    // The position of the key among keys(), or -1.
    qsizetype indexOf(QStringView key) const;
    QString text(QStringView key) const;
    int integer(QStringView key) const;
    bool flag(QStringView key) const;
    // The same for a key found before: a position of keys(), or -1 for none.
    QString textAt(qsizetype index) const;
    int integerAt(qsizetype index) const;

    // The keys of the set's class with their defaults.
    const QList<Property> &keys() const { return *m_keys; }
    // The key at a position of keys() with its value in this set.
    const Property &at(qsizetype index) const;

    // False when the class has no such key or the value does not suit its kind
    // (an integer or a flag 0/1).
    bool set(QStringView key, const QString &value);
    // The same for the key at a position indexOf gave.
    bool setAt(qsizetype index, const QString &value);
    // Room for that many values given otherwise than the defaults.
    void reserve(qsizetype given) { m_given.reserve(given); }

private:
    struct Given {
        qsizetype index;
        Property property;
    };

    Property *givenAt(qsizetype index);

    const QList<Property> *m_keys;
    QList<Given> m_given;
};

} // namespace host::config
