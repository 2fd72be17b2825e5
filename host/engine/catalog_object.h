// A catalog object: the view of one catalog kind that CreateObject gives. It
// stands on a current element, set by the last successful search, selection
// step, choice or Новый/НоваяГруппа, and every read and write of element data
// goes to that element. Changes stay in the object until write(), which
// stores them in one transaction.
#pragma once

#include "host/config/configuration.h"
#include "host/engine/records.h"
#include "host/engine/value.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace host::engine {

class Base;

class CatalogObject {
public:
    CatalogObject(std::shared_ptr<Base> base, const config::CatalogDef &definition);

    const config::CatalogDef &definition() const { return m_def; }
    const QString &kind() const { return m_def.identifier; }
    Base &base() const { return *m_base; }

    // НайтиПоКоду. A number matches digit-only codes numerically; a text is
    // compared trimmed, without regard to letter case, and numerically in a
    // catalog of numeric codes. All levels are searched, within the owner set
    // by useOwner; of several matches the first in code order wins. On
    // failure the object stays where it was.
    bool findByCode(const Value &code);

    // ИспользоватьВладельца: limits searches, selections and new elements to
    // one owner element; an empty value lifts the limit.
    void useOwner(const Value &owner);
    Value ownerFilter() const;

    // ВыбратьЭлементы: all levels as one flat sequence in code order, groups
    // included, fixed at this call. nextElement (ПолучитьЭлемент) steps it.
    bool selectElements();
    bool nextElement();

    // Новый / НоваяГруппа: a new element becomes current; write() stores it.
    void createElement();
    void createGroup();

    // Stands on the given element (the choice of a selection window).
    void setCurrent(const Value &element);

    bool positioned() const { return m_current.has_value(); }
    bool isGroup() const;
    Value currentElement() const;
    const QString &code() const;
    void setCode(const QString &code);
    const QString &name() const;
    void setName(const QString &name);
    Value parent() const;
    // An element value of this catalog that is a group, or an empty value or
    // empty text for the top level.
    void setParent(const Value &parent);
    Value owner() const;

    // Attributes by identifier (letter case ignored), "Наименование" and "Код"
    // included. A periodic attribute is read on the object's date. The cell is
    // the object's live value; unknown attributes are refused.
    ValueCellPtr attribute(const QString &name);
    void setAttribute(const QString &name, const Value &value);
    // The same for an attribute of this catalog's definition, found already.
    ValueCellPtr attribute(const config::AttributeDef &attr);
    void setAttribute(const config::AttributeDef &attr, const Value &value);
    // НазначитьТип: the attribute now holds the empty value of that type.
    void assignType(const QString &name, const QString &typeText, int length, int precision);
    // The type of what the attribute holds now (a periodic one on the
    // object's date): for an open type the value's own type, which stays a
    // date or a catalog of its kind even while the value is empty; otherwise
    // the declared type, with the value's kind where the declaration leaves
    // the kind open. Undefined when an open-type attribute has no type yet.
    ValueType valueType(const QString &name);

    // ИспользоватьДату: periodic attributes are read and written on this date;
    // without it, on today's date.
    void useDate(const QDate &date);
    QDate date() const;

    // Записать: stores the current element and the changed attributes
    // (periodic ones as the value of the object's date) in one transaction;
    // of an element's code, name and parent only those changed here are
    // written, so another writer's change of the others stays. A write of a
    // field that another writer changed since this object read it is
    // refused whole: it would put back a value computed from an old one.
    void write();

private:
    void position(std::optional<ElementRecord> record, bool isNew);
    std::optional<ElementRecord> takeAhead(qint64 id);
    std::span<const qint64> aheadIds() const;
    const ValueMap *steppedValues();
    void keepRead();
    const ElementRecord &readRecord() const;
    void requirePositioned() const;
    const config::AttributeDef &attributeDef(const QString &name) const;
    Value readStored(const config::AttributeDef &attr, const QDate &date);
    Value storedNow(const config::AttributeDef &attr, const QDate &date);
    ValueCellPtr readCell(const config::AttributeDef &attr);
    void checkNotOvertaken(const ElementRecord &stored);
    void checkParent(const ElementRecord &element, std::optional<ElementRecord> group) const;
    int levelsTaken(const ElementRecord &group, int limit) const;
    bool ownerMatches(const ElementRecord &record) const;
    void checkCode(const ElementRecord &record);
    QString nextCode(const ElementRecord &record);

    std::shared_ptr<Base> m_base;
    const config::CatalogDef &m_def;
    qint64 m_ownerFilter = 0;
    std::optional<QDate> m_date;
    std::optional<ElementRecord> m_current;
    // The element's record and attribute values as this object read them
    // (periodic ones with the date they were read on): what a write expects
    // to find still stored. The record is kept apart only once this object
    // changes it; until then it is the current one.
    std::optional<ElementRecord> m_readBeforeChange;
    struct ReadValue {
        Value value;
        QDate date;
    };
    QHash<QString, ReadValue> m_readValues;   // by attribute identifier
    bool m_isNew = false;
    // The fields of the element's record this object changed; only these go
    // over what another writer may have stored meanwhile.
    enum RecordField { CodeField = 1, NameField = 2, ParentField = 4, AllFields = 7 };
    int m_recordChanged = 0;
    QHash<QString, ValueCellPtr> m_cells;   // by attribute identifier
    QSet<QString> m_changed;
    std::vector<qint64> m_selection;
    size_t m_next = 0;
    // The records read for the steps up to m_aheadEnd, in the order the
    // store gave them; m_aheadAt is where the next step's record should be.
    std::vector<ElementRecord> m_ahead;
    size_t m_aheadAt = 0;
    size_t m_aheadBegin = 0;
    size_t m_aheadEnd = 0;
    // The stored values of the batch's elements, once asked for; whether the
    // current element came from the batch, so that its values are there.
    std::optional<QHash<qint64, ValueMap>> m_aheadValues;
    bool m_aheadValuesRead = false;
    bool m_stepped = false;
};

} // namespace host::engine
