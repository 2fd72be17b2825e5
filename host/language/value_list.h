// The language's value list ("СписокЗначений"): an ordered list of values,
// each with a presentation text. It is an IDispatch object like every other
// object, so a component or the host receives it and calls its members by
// name; the language recognises it by the IValueList interface.
#pragma once

#include "platform/com/dispatch_object.h"

#include <QString>
#include <deque>
#include <vector>

namespace host::language {

class ValueList;

// Asked through QueryInterface: the list behind a dispatch reference, within
// this process only.
struct IValueList : platform::com::IUnknown {
    static constexpr platform::com::IID iid = platform::com::guid("6B1F2C40-3D5E-4A7B-9C81-2E4F5A6B7C8D");
    virtual ValueList *list() = 0;

protected:
    ~IValueList() = default;
};

class ValueList : public platform::com::DispatchObject<ValueList, IValueList> {
public:
    ValueList();
    // Frees nested lists one after another rather than one inside another,
    // so that a chain of lists, each holding the next, needs no deep stack.
    ~ValueList();

    ValueList *list() override { return this; }

    void append(platform::com::Variant value, QString presentation);
    std::size_t size() const { return m_values.size(); }
    const platform::com::Variant &value(std::size_t i) const { return m_values[i]; }
    // The item's presentation; a null text for an item given none.
    const QString &presentation(std::size_t i) const;

    // The list behind `object`, or nullptr when it is no value list.
    static ValueList *of(platform::com::IDispatch *object);

private:
    static const platform::com::DispatchTable<ValueList> &table();

    // Refuses a value that is this list or holds it at any depth: such a
    // list would hold itself, never be freed and have no text form.
    void checkNoCycle(const platform::com::Variant &value) const;
    // Counts a list that an item of some list starts (+1) or stops (-1)
    // holding; other values are not counted.
    static void countHolder(const platform::com::Variant &value, int change);

    // Members: positions are counted from 1.
    platform::com::Variant addValue(platform::com::DispatchArgs &args);      // ДобавитьЗначение(value[, presentation])
    platform::com::Variant removeAll(platform::com::DispatchArgs &args);     // УдалитьВсе()
    platform::com::Variant size(platform::com::DispatchArgs &args);          // РазмерСписка()
    platform::com::Variant getValue(platform::com::DispatchArgs &args);      // ПолучитьЗначение(position[, presentation])
    platform::com::Variant setValue(platform::com::DispatchArgs &args);      // УстановитьЗначение(position, value[, presentation])
    platform::com::Variant removeValue(platform::com::DispatchArgs &args);   // УдалитьЗначение(position)

    std::size_t position(const platform::com::DispatchArgs &args, int i) const;

    // Gives item `i` the presentation `text`.
    void setPresentation(std::size_t i, QString text);

    // In blocks rather than one array: a growing list never moves its
    // values nor touches fresh memory twice for them.
    std::deque<platform::com::Variant> m_values;
    // The items' presentations: empty while no item has been given one, so
    // that a list of bare values takes no room for them; from then on as
    // long as m_values.
    std::vector<QString> m_presentations;
    // The items of lists that hold this list. While none does, no value
    // given to this list can hold it, and looking for a cycle is skipped.
    int m_holders = 0;
};

} // namespace host::language
