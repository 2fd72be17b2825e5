// The metadata objects.
#include "host/automation/metadata_objects.h"

#include "host/automation/metadata_object.h"

namespace host::automation {

using namespace platform::com;
using config::ObjectClass;

// Exposes a base's configuration as a tree of automation objects. makeMetadataObject creates the
// root, whose collection members hand collectionMember a definition list and a function that wraps
// a chosen definition in a new object; the kind objects open their own lists the same way. The
// objects hold a shared pointer to the base and plain pointers to definitions. A null definition
// is accepted by the kind classes and gives an object whose lists are empty. propertyVariant is
// the separate step that turns one stored property into a variant: text stays text, other kinds
// become a LONG.
Variant propertyVariant(const config::Property &property)
{
    if (property.kind == config::PropertyKind::Text)
        return Variant(property.value);
    return Variant(LONG(property.number));
}

namespace {

// Builds a new T on each call and puts it straight into a ComPtr, so it has an owner from the
// start. Nothing is cached here: wrapping the same definition twice gives two objects. Callers
// pass m_base as an lvalue, so the by-value constructor parameter receives a copy and the parent
// keeps its own share of the base.
template <class T, class... Args>
Variant object(Args &&...args)
{
    ComPtr<IDispatch> o = ComPtr<IDispatch>::adopt(new T(std::forward<Args>(args)...));
    return Variant::fromObject(o);
}

// A configuration object with nothing below it: an attribute of any kind, a
// constant, an enumeration, an entry of a based-on list.
class MetadataItem : public MetadataObject<MetadataItem> {
public:
    // Works for a Def that has identifier and properties. Their addresses are kept rather than
    // their contents, so the definition must outlive the object. A null def turns both into null
    // pointers instead of being dereferenced.
    template <class Def>
    MetadataItem(std::shared_ptr<engine::Base> base, ObjectClass objectClass, const Def *def)
        : MetadataObject(table(), std::move(base), objectClass, def ? &def->identifier : nullptr,
                         def ? &def->properties : nullptr)
    {
    }

private:
    // Must be static: the constructor calls it while preparing the arguments for its base class,
    // before the object itself exists.
    static const Table &table()
    {
        // Built on the first call and shared by all later instances, so creating an object does
        // not rebuild the name-to-method list.
        static const Table t{
            {u"Идентификатор", &MetadataItem::identifier},
            {u"Выбран", &MetadataItem::selected},
        };
        return t;
    }
};

// A member that lists attribute-like objects of one class.
template <class Def>
Variant items(DispatchArgs &args, const std::shared_ptr<engine::Base> &base, const QList<Def> &list,
              ObjectClass objectClass, const QString &what)
{
    // The objectClass passed in is what tells the resulting objects apart, since attributes,
    // constants and dimensions all become the same MetadataItem type. No name lookup is supplied
    // here, so finding by identifier is left to collectionMember itself.
    return collectionMember(args, list, what, [&](const Def *def) {
        return object<MetadataItem>(base, objectClass, def);
    });
}

// Stands in for the attribute list when an object has no definition. It is a named const list, so
// the conditional expressions below can yield a reference to either list without making a
// temporary copy whose elements would soon be gone.
const QList<config::AttributeDef> kNoAttributes;

class CatalogKind : public MetadataObject<CatalogKind> {
public:
    // The base class gets the addresses of the identifier and properties; the whole definition is
    // kept as well, because owner and attribute need its other fields.
    CatalogKind(std::shared_ptr<engine::Base> base, const config::CatalogDef *def)
        : MetadataObject(table(), std::move(base), ObjectClass::Catalog, def ? &def->identifier : nullptr,
                         def ? &def->properties : nullptr),
          m_def(def)
    {
    }

private:
    static const Table &table()
    {
        static const Table t{
            {u"Идентификатор", &CatalogKind::identifier},
            {u"Выбран", &CatalogKind::selected},
            {u"Владелец", &CatalogKind::owner},
            {u"Реквизит", &CatalogKind::attribute},
        };
        return t;
    }

    // Answers with a catalog object even when there is no owner, so a script can go on calling
    // members on the result. The returned object is a CatalogKind itself, so the owner of an owner
    // can be asked for in the same way.
    Variant owner(DispatchArgs &args)
    {
        // The two numbers are the least and the greatest argument count; 0, 0 means that none is
        // accepted.
        args.expectCount(0, 0);
        // m_def is tested before its owner name is read, so an empty object falls through to null.
        // The owner is stored as a name and has to be looked up in the configuration each time.
        const config::CatalogDef *owner =
            m_def && !m_def->owner.isEmpty() ? configuration().catalog(m_def->owner) : nullptr;
        return object<CatalogKind>(m_base, owner);
    }
    Variant attribute(DispatchArgs &args)
    {
        return items(args, m_base, m_def ? m_def->attributes : kNoAttributes, ObjectClass::CatalogAttribute,
                     QStringLiteral("Реквизит"));
    }

    // Null for an empty catalog object. Otherwise it points at a definition this object does not
    // own, so the configuration must stay in place while the object lives.
    const config::CatalogDef *m_def;
};

// A plain dispatch object rather than a MetadataObject: it stands for a list and has no identifier
// of its own. It therefore has to keep its own share of the base to pass on to the entries.
class BasedOnList : public DispatchObject<BasedOnList> {
public:
    BasedOnList(std::shared_ptr<engine::Base> base, const config::DocumentDef *def)
        : DispatchObject(table()), m_base(std::move(base)), m_def(def)
    {
    }

private:
    static const DispatchTable<BasedOnList> &table()
    {
        static const DispatchTable<BasedOnList> t{
            {u"Количество", &BasedOnList::count},
            {u"Получить", &BasedOnList::get},
        };
        return t;
    }

    // Returns a reference, so the null case needs a list that outlives the call; the static empty
    // one serves that purpose. count then gives 0 for a document without a definition.
    const QList<config::BasedOnDef> &list() const
    {
        static const QList<config::BasedOnDef> none;
        return m_def ? m_def->basedOn : none;
    }
    Variant count(DispatchArgs &args)
    {
        args.expectCount(0, 0);
        // The list size is a qsizetype, which is wider than LONG on 64-bit builds, hence the
        // explicit narrowing.
        return Variant(LONG(list().size()));
    }
    Variant get(DispatchArgs &args)
    {
        // Exactly one argument is required before collectionMember sees the call; the count has
        // its own member, so get does not accept a call without arguments.
        args.expectCount(1, 1);
        return collectionMember(args, list(), QStringLiteral("ВводимыеНаОснованииДокументы"),
                                [&](const config::BasedOnDef *def) {
                                    return object<MetadataItem>(m_base, ObjectClass::BasedOn, def);
                                });
    }

    std::shared_ptr<engine::Base> m_base;
    const config::DocumentDef *m_def;
};

class DocumentKind : public MetadataObject<DocumentKind> {
public:
    // Keeps the definition next to the base class's pointers, since the header, table and basedOn
    // members read lists from it.
    DocumentKind(std::shared_ptr<engine::Base> base, const config::DocumentDef *def)
        : MetadataObject(table(), std::move(base), ObjectClass::Document, def ? &def->identifier : nullptr,
                         def ? &def->properties : nullptr),
          m_def(def)
    {
    }

private:
    static const Table &table()
    {
        static const Table t{
            {u"Идентификатор", &DocumentKind::identifier},
            {u"Выбран", &DocumentKind::selected},
            {u"РеквизитШапки", &DocumentKind::header},
            {u"РеквизитТабличнойЧасти", &DocumentKind::table},
            {u"ВводимыеНаОснованииДокументы", &DocumentKind::basedOn},
        };
        return t;
    }

    Variant header(DispatchArgs &args)
    {
        return items(args, m_base, m_def ? m_def->header : kNoAttributes, ObjectClass::HeaderAttribute,
                     QStringLiteral("РеквизитШапки"));
    }
    // Shares its name with the static table() above. The constructor's call without arguments
    // picks the static one, while the entry in the member list picks this one by its signature;
    // changing either signature can upset that choice.
    Variant table(DispatchArgs &args)
    {
        return items(args, m_base, m_def ? m_def->table : kNoAttributes, ObjectClass::TableAttribute,
                     QStringLiteral("РеквизитТабличнойЧасти"));
    }
    // Unlike header and table, this takes no arguments and returns a separate list object, which
    // does the counting and selecting. With a null m_def that object is still created and reports
    // a count of 0.
    Variant basedOn(DispatchArgs &args)
    {
        args.expectCount(0, 0);
        return object<BasedOnList>(m_base, m_def);
    }

    const config::DocumentDef *m_def;
};

// The three lists of a register are wrapped identically and differ by the object class given to
// items, so each member must pair its list with the matching class.
class RegisterKind : public MetadataObject<RegisterKind> {
public:
    RegisterKind(std::shared_ptr<engine::Base> base, const config::RegisterDef *def)
        : MetadataObject(table(), std::move(base), ObjectClass::Register, def ? &def->identifier : nullptr,
                         def ? &def->properties : nullptr),
          m_def(def)
    {
    }

private:
    static const Table &table()
    {
        static const Table t{
            {u"Идентификатор", &RegisterKind::identifier},
            {u"Выбран", &RegisterKind::selected},
            {u"Измерение", &RegisterKind::dimension},
            {u"Ресурс", &RegisterKind::resource},
            {u"Реквизит", &RegisterKind::attribute},
        };
        return t;
    }

    Variant dimension(DispatchArgs &args)
    {
        return items(args, m_base, m_def ? m_def->dimensions : kNoAttributes, ObjectClass::Dimension,
                     QStringLiteral("Измерение"));
    }
    Variant resource(DispatchArgs &args)
    {
        return items(args, m_base, m_def ? m_def->resources : kNoAttributes, ObjectClass::Resource,
                     QStringLiteral("Ресурс"));
    }
    Variant attribute(DispatchArgs &args)
    {
        return items(args, m_base, m_def ? m_def->attributes : kNoAttributes, ObjectClass::RegisterAttribute,
                     QStringLiteral("Реквизит"));
    }

    const config::RegisterDef *m_def;
};

// The metadata object itself: the general information as its keys.
class MetadataRoot : public MetadataObject<MetadataRoot> {
public:
    // Needs a non-null base, as it is dereferenced at once. The pointer is copied here, not moved:
    // the other arguments also read base, and the order in which arguments are evaluated is not
    // fixed, so a move could empty it first.
    explicit MetadataRoot(std::shared_ptr<engine::Base> base)
        : MetadataObject(table(), base, ObjectClass::General, &base->configuration().identifier,
                         &base->configuration().general)
    {
    }

private:
    static const Table &table()
    {
        static const Table t{
            {u"Идентификатор", &MetadataRoot::identifier},
            {u"Справочник", &MetadataRoot::catalog},
            {u"Документ", &MetadataRoot::document},
            {u"Регистр", &MetadataRoot::registerKind},
            {u"Константа", &MetadataRoot::constant},
            {u"Перечисление", &MetadataRoot::enumeration},
            {u"ОбщийРеквизитДокумента", &MetadataRoot::commonAttribute},
        };
        return t;
    }

    Variant catalog(DispatchArgs &args)
    {
        // The last function replaces the search by name with the configuration's own lookup. It
        // ignores the list it is handed, so the list and the lookup must describe the same
        // catalogs.
        return collectionMember(args, configuration().catalogs, QStringLiteral("Справочник"),
                                [&](const config::CatalogDef *def) { return object<CatalogKind>(m_base, def); },
                                [this](const auto &, QStringView name) { return configuration().catalog(name); });
    }
    Variant document(DispatchArgs &args)
    {
        return collectionMember(args, configuration().documents, QStringLiteral("Документ"),
                                [&](const config::DocumentDef *def) { return object<DocumentKind>(m_base, def); },
                                [this](const auto &, QStringView name) { return configuration().document(name); });
    }
    Variant registerKind(DispatchArgs &args)
    {
        return collectionMember(args, configuration().registers, QStringLiteral("Регистр"),
                                [&](const config::RegisterDef *def) { return object<RegisterKind>(m_base, def); },
                                [this](const auto &, QStringView name) { return configuration().registerKind(name); });
    }
    Variant constant(DispatchArgs &args)
    {
        return items(args, m_base, configuration().constants, ObjectClass::Constant, QStringLiteral("Константа"));
    }
    // Enumerations have their own name lookup like catalogs, but are wrapped as MetadataItem, so a
    // script gets the identifier and selected members here and no way down to the enumeration's
    // values.
    Variant enumeration(DispatchArgs &args)
    {
        return collectionMember(args, configuration().enumerations, QStringLiteral("Перечисление"),
                                [&](const config::EnumerationDef *def) {
                                    return object<MetadataItem>(m_base, ObjectClass::Enumeration, def);
                                },
                                [this](const auto &, QStringView name) { return configuration().enumeration(name); });
    }
    Variant commonAttribute(DispatchArgs &args)
    {
        return items(args, m_base, configuration().commonAttributes, ObjectClass::CommonAttribute,
                     QStringLiteral("ОбщийРеквизитДокумента"));
    }
};

} // namespace

// The base must not be null. The returned object shares ownership of it, so the configuration
// behind the metadata stays available for as long as the object is held.
ComPtr<IDispatch> makeMetadataObject(std::shared_ptr<engine::Base> base)
{
    return ComPtr<IDispatch>::adopt(new MetadataRoot(std::move(base)));
}

} // namespace host::automation
