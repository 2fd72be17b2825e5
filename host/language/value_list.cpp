// The value list's members.
#include "host/language/value_list.h"

namespace host::language {

using namespace platform::com;

ValueList::ValueList() : DispatchObject(table()) {}

const DispatchTable<ValueList> &ValueList::table()
{
    static const DispatchTable<ValueList> t{
        {u"ДобавитьЗначение", &ValueList::addValue},
        {u"УдалитьВсе", &ValueList::removeAll},
        {u"РазмерСписка", &ValueList::size},
        {u"ПолучитьЗначение", &ValueList::getValue},
        {u"УстановитьЗначение", &ValueList::setValue},
        {u"УдалитьЗначение", &ValueList::removeValue},
    };
    return t;
}

void ValueList::append(const Variant &value, const QString &presentation)
{
    m_items.push_back({value, presentation});
}

ValueList *ValueList::of(IDispatch *object)
{
    if (!object)
        return nullptr;
    ComPtr<IValueList> list = ComPtr<IDispatch>::retain(object).query<IValueList>();
    return list ? list->list() : nullptr;
}

std::size_t ValueList::position(const DispatchArgs &args, int i) const
{
    const LONG n = args.integer(i);
    if (n < 1 || std::size_t(n) > m_items.size())
        throw DispatchError{QStringLiteral("Неверный номер позиции в списке значений (%1)").arg(n)};
    return std::size_t(n - 1);
}

Variant ValueList::addValue(DispatchArgs &args)
{
    args.expectCount(1, 2);
    append(args.value(0), args.has(1) ? args.text(1) : QString());
    return {};
}

Variant ValueList::removeAll(DispatchArgs &args)
{
    args.expectCount(0, 0);
    m_items.clear();
    return {};
}

Variant ValueList::size(DispatchArgs &args)
{
    args.expectCount(0, 0);
    return Variant(LONG(m_items.size()));
}

Variant ValueList::getValue(DispatchArgs &args)
{
    args.expectCount(1, 2);
    const Item &item = m_items[position(args, 0)];
    if (args.has(1))
        args.setOut(1, Variant(item.presentation));
    return item.value;
}

Variant ValueList::setValue(DispatchArgs &args)
{
    args.expectCount(2, 3);
    Item &item = m_items[position(args, 0)];
    item.value = args.value(1);
    if (args.has(2))
        item.presentation = args.text(2);
    return {};
}

Variant ValueList::removeValue(DispatchArgs &args)
{
    args.expectCount(1, 1);
    m_items.erase(m_items.begin() + std::ptrdiff_t(position(args, 0)));
    return {};
}

} // namespace host::language
