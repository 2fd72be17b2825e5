// Value objects over live cells.
#include "host/automation/value_objects.h"

#include "host/automation/named_members.h"
#include "host/automation/variant_values.h"
#include "host/engine/catalog_object.h"
#include "host/engine/conversion.h"

namespace host::automation {

using namespace platform::com;
using engine::BaseType;

// Wraps catalog elements, documents and enumeration values as IDispatch objects that answer
// members by name. makeValueObject picks the class from the cell's base type, and the object keeps
// the open base and the shared cell, reading the cell again during a call instead of caching what
// it held. Fixed members come from a static dispatch table. An attribute name of an element or
// document goes in two steps: extraMemberId turns it into an id, and invokeExtra turns the id back
// into a list position and reads the attribute. Attribute values leave through toVariant, which
// comes back to makeValueObject for references.
ComPtr<IDispatch> makeValueObject(const OpenBasePtr &open, const engine::ValueCellPtr &cell)
{
    switch (cell->value.base()) {
    case BaseType::Catalog:
        return ComPtr<IDispatch>::adopt(new ElementValue(open, cell));
    case BaseType::Document:
        return ComPtr<IDispatch>::adopt(new DocumentValue(open, cell));
    case BaseType::Enumeration:
        return ComPtr<IDispatch>::adopt(new EnumValue(open, cell));
    default:
        // Reached for Undefined, Number, String and Date cells. Where Qt assertions are compiled
        // out, the caller gets a null pointer here instead of a stop.
        Q_ASSERT_X(false, "makeValueObject", "not a reference value");
        return {};
    }
}

// ---- Catalog elements ------------------------------------------------------

ElementValue::ElementValue(OpenBasePtr open, engine::ValueCellPtr cell)
    : DispatchObject(table()), m_open(std::move(open)), m_cell(std::move(cell))
{
}

// Holds the members that do not depend on the catalog's kind. The function-local static is built
// on the first call and shared by all elements.
const DispatchTable<ElementValue> &ElementValue::table()
{
    static const DispatchTable<ElementValue> t{
        {u"Наименование", &ElementValue::name},
        {u"Код", &ElementValue::code},
        {u"Вид", &ElementValue::kind},
        {u"Выбран", &ElementValue::selected},
        {u"Владелец", &ElementValue::owner},
        {u"Родитель", &ElementValue::parent},
        {u"ЭтоГруппа", &ElementValue::isGroup},
    };
    return t;
}

// Gives the name of the base type, the same for elements of all catalogs; kind() tells which
// catalog it is.
QString ElementValue::typeName()
{
    return config::baseTypeName(BaseType::Catalog);
}

// The cell is shared, so its value can change type after this object was made; the base type is
// therefore tested before the base is asked for an element. The members below treat nullopt as "no
// element" and answer with empty texts or 0.
std::optional<engine::ElementRecord> ElementValue::record() const
{
    if (m_cell->value.base() != BaseType::Catalog)
        return std::nullopt;
    return m_open->base->elementRecord(m_cell->value);
}

// Works from the kind in the value, not from a stored record, so an empty element still knows its
// catalog and attributes. The result points into the configuration and is nullptr when the value
// is no catalog value or its kind is not found.
const config::CatalogDef *ElementValue::catalog() const
{
    return m_cell->value.base() == BaseType::Catalog ? m_open->base->configuration().catalog(m_cell->value.kind())
                                                     : nullptr;
}

Variant ElementValue::name(DispatchArgs &)
{
    const auto r = record();
    return Variant(r ? r->name : QString());
}

Variant ElementValue::code(DispatchArgs &)
{
    const auto r = record();
    return Variant(r ? r->code : QString());
}

// Answers with the spelling of the definition, not that of the value, and needs no record.
Variant ElementValue::kind(DispatchArgs &)
{
    const config::CatalogDef *def = catalog();
    return Variant(def ? def->identifier : QString());
}

// Depends on the record being found, not on the cell merely holding a catalog value.
Variant ElementValue::selected(DispatchArgs &)
{
    return yesNo(record().has_value());
}

Variant ElementValue::owner(DispatchArgs &)
{
    return toVariant(m_open, m_open->base->ownerOf(m_cell->value));
}

Variant ElementValue::parent(DispatchArgs &)
{
    return toVariant(m_open, m_open->base->parentOf(m_cell->value));
}

Variant ElementValue::isGroup(DispatchArgs &)
{
    const auto r = record();
    // Without a record the test stops before isGroup is read, and the answer is 0.
    return yesNo(r && r->isGroup);
}

// Attribute names depend on the kind the cell holds at this moment, so they cannot stand in the
// static table. The id stands for a position in def->attributes; invokeExtra must use the same
// list in the same order.
std::optional<DISPID> ElementValue::extraMemberId(const QString &name)
{
    const config::CatalogDef *def = catalog();
    return def ? namedMemberId(identifiersOf(def->attributes), name) : std::nullopt;
}

namespace {

// The default value of a value object: its presentation, as the host's
// language shows the value, so that the platform's conversion to text gives
// what a user sees of it.
Variant presentationValue(const OpenBasePtr &open, const engine::ValueCellPtr &cell, DispatchArgs &args)
{
    args.expectCount(0, 0);
    return Variant(open->base->presentation(cell->value));
}

} // namespace

Variant ElementValue::invokeExtra(DISPID id, WORD, DispatchArgs &args, const Variant *putValue)
{
    // Handled before the catalog is looked up, so that the default value does not need a known
    // kind.
    if (id == DISPID_VALUE && !putValue)
        return presentationValue(m_open, m_cell, args);
    const config::CatalogDef *def = catalog();
    const std::optional<qsizetype> index = def ? namedMemberIndex(id, def->attributes.size()) : std::nullopt;
    // Attributes are read-only here: an attempt to write one gets the same status as an unknown
    // id.
    if (!index || putValue)
        throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
    args.expectCount(0, 0);
    const config::AttributeDef &attribute = def->attributes[*index];
    // With no element to read, the answer is made from the attribute's declared type alone, and no
    // catalog object is created.
    if (!record())
        return toVariant(m_open, engine::initialValue(attribute.type));
    // A separate catalog object is made for this one read, placed on the element and destroyed on
    // return, so no position is carried over to the next call.
    std::unique_ptr<engine::CatalogObject> reader = m_open->base->createCatalogObject(def->identifier);
    reader->setCurrent(m_cell->value);
    return toVariant(m_open, reader->attribute(attribute.identifier));
}

// ---- Documents ----------------------------------------------------------

DocumentValue::DocumentValue(OpenBasePtr open, engine::ValueCellPtr cell)
    : DispatchObject(table()), m_open(std::move(open)), m_cell(std::move(cell))
{
}

// Комментарий is listed as a fixed member although its value is stored as an attribute, because
// comment() also has to answer for kinds that lack it.
const DispatchTable<DocumentValue> &DocumentValue::table()
{
    static const DispatchTable<DocumentValue> t{
        {u"НомерДок", &DocumentValue::number},
        {u"ДатаДок", &DocumentValue::date},
        {u"Вид", &DocumentValue::kind},
        {u"Комментарий", &DocumentValue::comment},
        {u"Выбран", &DocumentValue::selected},
        {u"Проведен", &DocumentValue::posted},
    };
    return t;
}

QString DocumentValue::typeName()
{
    return config::baseTypeName(BaseType::Document);
}

std::optional<engine::DocumentRecord> DocumentValue::record() const
{
    if (m_cell->value.base() != BaseType::Document)
        return std::nullopt;
    return m_open->base->documentRecord(m_cell->value);
}

Variant DocumentValue::number(DispatchArgs &)
{
    const auto r = record();
    return Variant(r ? r->number : QString());
}

// A missing record gives an empty variant rather than a made-up date; a null date in a record ends
// the same way inside toVariant.
Variant DocumentValue::date(DispatchArgs &)
{
    const auto r = record();
    return r ? toVariant(m_open, engine::Value::date(r->date)) : Variant();
}

Variant DocumentValue::kind(DispatchArgs &)
{
    const auto r = record();
    if (r)
        return Variant(r->kind);
    // An empty document has no record but its value may still name a kind. The configuration
    // supplies the spelling, and an unknown kind gives an empty text.
    const config::DocumentDef *def = m_cell->value.base() == BaseType::Document
                                         ? m_open->base->configuration().document(m_cell->value.kind())
                                         : nullptr;
    return Variant(def ? def->identifier : QString());
}

Variant DocumentValue::comment(DispatchArgs &)
{
    // Every document answers its comment; a kind without the attribute has none.
    const QString comment = QStringLiteral("Комментарий");
    // Both tests come before documentAttribute, so the base is not asked for a comment of an empty
    // document or of a kind without that attribute.
    if (!record() || !attributeNames().contains(comment, Qt::CaseInsensitive))
        return Variant(QString());
    return toVariant(m_open, m_open->base->documentAttribute(m_cell->value, comment));
}

Variant DocumentValue::selected(DispatchArgs &)
{
    return yesNo(record().has_value());
}

Variant DocumentValue::posted(DispatchArgs &)
{
    const auto r = record();
    return yesNo(r && r->posted);
}

// The order is part of the contract between extraMemberId and invokeExtra: header attributes
// first, then common ones. With two header attributes and one common attribute, the common one has
// index 2.
QStringList DocumentValue::attributeNames() const
{
    QStringList names;
    const auto r = record();
    const config::Configuration &configuration = m_open->base->configuration();
    // The record's kind is preferred; the value's own kind serves an empty document. If neither
    // names a known document, the common attributes alone remain.
    if (const config::DocumentDef *def = configuration.document(r ? r->kind : m_cell->value.kind()))
        names = identifiersOf(def->header);
    return names + identifiersOf(configuration.commonAttributes);
}

std::optional<DISPID> DocumentValue::extraMemberId(const QString &name)
{
    return namedMemberId(attributeNames(), name);
}

Variant DocumentValue::invokeExtra(DISPID id, WORD, DispatchArgs &args, const Variant *putValue)
{
    if (id == DISPID_VALUE && !putValue)
        return presentationValue(m_open, m_cell, args);
    // The list is built anew and must match the one extraMemberId used, since the id carries a
    // position and not a name.
    const QStringList names = attributeNames();
    const std::optional<qsizetype> index = namedMemberIndex(id, names.size());
    if (!index || putValue)
        throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
    args.expectCount(0, 0);
    return toVariant(m_open, m_open->base->documentAttribute(m_cell->value, names[*index]));
}

// ---- Enumeration values -------------------------------------------------

EnumValue::EnumValue(OpenBasePtr open, engine::ValueCellPtr cell)
    : DispatchObject(table()), m_open(std::move(open)), m_cell(std::move(cell))
{
}

const DispatchTable<EnumValue> &EnumValue::table()
{
    static const DispatchTable<EnumValue> t{
        {u"Идентификатор", &EnumValue::identifier},
        {u"Вид", &EnumValue::kind},
        {u"Выбран", &EnumValue::selected},
        {u"Представление", &EnumValue::presentation},
        {u"СистемныйИдентификатор", &EnumValue::systemId},
    };
    return t;
}

QString EnumValue::typeName()
{
    return config::baseTypeName(BaseType::Enumeration);
}

// The other members take nullptr as "no value chosen": selected() answers 0 and the texts are
// empty.
const config::EnumValueDef *EnumValue::definition() const
{
    return m_cell->value.base() == BaseType::Enumeration ? m_open->base->enumValueDef(m_cell->value) : nullptr;
}

Variant EnumValue::identifier(DispatchArgs &)
{
    const config::EnumValueDef *def = definition();
    return Variant(def ? def->identifier : QString());
}

// Uses the value's kind instead of definition(), so an empty enumeration value can still name its
// enumeration.
Variant EnumValue::kind(DispatchArgs &)
{
    if (m_cell->value.base() != BaseType::Enumeration)
        return Variant(QString());
    const config::EnumerationDef *def = m_open->base->configuration().enumeration(m_cell->value.kind());
    return Variant(def ? def->identifier : QString());
}

Variant EnumValue::selected(DispatchArgs &)
{
    return yesNo(definition() != nullptr);
}

// Reads the text given in the definition, which may be empty. The default value goes through the
// base's presentation() instead, so the two can differ.
Variant EnumValue::presentation(DispatchArgs &)
{
    const config::EnumValueDef *def = definition();
    return Variant(def ? def->presentation() : QString());
}

// Enumeration values have no attributes, so the default value is the one id answered here, and
// only for reading.
Variant EnumValue::invokeExtra(DISPID id, WORD, DispatchArgs &args, const Variant *putValue)
{
    if (id != DISPID_VALUE || putValue)
        throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
    return presentationValue(m_open, m_cell, args);
}

Variant EnumValue::systemId(DispatchArgs &)
{
    const config::EnumValueDef *def = definition();
    return Variant(def ? def->systemId() : QString());
}

} // namespace host::automation
