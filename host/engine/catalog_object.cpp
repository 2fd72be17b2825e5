// Current element, searches, selections and writes of a catalog object.
#include "host/engine/catalog_object.h"

#include "host/config/identifier.h"
#include "host/engine/base.h"
#include "host/engine/conversion.h"
#include "host/engine/refusal.h"

#include <algorithm>

namespace host::engine {
namespace {

bool isNameMember(const QString &name) { return config::sameIdentifier(name.trimmed(), u"Наименование"); }
bool isCodeMember(const QString &name) { return config::sameIdentifier(name.trimmed(), u"Код"); }

} // namespace

CatalogObject::CatalogObject(std::shared_ptr<Base> base, const config::CatalogDef &definition)
    : m_base(std::move(base)), m_def(definition)
{
}

void CatalogObject::position(std::optional<ElementRecord> record, bool isNew)
{
    m_current = std::move(record);
    m_readBeforeChange.reset();
    m_stepped = false;
    m_isNew = isNew;
    m_recordChanged = isNew ? AllFields : 0;
    m_cells.clear();
    m_readValues.clear();
    m_changed.clear();
}

// Before the first change of the current record, its state as read is kept
// for the write's check.
void CatalogObject::keepRead()
{
    if (!m_readBeforeChange)
        m_readBeforeChange = m_current;
}

const ElementRecord &CatalogObject::readRecord() const
{
    return m_readBeforeChange ? *m_readBeforeChange : *m_current;
}

void CatalogObject::requirePositioned() const
{
    if (!m_current)
        throw Refusal(QStringLiteral("Справочник %1: нет текущего элемента").arg(m_def.identifier));
}

bool CatalogObject::ownerMatches(const ElementRecord &record) const
{
    return m_ownerFilter == 0 || record.owner == m_ownerFilter;
}

bool CatalogObject::findByCode(const Value &code)
{
    QString text;
    bool numeric = false;
    if (code.base() == BaseType::Number) {
        if (!code.number().isInteger())
            return false;
        text = code.number().toString();
        numeric = true;
    } else if (code.base() == BaseType::String) {
        text = code.text().trimmed();
        numeric = m_def.numericCodes && Store::isDigitCode(text);
    } else {
        throw Refusal(QStringLiteral("НайтиПоКоду: код должен быть числом или строкой"));
    }
    if (text.isEmpty())
        return false;
    if (numeric && text.startsWith(u'-'))
        return false;
    for (const ElementRecord &r : m_base->store().elementsByCode(m_def.identifier, text, numeric)) {
        if (ownerMatches(r)) {
            position(r, false);
            return true;
        }
    }
    return false;
}

void CatalogObject::useOwner(const Value &owner)
{
    if (m_def.owner.isEmpty())
        throw Refusal(QStringLiteral("Справочник %1 не подчинён другому справочнику").arg(m_def.identifier));
    if (owner.isEmpty() || (owner.base() == BaseType::String && owner.text().trimmed().isEmpty())) {
        m_ownerFilter = 0;
        return;
    }
    const auto record = owner.base() == BaseType::Catalog ? m_base->elementRecord(owner) : std::nullopt;
    if (!record || record->catalog != m_def.owner)
        throw Refusal(QStringLiteral("Справочник %1: владелец должен быть элементом справочника %2")
                          .arg(m_def.identifier, m_def.owner));
    m_ownerFilter = record->id;
}

Value CatalogObject::ownerFilter() const
{
    return m_base->own(Value::element(m_def.owner, m_ownerFilter));
}

bool CatalogObject::selectElements()
{
    m_next = 0;
    m_ahead.clear();
    m_aheadAt = 0;
    m_aheadBegin = 0;
    m_aheadEnd = 0;
    m_aheadValues.reset();
    m_aheadValuesRead = false;
    m_selection = m_base->store().elementIds(m_def.identifier, m_ownerFilter);
    return !m_selection.empty();
}

// The records are read again a batch of steps ahead, by the ids of the
// next steps: one query a batch rather than one a step. Each comes as it is
// when its batch is read, also one another writer moved elsewhere in the
// order meanwhile; one deleted is skipped.
bool CatalogObject::nextElement()
{
    constexpr size_t kBatch = 64;
    while (m_next < m_selection.size()) {
        if (m_next >= m_aheadEnd) {
            m_aheadBegin = m_next;
            m_aheadEnd = std::min(m_selection.size(), m_next + kBatch);
            m_base->store().readElementsWithIds(m_def.identifier, aheadIds(), m_ahead);
            m_aheadAt = 0;
            m_aheadValues.reset();
            m_aheadValuesRead = false;
        }
        if (std::optional<ElementRecord> record = takeAhead(m_selection[m_next++])) {
            position(std::move(record), false);
            m_stepped = true;
            return true;
        }
    }
    return false;
}

std::span<const qint64> CatalogObject::aheadIds() const
{
    return std::span<const qint64>(m_selection).subspan(m_aheadBegin, m_aheadEnd - m_aheadBegin);
}

// The stored values of an element a step stands on, read with those of the
// rest of its batch when the first of them is asked for: one query a batch
// rather than one an attribute. Null where the batch's values are read
// element by element.
const ValueMap *CatalogObject::steppedValues()
{
    if (!m_stepped)
        return nullptr;
    if (!m_aheadValuesRead) {
        m_aheadValues = m_base->store().elementValuesOf(aheadIds());
        m_aheadValuesRead = true;
    }
    if (!m_aheadValues)
        return nullptr;
    static const ValueMap none;
    const auto it = m_aheadValues->constFind(m_current->id);
    return it == m_aheadValues->cend() ? &none : &it.value();
}

// The batch's record of that element, taken out of the batch. The store
// gives them mostly in the selection's order, so the one after the last
// taken is looked at first.
std::optional<ElementRecord> CatalogObject::takeAhead(qint64 id)
{
    const auto it = m_aheadAt < m_ahead.size() && m_ahead[m_aheadAt].id == id
        ? m_ahead.begin() + qsizetype(m_aheadAt)
        : std::find_if(m_ahead.begin(), m_ahead.end(), [id](const ElementRecord &r) { return r.id == id; });
    if (it == m_ahead.end())
        return std::nullopt;
    m_aheadAt = size_t(it - m_ahead.begin()) + 1;
    std::optional<ElementRecord> record(std::move(*it));
    it->id = 0;   // taken; ids are never 0
    return record;
}

void CatalogObject::createElement()
{
    ElementRecord r;
    r.catalog = m_def.identifier;
    r.owner = m_ownerFilter;
    position(r, true);
}

void CatalogObject::createGroup()
{
    if (m_def.levels < 2)
        throw Refusal(QStringLiteral("В справочнике %1 нет групп").arg(m_def.identifier));
    createElement();
    m_current->isGroup = true;
}

void CatalogObject::setCurrent(const Value &element)
{
    const auto record = element.base() == BaseType::Catalog && element.origin() == m_base.get()
        ? m_base->elementRecord(element) : std::nullopt;
    if (!record || record->catalog != m_def.identifier)
        throw Refusal(QStringLiteral("Значение не является элементом справочника %1 этой базы").arg(m_def.identifier));
    position(*record, false);
}

bool CatalogObject::isGroup() const
{
    return m_current && m_current->isGroup;
}

Value CatalogObject::currentElement() const
{
    const qint64 id = m_current && !m_isNew ? m_current->id : 0;
    return m_base->own(Value::element(m_def.identifier, id));
}

const QString &CatalogObject::code() const
{
    static const QString none;
    return m_current ? m_current->code : none;
}

void CatalogObject::setCode(const QString &code)
{
    requirePositioned();
    keepRead();
    m_current->code = code.trimmed();
    m_recordChanged |= CodeField;
}

const QString &CatalogObject::name() const
{
    static const QString none;
    return m_current ? m_current->name : none;
}

void CatalogObject::setName(const QString &name)
{
    requirePositioned();
    keepRead();
    m_current->name = m_def.nameLength > 0 ? name.left(m_def.nameLength) : name;
    m_recordChanged |= NameField;
}

Value CatalogObject::parent() const
{
    return m_base->own(Value::element(m_def.identifier, m_current ? m_current->parent : 0));
}

void CatalogObject::setParent(const Value &parent)
{
    requirePositioned();
    keepRead();
    if (parent.isEmpty() || (parent.base() == BaseType::String && parent.text().trimmed().isEmpty())) {
        m_current->parent = 0;
        m_recordChanged |= ParentField;
        return;
    }
    const auto group = parent.base() == BaseType::Catalog && (!parent.origin() || parent.origin() == m_base.get())
        ? m_base->elementRecord(parent) : std::nullopt;
    if (!group || group->catalog != m_def.identifier || !group->isGroup)
        throw Refusal(QStringLiteral("Родитель должен быть группой справочника %1").arg(m_def.identifier));
    checkParent(*m_current, group);
    m_current->parent = group->id;
    m_recordChanged |= ParentField;
}

// Refuses a parent group under which `element` would be below itself or
// deeper than the catalog's levels.
void CatalogObject::checkParent(const ElementRecord &element, std::optional<ElementRecord> group) const
{
    int groupLevel = 0;
    for (auto step = std::move(group); step; step = step->parent ? m_base->store().element(step->parent) : std::nullopt) {
        if (!m_isNew && step->id == element.id)
            throw Refusal(QStringLiteral("Группа не может быть подчинена самой себе"));
        if (++groupLevel >= m_def.levels)
            break;   // deep enough to refuse; also ends a walk through damaged data
    }
    const int taken = !element.isGroup ? 1 : m_isNew ? 2 : levelsTaken(element, m_def.levels);
    if (groupLevel + taken > m_def.levels)
        throw Refusal(QStringLiteral("В справочнике %1 не больше %2 уровней").arg(m_def.identifier).arg(m_def.levels));
}

// The levels a group takes with what is under it: its own, and one for its
// elements or as many as the deepest group under it takes. Counted no
// deeper than `limit`, which also ends a walk through damaged data.
int CatalogObject::levelsTaken(const ElementRecord &group, int limit) const
{
    int below = 1;
    if (limit > 1)
        for (const ElementRecord &child : m_base->store().children(m_def.identifier, group.id))
            if (child.isGroup)
                below = std::max(below, levelsTaken(child, limit - 1));
    return 1 + below;
}

Value CatalogObject::owner() const
{
    return m_base->own(Value::element(m_def.owner, m_current ? m_current->owner : 0));
}

const config::AttributeDef &CatalogObject::attributeDef(const QString &name) const
{
    const config::AttributeDef *attr = m_def.attribute(name);
    if (!attr)
        throw Refusal(QStringLiteral("Реквизит \"%1\" не найден в справочнике %2").arg(name.trimmed(), m_def.identifier));
    return *attr;
}

// The attribute's value as this object first reads it: for an element a
// step stands on, a value that is not periodic as read with its batch.
Value CatalogObject::readStored(const config::AttributeDef &attr, const QDate &date)
{
    if (m_isNew)
        return initialValue(attr.type);
    const ValueMap *values = attr.periodic ? nullptr : steppedValues();
    if (!values)
        return storedNow(attr, date);
    const auto it = values->constFind(attr.identifier);
    return it == values->cend() ? initialValue(attr.type) : it.value();
}

// The attribute's value as the store holds it now.
Value CatalogObject::storedNow(const config::AttributeDef &attr, const QDate &date)
{
    if (attr.periodic) {
        const auto row = m_base->store().periodicValueOn(m_current->id, attr.identifier, date);
        return row ? row->value : initialValue(attr.type);
    }
    std::optional<Value> stored = m_base->store().elementValue(m_current->id, attr.identifier);
    return stored ? std::move(*stored) : initialValue(attr.type);
}

ValueCellPtr CatalogObject::attribute(const QString &name)
{
    requirePositioned();
    if (isNameMember(name))
        return makeCell(Value::string(m_current->name));
    if (isCodeMember(name))
        return makeCell(Value::string(m_current->code));
    return readCell(attributeDef(name));
}

ValueCellPtr CatalogObject::attribute(const config::AttributeDef &attr)
{
    requirePositioned();
    return readCell(attr);
}

// The attribute's cell, read from the store (and remembered as read) the
// first time it is asked for.
ValueCellPtr CatalogObject::readCell(const config::AttributeDef &attr)
{
    auto it = m_cells.find(attr.identifier);
    if (it == m_cells.end()) {
        // Only a periodic value depends on the date.
        const QDate on = attr.periodic ? date() : QDate();
        const Value stored = readStored(attr, on);
        m_readValues.insert(attr.identifier, {stored, on});
        it = m_cells.insert(attr.identifier, makeCell(stored));
    }
    return it.value();
}

void CatalogObject::setAttribute(const QString &name, const Value &value)
{
    requirePositioned();
    if (isNameMember(name) || isCodeMember(name)) {
        if (value.base() != BaseType::String && value.base() != BaseType::Number)
            throw Refusal(QStringLiteral("Реквизит \"%1\" принимает только строку").arg(name.trimmed()));
        const QString text = value.base() == BaseType::Number ? value.number().toString() : value.text();
        isNameMember(name) ? setName(text) : setCode(text);
        return;
    }
    setAttribute(attributeDef(name), value);
}

void CatalogObject::setAttribute(const config::AttributeDef &attr, const Value &value)
{
    requirePositioned();
    const Value current = readCell(attr)->value;
    const Value converted = convertForTarget({m_base->configuration(), attr, m_base.get(), current}, value);
    m_cells.insert(attr.identifier, makeCell(converted));
    m_changed.insert(attr.identifier);
}

void CatalogObject::assignType(const QString &name, const QString &typeText, int length, int precision)
{
    requirePositioned();
    const config::AttributeDef &attr = attributeDef(name);
    readCell(attr);
    const Value empty = valueForAssignedType(m_base->configuration(), attr, typeText, length, precision);
    m_cells.insert(attr.identifier, makeCell(m_base->own(empty)));
    m_changed.insert(attr.identifier);
}

ValueType CatalogObject::valueType(const QString &name)
{
    const Value value = attribute(name)->value;
    const config::AttributeDef *attr = isNameMember(name) || isCodeMember(name) ? nullptr : m_def.attribute(name);
    if (!attr || attr->type.base == BaseType::Undefined)
        return value.type();
    ValueType type = attr->type;
    if (type.kind.isEmpty())
        type.kind = value.kind();
    return type;
}

void CatalogObject::useDate(const QDate &date)
{
    m_date = date;
    // Periodic values read on the old date no longer hold; changed ones are kept.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        const config::AttributeDef *attr = m_def.attribute(it.key());
        if (attr && attr->periodic && !m_changed.contains(it.key()))
            it = m_cells.erase(it);
        else
            ++it;
    }
}

QDate CatalogObject::date() const
{
    return m_date.value_or(QDate::currentDate());
}

void CatalogObject::checkCode(const ElementRecord &record)
{
    if (record.code.isEmpty())
        throw Refusal(QStringLiteral("Справочник %1: не задан код элемента").arg(m_def.identifier));
    const bool digits = Store::isDigitCode(record.code);
    if (m_def.numericCodes && !digits)
        throw Refusal(QStringLiteral("Справочник %1: код \"%2\" должен быть числом").arg(m_def.identifier, record.code));
    if (record.code.size() > m_def.codeLength)
        throw Refusal(QStringLiteral("Справочник %1: код \"%2\" длиннее %3 знаков")
                          .arg(m_def.identifier, record.code).arg(m_def.codeLength));
    if (!m_def.uniqueCodes)
        return;
    for (const ElementRecord &other : m_base->store().elementsByCode(m_def.identifier, record.code, digits)) {
        if (other.id == record.id)
            continue;
        const bool sameSeries = m_def.series == config::CodeSeries::WholeCatalog || other.parent == record.parent;
        const bool sameOwner = m_def.owner.isEmpty() || other.owner == record.owner;
        if (sameSeries && sameOwner)
            throw Refusal(QStringLiteral("Справочник %1: код \"%2\" уже есть").arg(m_def.identifier, record.code));
    }
}

QString CatalogObject::nextCode(const ElementRecord &record)
{
    const std::optional<qint64> scope = m_def.series == config::CodeSeries::WithinParent
        ? std::optional<qint64>(record.parent) : std::nullopt;
    return QString::number(m_base->store().greatestNumericCode(m_def.identifier, scope).value_or(0) + 1);
}

void CatalogObject::write()
{
    requirePositioned();
    ElementRecord record = *m_current;
    if (!m_def.owner.isEmpty() && record.owner == 0)
        throw Refusal(QStringLiteral("Справочник %1: не задан владелец элемента").arg(m_def.identifier));
    Store &store = m_base->store();
    auto tx = store.transaction();
    if (!m_isNew) {
        if (std::optional<ElementRecord> stored = store.element(record.id)) {
            checkNotOvertaken(*stored);
            if (!(m_recordChanged & CodeField))
                record.code = stored->code;
            if (!(m_recordChanged & NameField))
                record.name = stored->name;
            if (!(m_recordChanged & ParentField))
                record.parent = stored->parent;
        }
    }
    // Another writer may have moved the groups above the new parent since
    // setParent looked at them.
    if ((m_recordChanged & ParentField) && record.parent != 0)
        checkParent(record, store.element(record.parent));
    if (record.code.isEmpty() && m_def.autoNumbering)
        record.code = nextCode(record);
    if (m_recordChanged)
        checkCode(record);
    if (m_isNew)
        record.id = store.insertElement(record);
    else if (m_recordChanged)
        store.updateElement(record);
    for (const QString &id : std::as_const(m_changed)) {
        const config::AttributeDef *attr = m_def.attribute(id);
        const Value &value = m_cells.value(id)->value;
        if (attr->periodic)
            store.putPeriodicValue(record.id, id, date(), value, 0);
        else
            store.setElementValue(record.id, id, value);
    }
    tx.commit();
    m_current = record;
    m_readBeforeChange.reset();
    for (const QString &id : std::as_const(m_changed))
        m_readValues.insert(id, {m_cells.value(id)->value, date()});
    m_isNew = false;
    m_recordChanged = 0;
    m_changed.clear();
}

// Runs inside the write's transaction, which holds the base's write lock, so
// nothing can change between this check and the write.
void CatalogObject::checkNotOvertaken(const ElementRecord &stored)
{
    const ElementRecord &read = readRecord();
    bool overtaken = ((m_recordChanged & CodeField) && stored.code != read.code)
        || ((m_recordChanged & NameField) && stored.name != read.name)
        || ((m_recordChanged & ParentField) && stored.parent != read.parent);
    for (auto it = m_changed.cbegin(); !overtaken && it != m_changed.cend(); ++it) {
        const ReadValue value = m_readValues.value(*it);
        overtaken = !(storedNow(*m_def.attribute(*it), value.date) == value.value);
    }
    if (overtaken)
        throw Refusal(QStringLiteral("Элемент справочника %1 с кодом %2 записан другим пользователем после того, как был "
                                     "прочитан: прочитайте его снова")
                          .arg(m_def.identifier, read.code));
}

} // namespace host::engine
