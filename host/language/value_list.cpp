// The value list's members.
#include "host/language/value_list.h"

#include <QSet>
#include <iterator>

namespace host::language {

using namespace platform::com;

namespace {

// The items of lists being freed on this thread, waiting for their turn;
// non-null while a list's destructor runs.
thread_local std::vector<ValueList::Item> *t_freeing = nullptr;

} // namespace

ValueList::ValueList() : DispatchObject(table()) {}

ValueList::~ValueList()
{
    for (const Item &item : m_items)
        countHolder(item.value, -1);
    if (t_freeing) {
        // An outer list's destructor is already freeing; hand it the items.
        std::move(m_items.begin(), m_items.end(), std::back_inserter(*t_freeing));
        m_items.clear();
        return;
    }
    std::vector<Item> pending = std::move(m_items);
    t_freeing = &pending;
    while (!pending.empty()) {
        // Releasing one value may free a list, which appends its items.
        Item last = std::move(pending.back());
        pending.pop_back();
    }
    t_freeing = nullptr;
}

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

void ValueList::append(Variant value, QString presentation)
{
    m_items.push_back({std::move(value), std::move(presentation)});
    countHolder(m_items.back().value, 1);
}

void ValueList::countHolder(const Variant &value, int change)
{
    if (value.raw().vt != VT_DISPATCH)
        return;
    if (ValueList *list = of(value.raw().pdispVal))
        list->m_holders += change;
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

void ValueList::checkNoCycle(const Variant &value) const
{
    if (m_holders == 0 && !(value.raw().vt == VT_DISPATCH && of(value.raw().pdispVal) == this))
        return;
    std::vector<const ValueList *> pending;
    QSet<const ValueList *> seen;
    auto visit = [&](const Variant &v) {
        if (v.raw().vt != VT_DISPATCH)
            return;
        const ValueList *list = of(v.raw().pdispVal);
        if (list && !seen.contains(list)) {
            seen.insert(list);
            pending.push_back(list);
        }
    };
    visit(value);
    while (!pending.empty()) {
        const ValueList *list = pending.back();
        pending.pop_back();
        if (list == this)
            throw DispatchError{QStringLiteral("Список значений не может содержать сам себя")};
        for (const Item &item : list->m_items)
            visit(item.value);
    }
}

Variant ValueList::addValue(DispatchArgs &args)
{
    args.expectCount(1, 2);
    Variant value = args.value(0);
    checkNoCycle(value);
    append(std::move(value), args.has(1) ? args.text(1) : QString());
    return {};
}

Variant ValueList::removeAll(DispatchArgs &args)
{
    args.expectCount(0, 0);
    for (const Item &item : m_items)
        countHolder(item.value, -1);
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
    const Variant value = args.value(1);
    checkNoCycle(value);
    countHolder(item.value, -1);
    item.value = value;
    countHolder(value, 1);
    if (args.has(2))
        item.presentation = args.text(2);
    return {};
}

Variant ValueList::removeValue(DispatchArgs &args)
{
    args.expectCount(1, 1);
    const auto at = m_items.begin() + std::ptrdiff_t(position(args, 0));
    countHolder(at->value, -1);
    m_items.erase(at);
    return {};
}

} // namespace host::language
