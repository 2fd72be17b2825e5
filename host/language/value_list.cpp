// The value list's members.
#include "host/language/value_list.h"

#include <QSet>
#include <iterator>

namespace host::language {

using namespace platform::com;

namespace {

// The items of lists being freed on this thread, waiting for their turn;
// non-null while a list's destructor runs.
thread_local std::deque<Variant> *t_freeing = nullptr;

} // namespace

ValueList::ValueList() : DispatchObject(table()) {}

// Only the outermost destructor on a thread releases values; the ones it sets off pass theirs on.
// If A holds B and B holds C, A's loop frees B, B queues C and returns, and the loop then frees C.
// The stack stays equally deep for a chain of any length.
ValueList::~ValueList()
{
    // The nested lists are counted down while this list still keeps them alive; after the values
    // are moved away there would be nothing left to count.
    for (const Variant &value : m_values)
        countHolder(value, -1);
    if (t_freeing) {
        // An outer list's destructor is already freeing; hand it the values.
        std::move(m_values.begin(), m_values.end(), std::back_inserter(*t_freeing));
        // What is left are moved-from values.
        m_values.clear();
        return;
    }
    std::deque<Variant> pending = std::move(m_values);
    // Set before the first release, since that release may already run another list's destructor.
    t_freeing = &pending;
    while (!pending.empty()) {
        // Releasing one value may free a list, which appends its values.
        Variant last = std::move(pending.back());
        // The entry leaves the queue before `last` is destroyed at the end of the pass, so a
        // destructor that appends never meets a half-removed entry.
        pending.pop_back();
    }
    // The queue is about to go out of scope; the next list freed on this thread must start its
    // own.
    t_freeing = nullptr;
}

const DispatchTable<ValueList> &ValueList::table()
{
    // Built once, on first use, and shared by all lists.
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

// Does not look for cycles; addValue does that before it calls.
void ValueList::append(Variant value, QString presentation)
{
    m_values.push_back(std::move(value));
    // Null and empty differ: an empty text that is not null also starts the presentations.
    if (!presentation.isNull() || !m_presentations.empty()) {
        try {
            // Fills the gap for earlier items. If the fourth item is the first with a text, this
            // makes three null entries and the push adds the fourth; later it changes nothing.
            m_presentations.resize(m_values.size() - 1);
            m_presentations.push_back(std::move(presentation));
        } catch (...) {
            // The two stay in step: the item is not added.
            m_values.pop_back();
            throw;
        }
    }
    // Counted last, so that a failed append leaves the count as it was.
    countHolder(m_values.back(), 1);
}

const QString &ValueList::presentation(std::size_t i) const
{
    // Gives the returned reference something lasting to refer to.
    static const QString none;
    return i < m_presentations.size() ? m_presentations[i] : none;
}

void ValueList::setPresentation(std::size_t i, QString text)
{
    if (m_presentations.empty())
        m_presentations.resize(m_values.size());
    m_presentations[i] = std::move(text);
}

void ValueList::countHolder(const Variant &value, int change)
{
    if (value.raw().vt != VT_DISPATCH)
        return;
    if (ValueList *list = of(value.raw().pdispVal))
        list->m_holders += change;
}

// The references taken here are released on return, so the result owns nothing: the caller must
// keep the object alive while it uses the list.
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
    // The test for less than 1 comes first, because a negative number cast to size_t would become
    // huge.
    if (n < 1 || std::size_t(n) > m_values.size())
        throw DispatchError{QStringLiteral("Неверный номер позиции в списке значений (%1)").arg(n)};
    return std::size_t(n - 1);
}

void ValueList::checkNoCycle(const Variant &value) const
{
    // If no list holds this one, the value can lead back here only by being this list itself.
    if (m_holders == 0 && !(value.raw().vt == VT_DISPATCH && of(value.raw().pdispVal) == this))
        return;
    // Walks the nested lists with its own stack instead of recursion. If A holds B and A is now
    // added to B, the walk starts at A, reaches B and throws.
    std::vector<const ValueList *> pending;
    // A list reachable by several paths is searched once.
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
        for (const Variant &item : list->m_values)
            visit(item);
    }
}

Variant ValueList::addValue(DispatchArgs &args)
{
    args.expectCount(1, 2);
    Variant value = args.value(0);
    // Checked before anything changes, so a refused value leaves the list as it was.
    checkNoCycle(value);
    append(std::move(value), args.has(1) ? args.text(1) : QString());
    return {};
}

Variant ValueList::removeAll(DispatchArgs &args)
{
    args.expectCount(0, 0);
    // Must come before the clear, which may free the lists being counted.
    for (const Variant &value : m_values)
        countHolder(value, -1);
    m_values.clear();
    m_presentations.clear();
    return {};
}

Variant ValueList::size(DispatchArgs &args)
{
    args.expectCount(0, 0);
    return Variant(LONG(m_values.size()));
}

Variant ValueList::getValue(DispatchArgs &args)
{
    args.expectCount(1, 2);
    const std::size_t at = position(args, 0);
    // The presentation goes back through the caller's second argument, and only if one was passed.
    if (args.has(1))
        args.setOut(1, Variant(presentation(at)));
    return m_values[at];
}

Variant ValueList::setValue(DispatchArgs &args)
{
    args.expectCount(2, 3);
    const std::size_t at = position(args, 0);
    const Variant value = args.value(1);
    checkNoCycle(value);
    // The old value is uncounted before it is overwritten, since the assignment may free its list.
    // Setting the same list again takes one off and adds one, so its count is unchanged.
    countHolder(m_values[at], -1);
    m_values[at] = value;
    countHolder(value, 1);
    if (args.has(2))
        setPresentation(at, args.text(2));
    return {};
}

Variant ValueList::removeValue(DispatchArgs &args)
{
    args.expectCount(1, 1);
    const std::size_t at = position(args, 0);
    countHolder(m_values[at], -1);
    m_values.erase(m_values.begin() + std::ptrdiff_t(at));
    // The presentations are either absent or as long as the values, so the same position fits
    // both.
    if (!m_presentations.empty())
        m_presentations.erase(m_presentations.begin() + std::ptrdiff_t(at));
    return {};
}

} // namespace host::language
