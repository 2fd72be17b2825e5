// The key lists of every metadata object class, with their defaults.
#include "host/config/properties.h"

#include <array>

#include "host/config/identifier.h"

#include <initializer_list>

namespace host::config {
namespace {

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

void append(QList<Property> &items, std::initializer_list<KeyDefault> keys)
{
    for (const KeyDefault &s : keys)
        items.append({QString::fromUtf16(s.key), s.kind, QString::fromUtf16(s.value)});
}

QList<Property> keysOf(ObjectClass objectClass)
{
    QList<Property> items;
    switch (objectClass) {
    case ObjectClass::General:
        append(items, {{u"ПолныйИдентификатор", T, u""}, {u"Синоним", T, u""}, {u"Комментарий", T, u""},
                       {u"АвторКороткаяИнформация", T, u""}, {u"Язык", T, u"Русский"},
                       {u"Округление", T, u"Арифметическое"}, {u"НепосредственноеУдалениеОбъектов", F, u"0"}});
        break;
    case ObjectClass::CommonAttribute:
    case ObjectClass::HeaderAttribute:
    case ObjectClass::TableAttribute:
        append(items, kValueKeys);
        append(items, {{u"НеОтрицательный", F, u"0"}, {u"РазделятьТриады", F, u"0"}, {u"Комментарий", T, u""}});
        break;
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

bool suitsKind(PropertyKind kind, const QString &value)
{
    switch (kind) {
    case PropertyKind::Text:
        return true;
    case PropertyKind::Integer: {
        bool ok = false;
        value.toInt(&ok);
        return ok;
    }
    case PropertyKind::Flag:
        return value == u"0" || value == u"1";
    }
    return false;
}

} // namespace

PropertySet PropertySet::defaults(ObjectClass objectClass)
{
    // Made once per class; every set shares them until it changes a value.
    static const auto all = [] {
        std::array<QList<Property>, std::size_t(ObjectClass::RegisterAttribute) + 1> lists;
        for (std::size_t i = 0; i < lists.size(); ++i)
            lists[i] = keysOf(ObjectClass(i));
        return lists;
    }();
    PropertySet set;
    set.m_items = all[std::size_t(objectClass)];
    return set;
}

const Property *PropertySet::find(QStringView key) const
{
    for (const Property &p : m_items)
        if (sameIdentifier(p.key, key))
            return &p;
    return nullptr;
}

Property *PropertySet::findMutable(QStringView key)
{
    // The items may be shared with the class's defaults: they are copied
    // before one changes.
    m_items.detach();
    return const_cast<Property *>(std::as_const(*this).find(key));
}

QString PropertySet::text(QStringView key) const
{
    const Property *p = find(key);
    return p ? p->value : QString();
}

int PropertySet::integer(QStringView key) const
{
    const Property *p = find(key);
    return p ? p->value.toInt() : 0;
}

bool PropertySet::flag(QStringView key) const
{
    return integer(key) != 0;
}

bool PropertySet::set(QStringView key, const QString &value)
{
    Property *p = findMutable(key);
    if (!p)
        return false;
    const QString trimmed = p->kind == PropertyKind::Text ? value : value.trimmed();
    if (!suitsKind(p->kind, trimmed))
        return false;
    p->value = p->kind == PropertyKind::Integer ? QString::number(trimmed.toInt()) : trimmed;
    return true;
}

} // namespace host::config
