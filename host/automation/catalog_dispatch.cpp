// The catalog object's members.
#include "host/automation/catalog_dispatch.h"

#include "host/automation/named_members.h"
#include "host/automation/variant_values.h"

namespace host::automation {

using namespace platform::com;

// The attribute names are taken from m_object because the parameter is already empty after the
// move. This needs m_object to be declared before m_attributeNames, since members are initialised
// in order of declaration.
CatalogDispatch::CatalogDispatch(OpenBasePtr open, std::unique_ptr<engine::CatalogObject> object)
    : DispatchObject(table()), m_open(std::move(open)), m_object(std::move(object)),
      m_attributeNames(identifiersOf(m_object->definition().attributes))
{
}

const DispatchTable<CatalogDispatch> &CatalogDispatch::table()
{
    // Built on the first call and shared by all catalog objects. An entry with a second function
    // can also be assigned to; the others have no setter. The catalog's own attributes are not
    // here, as they differ by definition: extraMemberId and invokeExtra serve them.
    static const DispatchTable<CatalogDispatch> t{
        {u"НайтиПоКоду", &CatalogDispatch::findByCode},
        {u"ЭтоГруппа", &CatalogDispatch::isGroup},
        {u"Наименование", &CatalogDispatch::name, &CatalogDispatch::setName},
        {u"Код", &CatalogDispatch::code, &CatalogDispatch::setCode},
        {u"ПолучитьАтрибут", &CatalogDispatch::getAttribute},
        {u"УстановитьАтрибут", &CatalogDispatch::setAttribute},
        {u"Записать", &CatalogDispatch::write},
        {u"ИспользоватьДату", &CatalogDispatch::useDate},
        {u"НазначитьТип", &CatalogDispatch::assignType},
        {u"ТипЗначенияРеквизита", &CatalogDispatch::valueType},
        {u"Вид", &CatalogDispatch::kind},
        {u"ТекущийЭлемент", &CatalogDispatch::currentElement},
        {u"Выбрать", &CatalogDispatch::choose},
        {u"ИспользоватьВладельца", &CatalogDispatch::useOwner},
        {u"ПорядокКодов", &CatalogDispatch::codeOrder},
        {u"ВыбратьЭлементы", &CatalogDispatch::selectElements},
        {u"ПолучитьЭлемент", &CatalogDispatch::nextElement},
        {u"Родитель", &CatalogDispatch::parent, &CatalogDispatch::setParent},
        {u"Владелец", &CatalogDispatch::owner},
        {u"НоваяГруппа", &CatalogDispatch::newGroup},
        {u"Новый", &CatalogDispatch::newElement},
        {u"Выбран", &CatalogDispatch::selected},
    };
    return t;
}

QString CatalogDispatch::typeName()
{
    return config::baseTypeName(config::BaseType::Catalog);
}

Variant CatalogDispatch::findByCode(Args &args)
{
    // The second argument (whether to search all levels) is accepted: every
    // search covers all levels.
    args.expectCount(1, 2);
    return yesNo(m_object->findByCode(argumentValue(args, 0)));
}

Variant CatalogDispatch::isGroup(Args &args)
{
    args.expectCount(0, 0);
    // The position is tested first, so that an object with no current element answers no and
    // isGroup() is not asked.
    return yesNo(m_object->positioned() && m_object->isGroup());
}

Variant CatalogDispatch::name(Args &args)
{
    args.expectCount(0, 0);
    return Variant(m_object->name());
}

void CatalogDispatch::setName(const Variant &value)
{
    m_object->setName(DispatchArgs::textOf(value));
}

Variant CatalogDispatch::code(Args &args)
{
    args.expectCount(0, 0);
    return Variant(m_object->code());
}

void CatalogDispatch::setCode(const Variant &value)
{
    m_object->setCode(DispatchArgs::textOf(value));
}

Variant CatalogDispatch::getAttribute(Args &args)
{
    args.expectCount(1, 1);
    // Here the attribute is looked up by the name given at run time; invokeExtra reaches the same
    // values through the attribute's definition.
    return toVariant(m_open, m_object->attribute(args.text(0)));
}

Variant CatalogDispatch::setAttribute(Args &args)
{
    args.expectCount(2, 2);
    m_object->setAttribute(args.text(0), argumentValue(args, 1));
    return {};
}

Variant CatalogDispatch::write(Args &args)
{
    args.expectCount(0, 0);
    m_object->write();
    return {};
}

Variant CatalogDispatch::useDate(Args &args)
{
    // The second argument (whether the date also holds for writing) is
    // accepted: the object reads and writes on one date.
    args.expectCount(1, 2);
    m_object->useDate(dateArgument(args, 0, QStringLiteral("ИспользоватьДату")));
    return {};
}

Variant CatalogDispatch::assignType(Args &args)
{
    args.expectCount(2, 4);
    // The two optional numbers are tested separately, and each one left out counts as 0. With only
    // two arguments the call passes 0 and 0.
    m_object->assignType(args.text(0), args.text(1), args.has(2) ? args.integer(2) : 0,
                         args.has(3) ? args.integer(3) : 0);
    return {};
}

Variant CatalogDispatch::valueType(Args &args)
{
    // The host's own member, for the global module: the type as a text that
    // НазначитьТип accepts back, "" while an open-type attribute has none.
    // It tells what a value cannot, that an empty date is a date.
    args.expectCount(1, 1);
    const engine::ValueType type = m_object->valueType(args.text(0));
    // The undefined type is turned into an empty string here instead of using its own text.
    return Variant(type.base == engine::BaseType::Undefined ? QString() : type.text());
}

Variant CatalogDispatch::kind(Args &args)
{
    args.expectCount(0, 0);
    return Variant(m_object->kind());
}

Variant CatalogDispatch::currentElement(Args &args)
{
    args.expectCount(0, 0);
    return toVariant(m_open, m_object->currentElement());
}

Variant CatalogDispatch::choose(Args &args)
{
    args.expectCount(0, 2);
    // Without a first argument the chooser gets an empty title. A second argument is accepted but
    // not read.
    const QString title = args.has(0) ? args.text(0) : QString();
    // The chooser belongs to the open base, so this code does not depend on whether there are
    // windows. It gets the catalog's definition and the reference id of the current owner filter.
    const std::optional<engine::ElementRecord> chosen = m_open->chooser->chooseElement(
        *m_open->base, m_object->definition(), m_object->ownerFilter().referenceId(), title);
    // No choice, for example a cancelled one, answers no and leaves the current element as it was.
    if (!chosen)
        return yesNo(false);
    // The record only identifies the element: a value is built from its catalog and id, passed
    // through the base's own(), and made current.
    m_object->setCurrent(m_open->base->own(engine::Value::element(chosen->catalog, chosen->id)));
    return yesNo(true);
}

Variant CatalogDispatch::useOwner(Args &args)
{
    args.expectCount(1, 2);
    // Only the first argument is used; the second is accepted and not read.
    m_object->useOwner(argumentValue(args, 0));
    return {};
}

Variant CatalogDispatch::codeOrder(Args &args)
{
    // Selections are always in code order.
    args.expectCount(0, 0);
    return {};
}

Variant CatalogDispatch::selectElements(Args &args)
{
    args.expectCount(0, 1);
    // A program calls this first and then ПолучитьЭлемент until that answers no. The place in the
    // selection is kept by m_object, not by this class.
    return yesNo(m_object->selectElements());
}

Variant CatalogDispatch::nextElement(Args &args)
{
    args.expectCount(0, 1);
    // The answer tells whether there was a next element, so it can serve directly as a loop
    // condition.
    return yesNo(m_object->nextElement());
}

Variant CatalogDispatch::parent(Args &args)
{
    args.expectCount(0, 0);
    return toVariant(m_open, m_object->parent());
}

void CatalogDispatch::setParent(const Variant &value)
{
    // Unlike the name and the code, which are set as text, the parent is passed on as a value.
    m_object->setParent(fromVariant(value));
}

Variant CatalogDispatch::owner(Args &args)
{
    args.expectCount(0, 0);
    return toVariant(m_open, m_object->owner());
}

Variant CatalogDispatch::newGroup(Args &args)
{
    args.expectCount(0, 0);
    m_object->createGroup();
    return {};
}

Variant CatalogDispatch::newElement(Args &args)
{
    args.expectCount(0, 0);
    m_object->createElement();
    return {};
}

Variant CatalogDispatch::selected(Args &args)
{
    args.expectCount(0, 0);
    // This is the same test that ЭтоГруппа makes before it looks at the element.
    return yesNo(m_object->positioned());
}

std::optional<DISPID> CatalogDispatch::extraMemberId(const QString &name)
{
    // The id stands for the name's position in m_attributeNames. invokeExtra uses that position in
    // the definition's attribute list, so both must keep the same order.
    return namedMemberId(m_attributeNames, name);
}

Variant CatalogDispatch::invokeExtra(DISPID id, WORD, DispatchArgs &args, const Variant *putValue)
{
    const QList<config::AttributeDef> &attributes = m_object->definition().attributes;
    // The list's size bounds the index: with 3 attributes only positions 0 to 2 are usable, and an
    // id outside them gives no index.
    const std::optional<qsizetype> index = namedMemberIndex(id, attributes.size());
    // The caller gets the standard COM status for an unknown member, not a text error.
    if (!index)
        throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
    const config::AttributeDef &attribute = attributes[*index];
    // An attribute is a plain property, so arguments are refused for reading and assignment alike.
    // The assigned value comes separately, in putValue.
    args.expectCount(0, 0);
    // The pointer alone tells an assignment from a read; the invocation flags are left unnamed and
    // unused.
    if (putValue) {
        m_object->setAttribute(attribute, fromVariant(*putValue));
        return {};
    }
    // Converted as in ПолучитьАтрибут, so both ways of reading an attribute give a program the
    // same kind of result.
    return toVariant(m_open, m_object->attribute(attribute));
}

} // namespace host::automation
