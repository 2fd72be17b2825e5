// The common part of the metadata objects: a configuration object's
// identifier, whether a lookup found it (`Выбран`), and its property keys
// (Синоним, Длина, ТипКода ...) answered as members of their own names,
// flags and integers as integers, texts as texts. An object that a lookup
// did not find answers `Выбран()` 0, its identifier "", and every key of its
// class with an empty value, rather than raising. Header only.
#pragma once

#include "host/config/identifier.h"
#include "host/config/properties.h"
#include "host/engine/base.h"
#include "host/engine/refusal.h"
#include "host/automation/variant_values.h"
#include "platform/com/dispatch_object.h"

#include <array>

namespace host::automation {

// The value of a property as the host answers it.
platform::com::Variant propertyVariant(const config::Property &property);

template <class Self, class... Extra>
class MetadataObject : public platform::com::DispatchObject<Self, Extra...> {
    using Base = platform::com::DispatchObject<Self, Extra...>;

public:
    // The members of an object are its table's and its class's keys, the
    // same for all objects of the pair: the identifier found for a spelling
    // is remembered for the pair, so that a name asked for again (a walk
    // over the metadata asks for the same few) takes one lookup.
    platform::com::HRESULT GetIDsOfNames(platform::com::REFIID iid, const platform::com::OLECHAR *const *names,
                                         platform::com::UINT count, platform::com::LCID locale,
                                         platform::com::DISPID *ids) override
    {
        using namespace platform::com;
        if (!names || !names[0] || !ids || count != 1)
            return Base::GetIDsOfNames(iid, names, count, locale, ids);
        const QStringView name(names[0]);
        MemberNameCache &known = memberIds(m_class);
        if (const std::optional<DISPID> id = known.find(name)) {
            ids[0] = *id;
            return *id == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
        }
        const HRESULT status = Base::GetIDsOfNames(iid, names, count, locale, ids);
        if (status == S_OK || status == DISP_E_UNKNOWNNAME)
            known.remember(name, ids[0]);
        return status;
    }

protected:
    using Table = platform::com::DispatchTable<Self>;
    static constexpr platform::com::DISPID kFirstKey = 0x20000;

    // `identifier` and `properties` are null for an object not found; they
    // live in the base's configuration, which `base` keeps.
    MetadataObject(const Table &table, std::shared_ptr<engine::Base> base, config::ObjectClass objectClass,
                   const QString *identifier, const config::PropertySet *properties)
        : platform::com::DispatchObject<Self, Extra...>(table), m_base(std::move(base)),
          m_class(objectClass), m_identifier(identifier), m_properties(properties)
    {
    }

    bool found() const { return m_properties != nullptr; }
    const config::Configuration &configuration() const { return m_base->configuration(); }

    platform::com::Variant identifier(platform::com::DispatchArgs &args)
    {
        args.expectCount(0, 0);
        return platform::com::Variant(m_identifier ? *m_identifier : QString());
    }
    platform::com::Variant selected(platform::com::DispatchArgs &args)
    {
        args.expectCount(0, 0);
        return yesNo(found());
    }

    std::optional<platform::com::DISPID> extraMemberIdOf(QStringView name) override
    {
        const QList<config::Property> &keys = config::PropertySet::keysOf(m_class);
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (config::sameIdentifier(keys[i].key, name))
                return kFirstKey + platform::com::DISPID(i);
        return std::nullopt;
    }
    platform::com::Variant invokeExtra(platform::com::DISPID id, platform::com::WORD, platform::com::DispatchArgs &args,
                                       const platform::com::Variant *putValue) override
    {
        // The dispatch identifiers of the keys follow the class's order.
        const QList<config::Property> &keys = config::PropertySet::keysOf(m_class);
        const qsizetype i = qsizetype(id) - kFirstKey;
        if (putValue || i < 0 || i >= keys.size())
            throw platform::com::DispatchStatus{platform::com::DISP_E_MEMBERNOTFOUND};
        args.expectCount(0, 0);
        if (!found())
            return {};
        const config::Property *p =
            &m_properties->keys() == &keys ? &m_properties->at(i) : m_properties->find(keys[i].key);
        return p ? propertyVariant(*p) : platform::com::Variant();
    }

    std::shared_ptr<engine::Base> m_base;

private:
    static platform::com::MemberNameCache &memberIds(config::ObjectClass objectClass)
    {
        static std::array<platform::com::MemberNameCache, std::size_t(config::ObjectClass::RegisterAttribute) + 1> ids;
        return ids[std::size_t(objectClass)];
    }

    config::ObjectClass m_class;
    const QString *m_identifier;
    const config::PropertySet *m_properties;
};

// The first item of a list with an identifier, letter case ignored.
template <class Def>
const Def *itemNamed(const QList<Def> &items, QStringView name)
{
    for (const Def &d : items)
        if (config::sameIdentifier(d.identifier, name))
            return &d;
    return nullptr;
}

// A member that is a count without an argument, the item numbered from 1 with
// an integer, and the item of that identifier (or one not found) with a text,
// found by `find` (itemNamed by default). A number out of range is refused.
template <class Def, class Make, class Find>
platform::com::Variant collectionMember(platform::com::DispatchArgs &args, const QList<Def> &items,
                                        const QString &what, Make make, Find find)
{
    args.expectCount(0, 1);
    if (!args.has(0))
        return platform::com::Variant(platform::com::LONG(items.size()));
    const platform::com::Variant argument = args.value(0);
    if (argument.type() == platform::com::VT_BSTR)
        return make(find(items, QStringView(args.text(0)).trimmed()));
    // A number, mostly passed as an integer already.
    const platform::com::LONG i =
        argument.type() == platform::com::VT_I4 ? argument.raw().lVal : args.integer(0);
    if (i < 1 || i > items.size())
        throw engine::Refusal(QStringLiteral("%1: номер %2 вне диапазона от 1 до %3").arg(what).arg(i).arg(items.size()));
    return make(&items[i - 1]);
}

template <class Def, class Make>
platform::com::Variant collectionMember(platform::com::DispatchArgs &args, const QList<Def> &items,
                                        const QString &what, Make make)
{
    return collectionMember(args, items, what, make, &itemNamed<Def>);
}

} // namespace host::automation
