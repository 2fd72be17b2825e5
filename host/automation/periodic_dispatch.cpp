// The periodic object's members.
#include "host/automation/periodic_dispatch.h"

#include "host/automation/variant_values.h"

namespace host::automation {

using namespace platform::com;

// Puts a script-facing layer over an engine periodic object. Calls arrive through the member
// table, which leads to a small method that checks the argument count, converts the arguments,
// calls m_object and converts the answer back. The selection position, date and value are kept
// behind m_object, so calls on one dispatch object affect one another.
PeriodicDispatch::PeriodicDispatch(OpenBasePtr open, std::unique_ptr<engine::PeriodicObject> object)
    : DispatchObject(table()), m_open(std::move(open)), m_object(std::move(object))
{
}

const DispatchTable<PeriodicDispatch> &PeriodicDispatch::table()
{
    // An entry with two functions is a property that can be read and assigned; entries with one
    // function have no setter.
    static const DispatchTable<PeriodicDispatch> t{
        {u"ИспользоватьОбъект", &PeriodicDispatch::useObject},
        {u"ВыбратьЗначения", &PeriodicDispatch::selectValues},
        {u"ПолучитьЗначение", &PeriodicDispatch::nextValue},
        {u"ДатаЗнач", &PeriodicDispatch::date, &PeriodicDispatch::setDate},
        {u"Значение", &PeriodicDispatch::value, &PeriodicDispatch::setValue},
        {u"ТекущийДокумент", &PeriodicDispatch::document},
        {u"НайтиЗначение", &PeriodicDispatch::findValue},
        {u"Удалить", &PeriodicDispatch::remove},
        {u"Записать", &PeriodicDispatch::write},
    };
    return t;
}

QString PeriodicDispatch::typeName()
{
    return QStringLiteral("Периодический");
}

Variant PeriodicDispatch::useObject(Args &args)
{
    args.expectCount(2, 2);
    // Argument 0 is taken as text, argument 1 as a general engine value.
    return yesNo(m_object->useObject(args.text(0), argumentValue(args, 1)));
}

Variant PeriodicDispatch::selectValues(Args &args)
{
    args.expectCount(0, 0);
    return yesNo(m_object->selectValues());
}

Variant PeriodicDispatch::nextValue(Args &args)
{
    args.expectCount(0, 0);
    return yesNo(m_object->nextValue());
}

Variant PeriodicDispatch::date(Args &args)
{
    args.expectCount(0, 0);
    // The date is first wrapped as an engine value, so it goes through the same conversion as
    // other results. m_open goes along for values that need the base.
    return toVariant(m_open, engine::Value::date(m_object->date()));
}

void PeriodicDispatch::setDate(const Variant &value)
{
    m_object->setDate(fromVariant(value));
}

Variant PeriodicDispatch::value(Args &args)
{
    args.expectCount(0, 0);
    return toVariant(m_open, m_object->value());
}

void PeriodicDispatch::setValue(const Variant &value)
{
    m_object->setValue(fromVariant(value));
}

Variant PeriodicDispatch::document(Args &args)
{
    args.expectCount(0, 0);
    return toVariant(m_open, m_object->document());
}

Variant PeriodicDispatch::findValue(Args &args)
{
    // The second argument (how to search) is accepted: the search is for
    // exactly that date.
    args.expectCount(1, 2);
    // The member name is passed along with the argument index. A second argument passes the count
    // check but is not read.
    return yesNo(m_object->findValue(dateArgument(args, 0, QStringLiteral("НайтиЗначение"))));
}

Variant PeriodicDispatch::remove(Args &args)
{
    args.expectCount(0, 0);
    return yesNo(m_object->remove());
}

Variant PeriodicDispatch::write(Args &args)
{
    args.expectCount(0, 0);
    // write gives no answer to report, so the script receives an empty variant instead of the yes
    // or no that remove returns.
    m_object->write();
    return {};
}

} // namespace host::automation
