// Binding, stepping, finding, deleting and writing dated values.
#include "host/engine/periodic_object.h"

#include "host/engine/base.h"
#include "host/engine/conversion.h"
#include "host/engine/refusal.h"

namespace host::engine {

// Steps through, finds and changes the dated values of one attribute of one catalog element.
// useObject() has to bind the object first; selectValues() with nextValue(), or findValue(), then
// makes a stored row current through makeCurrent(). setDate() and setValue() only prepare a
// change, which write() stores, and makeCurrent() drops whatever was prepared, so they must follow
// the choice of a row.
PeriodicObject::PeriodicObject(std::shared_ptr<Base> base) : m_base(std::move(base)), m_cell(makeCell(Value())) {}

bool PeriodicObject::useObject(const QString &attribute, const Value &element)
{
    // The old binding is dropped before any check, so a false result or a refusal leaves the
    // object unbound rather than on its former element.
    m_attr = nullptr;
    m_element = 0;
    m_selection.clear();
    m_next = 0;
    makeCurrent(std::nullopt);
    if (element.base() != BaseType::Catalog || element.isEmpty())
        return false;
    if (element.origin() && element.origin() != m_base.get())
        throw Refusal(QStringLiteral("ИспользоватьОбъект: элемент принадлежит другой базе"));
    const auto record = m_base->elementRecord(element);
    if (!record)
        return false;
    const config::CatalogDef *catalog = m_base->configuration().catalog(record->catalog);
    const config::AttributeDef *attr = catalog ? catalog->attribute(attribute) : nullptr;
    if (!attr || !attr->periodic)
        return false;
    m_attr = attr;
    m_element = record->id;
    // makeCurrent() ran above while nothing was bound and left an untyped value; this gives the
    // cell the attribute's own empty value.
    m_cell = makeCell(initialValue(attr->type));
    return true;
}

void PeriodicObject::requireBound() const
{
    if (!m_attr)
        throw Refusal(QStringLiteral("Периодический: объект не задан (ИспользоватьОбъект)"));
}

// A new cell is made each time, so one handed out earlier by value() keeps its value and no longer
// affects this object.
void PeriodicObject::makeCurrent(std::optional<PeriodicRecord> row)
{
    m_current = std::move(row);
    m_pendingDate.reset();
    m_valueSet = false;
    m_cell = makeCell(m_current ? m_current->value : (m_attr ? initialValue(m_attr->type) : Value()));
}

bool PeriodicObject::selectValues()
{
    if (!m_attr)
        return false;
    // The rows are copied here and m_next counts within the copy, so later deletions do not shift
    // the stepping. The current value stays until nextValue().
    m_selection = m_base->store().periodicValues(m_element, m_attr->identifier);
    m_next = 0;
    return !m_selection.empty();
}

bool PeriodicObject::nextValue()
{
    if (m_next >= m_selection.size()) {
        // Past the end no value is current, so a stray Удалить deletes nothing.
        if (m_current)
            makeCurrent(std::nullopt);
        return false;
    }
    makeCurrent(m_selection[m_next++]);
    return true;
}

bool PeriodicObject::findValue(const QDate &date)
{
    requireBound();
    auto row = m_base->store().periodicValueAt(m_element, m_attr->identifier, date);
    // When the date has no value, the current row and any prepared date or value stay as they
    // were.
    if (!row)
        return false;
    makeCurrent(std::move(row));
    return true;
}

QDate PeriodicObject::date() const
{
    // A prepared date comes first, even a null one, which is why it is an optional and not just a
    // QDate.
    if (m_pendingDate)
        return *m_pendingDate;
    return m_current ? m_current->date : QDate();
}

void PeriodicObject::setDate(const Value &date)
{
    requireBound();
    m_pendingDate = dateFromValue(date, QStringLiteral("ДатаЗнач"));
}

ValueCellPtr PeriodicObject::value()
{
    return m_cell;
}

void PeriodicObject::setValue(const Value &value)
{
    requireBound();
    m_cell = makeCell(convertForTarget({m_base->configuration(), *m_attr, m_base.get(), m_cell->value}, value));
    m_valueSet = true;
}

Value PeriodicObject::document() const
{
    // The link may point to a document that is no longer stored; the result is then the same empty
    // value as for no link.
    if (m_current && m_current->document)
        if (auto doc = m_base->store().document(m_current->document))
            return m_base->own(Value::document(doc->kind, doc->id));
    return Value::emptyOf({BaseType::Document, {}, 0, 0});
}

bool PeriodicObject::remove()
{
    requireBound();
    if (!m_current)
        return false;
    auto tx = m_base->store().transaction();
    const bool deleted = m_base->store().deletePeriodicValue(m_current->id);
    tx.commit();
    makeCurrent(std::nullopt);
    return deleted;
}

void PeriodicObject::write()
{
    requireBound();
    if (!m_pendingDate && !m_current)
        throw Refusal(QStringLiteral("Периодический: не задана дата значения (ДатаЗнач)"));
    // With a current row, either part may be left out: standing on 1 March and setting only the
    // date 5 March writes the 1 March value on 5 March. Without one, both must be set.
    if (!m_valueSet && !m_current)
        throw Refusal(QStringLiteral("Периодический: не задано значение"));
    const QDate when = date();
    const Value value = m_cell->value;
    Store &s = m_base->store();
    auto tx = s.transaction();
    s.putPeriodicValue(m_element, m_attr->identifier, when, value, 0);
    tx.commit();
    // Read again so that the current row has the id remove() needs; this also clears the prepared
    // date and value.
    makeCurrent(s.periodicValueAt(m_element, m_attr->identifier, when));
}

} // namespace host::engine
