// The object "Периодический": the dated values of one periodic attribute of
// one catalog element. A selection is fixed when it starts, so deleting the
// current value while stepping skips and repeats nothing. Удалить is durable
// at once; a new value is stored by write() without a document.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/records.h"
#include "host/engine/value.h"

#include <memory>
#include <optional>
#include <vector>

namespace host::engine {

class Base;

class PeriodicObject {
public:
    explicit PeriodicObject(std::shared_ptr<Base> base);

    // ИспользоватьОбъект: binds to an attribute of an element of this base.
    // False for an empty element, an attribute the element's catalog lacks or
    // one that is not periodic; a value of another base is refused.
    bool useObject(const QString &attribute, const Value &element);
    bool bound() const { return m_attr != nullptr; }

    // ВыбратьЗначения / ПолучитьЗначение: in date order, then write order;
    // once the selection is used up, no value is current.
    bool selectValues();
    bool nextValue();
    // НайтиЗначение(date, 0): the value of exactly that date becomes current.
    bool findValue(const QDate &date);

    // ДатаЗнач: the current value's date (null: none or the empty date).
    QDate date() const;
    void setDate(const Value &date);
    // Значение: the current value's live cell; before any value is current it
    // is the empty value of the attribute's declared type.
    ValueCellPtr value();
    void setValue(const Value &value);
    // ТекущийДокумент: the document that set the current value, or an empty
    // document value without a kind.
    Value document() const;

    // Удалить: deletes the current value at once. False when there is none.
    bool remove();
    // Записать: the value set by setValue (or the current one) on the date set
    // by setDate (or the current value's date).
    void write();

private:
    void requireBound() const;
    void makeCurrent(std::optional<PeriodicRecord> row);

    std::shared_ptr<Base> m_base;
    const config::AttributeDef *m_attr = nullptr;
    qint64 m_element = 0;
    std::vector<PeriodicRecord> m_selection;
    size_t m_next = 0;
    std::optional<PeriodicRecord> m_current;
    ValueCellPtr m_cell;
    std::optional<QDate> m_pendingDate;
    bool m_valueSet = false;
};

} // namespace host::engine
