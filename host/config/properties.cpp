// The key lists of every metadata object class, with their defaults.
#include "host/config/properties.h"

#include <array>

#include "host/config/identifier.h"

#include <algorithm>

#include <initializer_list>
#include <optional>

namespace host::config {
namespace {

// One row of the tables below. Every default is written as text, numbers too; append works out the
// number form, so a row cannot hold a text and a number that disagree.
struct KeyDefault {
    const char16_t *key;
    PropertyKind kind;
    const char16_t *value;
};

constexpr PropertyKind T = PropertyKind::Text;
constexpr PropertyKind I = PropertyKind::Integer;
constexpr PropertyKind F = PropertyKind::Flag;

// Keys every attribute-like object has, in the order the structure walk reads them.
const std::initializer_list<KeyDefault> kValueKeys = {
    {u"Синоним", T, u""}, {u"Тип", T, u"Строка"}, {u"Вид", T, u""},
    {u"Длина", I, u"0"}, {u"Точность", I, u"0"},
};

// Rows go to the end of the list, so the order of calls in keysOfClass fixes the positions indexOf
// later returns. {"ДлинаКода", I, "5"} becomes value "5" with number 5; a Text row gets number 0.
// Defaults do not pass through setAt, so they have to be written in canonical digits here.
void append(QList<Property> &items, std::initializer_list<KeyDefault> keys)
{
    for (const KeyDefault &s : keys) {
        const QString value = QString::fromUtf16(s.value);
        items.append({QString::fromUtf16(s.key), value, s.kind, s.kind == PropertyKind::Text ? 0 : value.toInt()});
    }
}

// The order of rows is part of the result: positions are counted in it and keys() shows it. The
// switch has no default label, so a compiler can warn about a class added without a list; such a
// class would end up with no keys.
QList<Property> keysOfClass(ObjectClass objectClass)
{
    QList<Property> items;
    switch (objectClass) {
    case ObjectClass::General:
        append(items, {{u"ПолныйИдентификатор", T, u""}, {u"Синоним", T, u""}, {u"Комментарий", T, u""},
                       {u"АвторКороткаяИнформация", T, u""}, {u"Язык", T, u"Русский"},
                       {u"Округление", T, u"Арифметическое"}, {u"НепосредственноеУдалениеОбъектов", F, u"0"}});
        break;
    // These three share one list: the five value keys take positions 0 to 4 and the three flags
    // and texts follow at 5 to 7.
    case ObjectClass::CommonAttribute:
    case ObjectClass::HeaderAttribute:
    case ObjectClass::TableAttribute:
        append(items, kValueKeys);
        append(items, {{u"НеОтрицательный", F, u"0"}, {u"РазделятьТриады", F, u"0"}, {u"Комментарий", T, u""}});
        break;
    // Spelled out in full because "Периодический" stands between "Синоним" and "Тип", where
    // kValueKeys cannot be split.
    case ObjectClass::Constant:
        append(items, {{u"Синоним", T, u""}, {u"Периодический", F, u"0"}, {u"Тип", T, u"Строка"},
                       {u"Вид", T, u""}, {u"Длина", I, u"0"}, {u"Точность", I, u"0"},
                       {u"НеОтрицательный", F, u"0"}, {u"РазделятьТриады", F, u"0"},
                       {u"ОбластьРаспространения", T, u"ВсеПользователи"}, {u"Комментарий", T, u""}});
        break;
    case ObjectClass::Enumeration:
        append(items, {{u"Синоним", T, u""}, {u"Комментарий", T, u""}});
        break;
    case ObjectClass::EnumerationValue:
        append(items, {{u"Представление", T, u""}, {u"СистемныйИдентификатор", T, u""}});
        break;
    case ObjectClass::Catalog:
        append(items, {{u"Синоним", T, u""}, {u"Владелец", T, u""}, {u"ТипКода", T, u"Числовой"},
                       {u"ДлинаКода", I, u"5"}, {u"СерииКодов", T, u"ВесьСправочник"},
                       {u"ДлинаНаименования", I, u"50"}, {u"ОсновноеПредставление", T, u"ВВидеНаименования"},
                       {u"КонтрольУникальности", F, u"1"}, {u"АвтоНумерация", F, u"1"},
                       {u"КоличествоУровней", I, u"1"}, {u"ГруппыВпереди", F, u"1"},
                       {u"СпособРедактирования", T, u"ВДиалоге"}, {u"ЕдинаяФормаЭлемента", F, u"0"},
                       {u"Комментарий", T, u""}});
        break;
    // Here "Вид" comes before "Тип", the reverse of kValueKeys, so the shared rows would give the
    // wrong order.
    case ObjectClass::CatalogAttribute:
        append(items, {{u"Синоним", T, u""}, {u"Вид", T, u""}, {u"Тип", T, u"Строка"},
                       {u"Длина", I, u"0"}, {u"Точность", I, u"0"}, {u"Периодический", F, u"0"},
                       {u"Сортировка", F, u"0"}, {u"Отбор", F, u"0"}, {u"Использование", T, u"ДляЭлемента"},
                       {u"ИзменяетсяДокументами", F, u"0"}, {u"РучноеИзменение", F, u"1"},
                       {u"Неотрицательный", F, u"0"}, {u"РазделятьТриады", F, u"0"}, {u"Комментарий", T, u""}});
        break;
    case ObjectClass::Document:
        append(items, {{u"Синоним", T, u""}, {u"Комментарий", T, u""}, {u"ОперативныйУчет", F, u"0"},
                       {u"ПериодичностьНомера", T, u"Непериодический"}, {u"ДлинаНомера", I, u"10"},
                       {u"ТипНомера", T, u"Числовой"}, {u"Автонумерация", F, u"1"},
                       {u"КонтрольУникальности", F, u"1"}, {u"БухгалтерскийУчет", F, u"0"}, {u"Расчет", F, u"0"},
                       {u"СоздаватьОперацию", T, u"НеСоздавать"}, {u"АвтонумерацияСтрок", F, u"1"},
                       {u"АвтоудалениеДвижений", F, u"1"}, {u"РедактированиеОпераций", T, u"НеРазрешать"},
                       {u"РазрешитьПроведение", F, u"1"}, {u"ОснованиеДляЛюбогоДокумента", F, u"0"}});
        break;
    case ObjectClass::BasedOn:
        append(items, {{u"Представление", T, u""}});
        break;
    case ObjectClass::Register:
        append(items, {{u"Синоним", T, u""}, {u"ТипРегистра", T, u"Остатки"},
                       {u"БыстраяОбработкаДвижений", F, u"0"}, {u"МиграцияЗапрещена", F, u"0"},
                       {u"Комментарий", T, u""}});
        break;
    case ObjectClass::Dimension:
        append(items, kValueKeys);
        append(items, {{u"Неотрицательный", F, u"0"}, {u"РазделятьТриады", F, u"0"},
                       {u"ОтборДвижений", F, u"0"}, {u"ОтборИтогов", F, u"0"}, {u"Комментарий", T, u""}});
        break;
    case ObjectClass::Resource:
        append(items, kValueKeys);
        append(items, {{u"Неотрицательный", F, u"0"}, {u"РазделятьТриады", F, u"0"}, {u"Комментарий", T, u""}});
        break;
    case ObjectClass::RegisterAttribute:
        append(items, kValueKeys);
        append(items, {{u"Неотрицательный", F, u"0"}, {u"РазделятьТриады", F, u"0"},
                       {u"Сортировка", F, u"0"}, {u"Комментарий", T, u""}});
        break;
    }
    return items;
}

// The text is what QString::number writes for its own value: "0", or
// digits without a leading zero after an optional "-".
bool isCanonicalInteger(QStringView text)
{
    const QStringView digits = text.startsWith(u'-') ? text.mid(1) : text;
    // A zero may lead only when it is the whole text. "0" passes; "007" fails on its digit count;
    // "-0" fails because one digit stands in a text of two characters. An empty text and a lone
    // "-" fail as having no digits.
    if (digits.isEmpty() || (digits.front() == u'0' && (digits.size() > 1 || digits.size() != text.size())))
        return false;
    // Compared with the plain digits, not QChar::isDigit, which also takes digits of other
    // scripts; numberOf subtracts '0' from each and would get a wrong number from those.
    for (const QChar ch : digits)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// The value of a flag (0 or 1) or an integer, or nothing when it is not one.
std::optional<int> numberOf(PropertyKind kind, const QString &value)
{
    // Exactly one character is accepted, so "01" is no flag. Spaces have to be trimmed by the
    // caller.
    if (kind == PropertyKind::Flag) {
        if (value == u"0" || value == u"1")
            return value == u"1" ? 1 : 0;
        return std::nullopt;
    }
    // Canonical digits short enough not to overflow, what descriptions
    // mostly hold, are read here; any other text as QString reads it.
    if (value.size() <= 9 && isCanonicalInteger(value)) {
        // Nine characters give at most 999999999, below the int limit of 2147483647, so the loop
        // cannot overflow. For "-3" the sign is skipped, 3 is read and then negated.
        int number = 0;
        for (const QChar ch : value)
            if (ch != u'-')
                number = number * 10 + (ch.unicode() - u'0');
        return value.startsWith(u'-') ? -number : number;
    }
    // Reached by "+12", "007" and numbers of ten digits or more: 2147483647 is still read, while
    // 99999999999 is out of range and gives nothing.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

// Points at a shared empty list, so m_keys is never null and a set without a class needs no
// special case: indexOf finds nothing and returns -1.
PropertySet::PropertySet()
{
    static const QList<Property> none;
    m_keys = &none;
}

// The lists live until the program ends, which lets sets hold a plain pointer to them and be
// copied freely.
const QList<Property> &PropertySet::keysOf(ObjectClass objectClass)
{
    // Made once per class and shared by every set of the class.
    static const auto all = [] {
        // Sized by the last enumerator: RegisterAttribute is 14, so there are 15 lists. A class
        // added to the enum has to go before it, or the array must be sized by the new last one.
        std::array<QList<Property>, std::size_t(ObjectClass::RegisterAttribute) + 1> classes;
        for (std::size_t i = 0; i < classes.size(); ++i) {
            QList<Property> &keys = classes[i];
            keys = keysOfClass(ObjectClass(i));
            // indexOf relies on it.
            for (qsizetype a = 0; a < keys.size(); ++a)
                for (qsizetype b = a + 1; b < keys.size(); ++b)
                    Q_ASSERT_X(!sameIdentifier(keys[a].key, keys[b].key), "PropertySet",
                               "keys that differ only in letter case");
        }
        return classes;
    }();
    return all[std::size_t(objectClass)];
}

PropertySet PropertySet::defaults(ObjectClass objectClass)
{
    PropertySet set;
    set.m_keys = &keysOf(objectClass);
    return set;
}

// The pointer leads into the class's list or into this set's own values. Do not keep it over a set
// or setAt: these may move the values, and a pointer to a default does not follow a value given
// later.
const Property *PropertySet::find(QStringView key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? nullptr : &at(i);
}

qsizetype PropertySet::indexOf(QStringView key) const
{
    // Keys are mostly spelled as the class spells them, which needs no case
    // folding; a class has no two keys that differ only in letter case. A
    // class has a dozen keys of mostly different lengths: they are compared
    // in place.
    const QList<Property> &keys = *m_keys;
    // The first pass can return at once without missing a better match, as no two keys of a class
    // fold together. "длинакода" fails here and is found by the second pass at position 3 of a
    // catalog; an unknown key costs both passes.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString &k = keys[i].key;
        if (k.size() == key.size() && std::equal(k.begin(), k.end(), key.begin()))
            return i;
    }
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (sameIdentifier(keys[i].key, key))
            return i;
    return -1;
}

// The index has to be a position of keys(); unlike textAt and integerAt, this does not take -1.
// Given values lie in the order they were set, so they are searched by index.
const Property &PropertySet::at(qsizetype index) const
{
    for (const Given &given : m_given)
        if (given.index == index)
            return given.property;
    return m_keys->at(index);
}

// Keeps at most one entry per position: a second value for a key overwrites the first. A new entry
// starts as a copy of the default, which brings the key and kind along. The pointer holds until
// the next append.
Property *PropertySet::givenAt(qsizetype index)
{
    for (Given &given : m_given)
        if (given.index == index)
            return &given.property;
    m_given.append({index, m_keys->at(index)});
    return &m_given.back().property;
}

// An unknown key and an empty value both give an empty text; find tells them apart.
QString PropertySet::text(QStringView key) const
{
    return textAt(indexOf(key));
}

int PropertySet::integer(QStringView key) const
{
    return integerAt(indexOf(key));
}

QString PropertySet::textAt(qsizetype index) const
{
    return index < 0 ? QString() : at(index).value;
}

int PropertySet::integerAt(qsizetype index) const
{
    if (index < 0)
        return 0;
    // A Text value is parsed on each call and gives 0 when it is no number, since setAt leaves its
    // number field alone.
    const Property &p = at(index);
    return p.kind == PropertyKind::Text ? p.value.toInt() : p.number;
}

bool PropertySet::flag(QStringView key) const
{
    return integer(key) != 0;
}

bool PropertySet::set(QStringView key, const QString &value)
{
    const qsizetype i = indexOf(key);
    return i >= 0 && setAt(i, value);
}

// The value is checked before givenAt is called, so a refused one leaves the set as it was,
// without an entry. Text is stored as written, outer spaces included.
bool PropertySet::setAt(qsizetype index, const QString &value)
{
    const PropertyKind kind = m_keys->at(index).kind;
    if (kind == PropertyKind::Text) {
        givenAt(index)->value = value;
        return true;
    }
    const QString trimmed = value.trimmed();
    const std::optional<int> number = numberOf(kind, trimmed);
    if (!number)
        return false;
    // An integer is kept in its canonical digits, which the text mostly
    // has already.
    Property *p = givenAt(index);
    // " 007 " is trimmed to "007", read as 7 and stored as "7"; "-0" becomes "0". Flags are "0" or
    // "1" by now and need no rewriting.
    p->value = kind == PropertyKind::Integer && !isCanonicalInteger(trimmed) ? QString::number(*number) : trimmed;
    p->number = *number;
    return true;
}

} // namespace host::config
