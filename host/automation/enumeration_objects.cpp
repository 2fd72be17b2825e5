// The enumerations object and the enumeration objects.
#include "host/automation/enumeration_objects.h"

#include "host/automation/named_members.h"
#include "host/automation/variant_values.h"
#include "host/engine/refusal.h"
#include "platform/com/dispatch_object.h"

namespace host::automation {

using namespace platform::com;

namespace {

// Lets automation clients walk from the enumerations object to one enumeration and on to its
// values. EnumerationsObject finds a kind, either by its own name as a member or through the get
// handler, and wraps its definition in a new EnumerationObject. That object gives values by count,
// number, identifier or member name, asking the open base for each. In both classes a member name
// becomes an identifier by its position in a list built in configuration order, and invokeExtra
// uses the position to index the same configuration list.
class EnumerationObject : public DispatchObject<EnumerationObject> {
public:
    EnumerationObject(OpenBasePtr open, const config::EnumerationDef &def)
        : DispatchObject(table()), m_open(std::move(open)), m_def(def)
    {
    }

protected:
    std::optional<DISPID> extraMemberId(const QString &name) override
    {
        return namedMemberId(valueNames(), name);
    }
    Variant invokeExtra(DISPID id, WORD, DispatchArgs &args, const Variant *putValue) override
    {
        const std::optional<qsizetype> index = namedMemberIndex(id, m_def.values.size());
        // Values can't be assigned, so a put is answered as if there were no such member.
        if (!index || putValue)
            throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
        args.expectCount(0, 0);
        // The position counts from 0 and the base numbers values from 1: the first identifier has
        // index 0 and asks for value 1.
        return toVariant(m_open, m_open->base->enumerationValueAt(m_def.identifier, int(*index) + 1));
    }

private:
    static const DispatchTable<EnumerationObject> &table()
    {
        static const DispatchTable<EnumerationObject> t{
            {u"КоличествоЗначений", &EnumerationObject::count},
            {u"ЗначениеПоНомеру", &EnumerationObject::valueAt},
            {u"ЗначениеПоИдентификатору", &EnumerationObject::valueOf},
        };
        return t;
    }

    QStringList valueNames() const
    {
        // Must keep the order of m_def.values, since invokeExtra takes the position found here as
        // an index into that list.
        QStringList names;
        for (const config::EnumValueDef &v : m_def.values)
            names << v.identifier;
        return names;
    }
    Variant count(DispatchArgs &args)
    {
        args.expectCount(0, 0);
        return Variant(LONG(m_open->base->enumerationValueCount(m_def.identifier)));
    }
    Variant valueAt(DispatchArgs &args)
    {
        args.expectCount(1, 1);
        return toVariant(m_open, m_open->base->enumerationValueAt(m_def.identifier, args.integer(0)));
    }
    Variant valueOf(DispatchArgs &args)
    {
        args.expectCount(1, 1);
        // Unlike a misspelt kind in EnumerationsObject, an unknown identifier is not refused here:
        // the base answers with the empty value.
        return toVariant(m_open, m_open->base->enumerationValue(m_def.identifier, args.text(0)));
    }

    OpenBasePtr m_open;
    // A reference into the base's configuration, not a copy. It is valid only while that
    // configuration stays in place, which is why the open base is held beside it.
    const config::EnumerationDef &m_def;
};

// Root object with one member per enumeration kind. It holds no list of its own and reads the
// configuration at each call.
class EnumerationsObject : public DispatchObject<EnumerationsObject> {
public:
    explicit EnumerationsObject(OpenBasePtr open) : DispatchObject(table()), m_open(std::move(open)) {}

protected:
    std::optional<DISPID> extraMemberId(const QString &name) override
    {
        return namedMemberId(kindNames(), name);
    }
    Variant invokeExtra(DISPID id, WORD, DispatchArgs &args, const Variant *putValue) override
    {
        const QList<config::EnumerationDef> &all = m_open->base->configuration().enumerations;
        const std::optional<qsizetype> index = namedMemberIndex(id, all.size());
        // Kinds are read-only as members, so an assignment fails in the same way as an unknown
        // identifier.
        if (!index || putValue)
            throw DispatchStatus{DISP_E_MEMBERNOTFOUND};
        args.expectCount(0, 0);
        return enumeration(all[*index]);
    }

private:
    static const DispatchTable<EnumerationsObject> &table()
    {
        static const DispatchTable<EnumerationsObject> t{
            {u"ПолучитьАтрибут", &EnumerationsObject::get},
        };
        return t;
    }

    QStringList kindNames() const
    {
        QStringList names;
        for (const config::EnumerationDef &e : m_open->base->configuration().enumerations)
            names << e.identifier;
        return names;
    }
    Variant enumeration(const config::EnumerationDef &def) const
    {
        // A new object is made for each request, so two reads of one kind give different dispatch
        // pointers.
        return Variant::fromObject(ComPtr<IDispatch>::adopt(new EnumerationObject(m_open, def)));
    }
    Variant get(DispatchArgs &args)
    {
        args.expectCount(1, 1);
        const QString kind = args.text(0);
        // Surrounding blanks are dropped, so " Kind " finds Kind. The refusal below quotes the
        // trimmed text as well.
        const config::EnumerationDef *def = m_open->base->configuration().enumeration(kind.trimmed());
        if (!def)
            throw engine::Refusal(QStringLiteral("Перечисление \"%1\" не найдено").arg(kind.trimmed()));
        return enumeration(*def);
    }

    OpenBasePtr m_open;
};

} // namespace

ComPtr<IDispatch> makeEnumerationsObject(OpenBasePtr open)
{
    return ComPtr<IDispatch>::adopt(new EnumerationsObject(std::move(open)));
}

} // namespace host::automation
