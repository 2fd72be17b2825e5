// Current document, lines, writing and posting of a document object.
#include "host/engine/document_object.h"

#include "host/engine/base.h"
#include "host/engine/conversion.h"
#include "host/engine/refusal.h"

namespace host::engine {
namespace {

// Holds one document in memory and moves it to and from the store. create() or load() fills the
// header and line cells, the setters change only that copy, and write() or post() puts the whole
// of it into the store in one transaction through store(). The kind's definition decides which
// cells exist. m_read keeps the stored state this copy came from, so store() can tell when the
// data has changed underneath; it is replaced only after a commit, as a failed write must leave
// the object as it was.
QHash<QString, ValueCellPtr> cellsFor(const QList<config::AttributeDef> &attrs, const ValueMap &stored)
{
    QHash<QString, ValueCellPtr> cells;
    for (const config::AttributeDef &a : attrs)
        cells.insert(a.identifier, makeCell(stored.value(a.identifier, initialValue(a.type))));
    return cells;
}

ValueMap valuesOf(const QHash<QString, ValueCellPtr> &cells)
{
    ValueMap values;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        values.insert(it.key(), it.value()->value);
    return values;
}

} // namespace

DocumentObject::DocumentObject(std::shared_ptr<Base> base, const config::DocumentDef &definition)
    : m_base(std::move(base)), m_def(definition)
{
}

void DocumentObject::load(const DocumentRecord &record)
{
    m_current = record;
    m_isNew = false;
    // The baseline and the cells come from the same read, so the later comparison in store()
    // covers exactly what the caller was shown.
    m_read = storedState(record.id);
    m_header = cellsFor(m_def.header, m_read.header);
    m_header.insert(cellsFor(m_base->configuration().commonAttributes, m_read.header));
    m_lines.clear();
    for (const ValueMap &line : m_read.lines)
        m_lines.push_back(cellsFor(m_def.table, line));
    m_currentLine = 0;
}

void DocumentObject::requirePositioned() const
{
    if (!m_current)
        throw Refusal(QStringLiteral("Документ %1: нет текущего документа").arg(m_def.identifier));
}

bool DocumentObject::findByNumber(const Value &number)
{
    // Cleared before any return, so a failed search also leaves no current line, while the
    // document itself stays.
    m_currentLine = 0;
    QString text;
    if (number.base() == BaseType::Number) {
        if (!number.number().isInteger() || number.number().isNegative())
            return false;
        text = number.number().toString();
    } else if (number.base() == BaseType::String) {
        text = number.text().trimmed();
    } else {
        throw Refusal(QStringLiteral("НайтиПоНомеру: номер должен быть числом или строкой"));
    }
    if (text.isEmpty())
        return false;
    // A number argument is compared numerically even when the kind's numbers are texts; a string
    // is so compared only when the kind is numeric. Text that fails isDigitCode is looked up as
    // text.
    const bool numeric = Store::isDigitCode(text) && (m_def.numericNumbers || number.base() == BaseType::Number);
    const auto found = m_base->store().documentsByNumber(m_def.identifier, text, numeric);
    if (found.empty())
        return false;
    load(found.front());
    return true;
}

void DocumentObject::setCurrent(const Value &document)
{
    // The lookup is made only for a document value whose origin is this base, since an id from
    // another base could match an unrelated document here. The kind is checked on the stored
    // record.
    const auto record = document.base() == BaseType::Document && document.origin() == m_base.get()
        ? m_base->documentRecord(document) : std::nullopt;
    if (!record || record->kind != m_def.identifier)
        throw Refusal(QStringLiteral("Значение не является документом %1 этой базы").arg(m_def.identifier));
    load(*record);
}

void DocumentObject::create()
{
    DocumentRecord r;
    r.kind = m_def.identifier;
    r.date = QDate::currentDate();
    // Without this flag the number stays empty, and store() refuses the document until the caller
    // sets one.
    if (m_def.properties.flag(u"Автонумерация"))
        r.number = nextNumber();
    m_current = r;
    m_isNew = true;
    // Remembered so that store() can tell a number given here from one the caller chose; when
    // empty it turns renumbering off.
    m_autoNumber = r.number;
    m_header = cellsFor(m_def.header, {});
    m_header.insert(cellsFor(m_base->configuration().commonAttributes, {}));
    m_lines.clear();
    m_currentLine = 0;
}

Value DocumentObject::currentDocument() const
{
    return m_base->own(Value::document(m_def.identifier, selected() ? m_current->id : 0));
}

QString DocumentObject::number() const
{
    return m_current ? m_current->number : QString();
}

// Only trims. Length, digits and uniqueness are checked in store(), so an unfit number is refused
// at writing. A number different from m_autoNumber is kept as given.
void DocumentObject::setNumber(const QString &number)
{
    requirePositioned();
    m_current->number = number.trimmed();
}

QDate DocumentObject::date() const
{
    return m_current ? m_current->date : QDate();
}

void DocumentObject::setDate(const Value &date)
{
    requirePositioned();
    const QDate d = dateFromValue(date, QStringLiteral("ДатаДок"));
    if (d.isNull())
        throw Refusal(QStringLiteral("Документ %1: дата документа не может быть пустой").arg(m_def.identifier));
    m_current->date = d;
}

bool DocumentObject::selectLine(int n)
{
    if (!m_current || n < 1 || n > lineCount()) {
        m_currentLine = 0;
        return false;
    }
    m_currentLine = n;
    return true;
}

void DocumentObject::newLine()
{
    requirePositioned();
    m_lines.push_back(cellsFor(m_def.table, {}));
    m_currentLine = lineCount();
}

void DocumentObject::deleteLine()
{
    requirePositioned();
    if (m_currentLine < 1)
        throw Refusal(QStringLiteral("Документ %1: нет текущей строки").arg(m_def.identifier));
    m_lines.erase(m_lines.begin() + (m_currentLine - 1));
    m_currentLine = 0;
}

void DocumentObject::deleteLines()
{
    requirePositioned();
    m_lines.clear();
    m_currentLine = 0;
}

// The order settles shared names: a header or common attribute hides a table attribute of the same
// name. The current line is checked only for a table attribute, so header fields stay reachable
// without one.
DocumentObject::Field DocumentObject::field(const QString &name) const
{
    if (const auto *a = m_def.headerAttribute(name))
        return {a, false};
    if (const auto *a = m_base->configuration().commonAttribute(name))
        return {a, false};
    if (const auto *a = m_def.tableAttribute(name)) {
        if (m_currentLine < 1)
            throw Refusal(QStringLiteral("Документ %1: реквизит \"%2\" табличной части недоступен, нет текущей строки")
                              .arg(m_def.identifier, a->identifier));
        return {a, true};
    }
    throw Refusal(QStringLiteral("Реквизит \"%1\" не найден в документе %2").arg(name.trimmed(), m_def.identifier));
}

// Expects a Field from field(), which has made sure that a line is current before inLine is set;
// otherwise the index would be out of range. The reference lasts only until the lines or cells
// change.
ValueCellPtr &DocumentObject::cellOf(const Field &f)
{
    auto &cells = f.inLine ? m_lines[size_t(m_currentLine - 1)] : m_header;
    return cells[f.def->identifier];
}

// The caller gets the document's own cell, not a copy of the value: what is put into it is picked
// up by valuesOf() at the next write.
ValueCellPtr DocumentObject::attribute(const QString &name)
{
    requirePositioned();
    return cellOf(field(name));
}

void DocumentObject::setAttribute(const QString &name, const Value &value)
{
    requirePositioned();
    const Field f = field(name);
    ValueCellPtr &cell = cellOf(f);
    // The old value is passed along because its type decides the conversion for open types. The
    // cell is replaced, not changed, so a cell handed out earlier by attribute() keeps the old
    // value and no longer belongs to the document.
    cell = makeCell(convertForTarget({m_base->configuration(), *f.def, m_base.get(), cell->value}, value));
}

// A document that is gone gives a default record with id 0, which differs from the one read, so
// store() refuses to write over a deleted document too.
DocumentObject::Stored DocumentObject::storedState(qint64 id)
{
    Store &s = m_base->store();
    return {s.document(id).value_or(DocumentRecord()), s.documentValues(id), s.documentLines(id)};
}

// One above the greatest numeric number of the kind: 42 after 41, and 1 when there is none.
// Nothing is reserved, which is why store() asks again.
QString DocumentObject::nextNumber()
{
    return QString::number(m_base->store().greatestNumericNumber(m_def.identifier).value_or(0) + 1);
}

// Must run inside the caller's transaction: the fresh number, the comparison with m_read and the
// uniqueness check hold only while no other writer can get in. It changes m_current, so the caller
// has to restore that on failure.
void DocumentObject::store()
{
    DocumentRecord &r = *m_current;
    Store &s = m_base->store();
    // A number the host gave at Новый is taken again under the write lock:
    // another writer may have used it since.
    if (m_isNew && !m_autoNumber.isEmpty() && r.number == m_autoNumber)
        r.number = nextNumber();
    // The document is written whole from this object's copy; a copy that
    // another writer has overtaken would put back what that writer changed.
    if (!m_isNew && !(storedState(r.id) == m_read))
        throw Refusal(QStringLiteral("Документ %1 номер %2 записан другим пользователем после того, как был прочитан: "
                                     "прочитайте его снова")
                          .arg(m_def.identifier, m_read.record.number));
    if (r.number.isEmpty())
        throw Refusal(QStringLiteral("Документ %1: не задан номер").arg(m_def.identifier));
    if (m_def.numericNumbers && !Store::isDigitCode(r.number))
        throw Refusal(QStringLiteral("Документ %1: номер \"%2\" должен быть числом").arg(m_def.identifier, r.number));
    if (r.number.size() > m_def.numberLength)
        throw Refusal(QStringLiteral("Документ %1: номер \"%2\" длиннее %3 знаков")
                          .arg(m_def.identifier, r.number).arg(m_def.numberLength));
    if (m_def.uniqueNumbers)
        for (const DocumentRecord &other : s.documentsByNumber(m_def.identifier, r.number, Store::isDigitCode(r.number)))
            if (other.id != r.id)
                throw Refusal(QStringLiteral("Документ %1 с номером %2 уже есть").arg(m_def.identifier, r.number));
    // Inserting gives the id under which the header and lines are stored next, and which post()
    // hands to writeMovements().
    if (m_isNew)
        r.id = s.insertDocument(r);
    else
        s.updateDocument(r);
    std::vector<ValueMap> lines;
    for (const auto &line : m_lines)
        lines.push_back(valuesOf(line));
    s.replaceDocumentContent(r.id, valuesOf(m_header), lines);
    // Read back from the store rather than copied from memory, so the next comparison is between
    // two states read the same way. It waits in m_written because the commit may still fail.
    m_written = storedState(r.id);
}

void DocumentObject::write()
{
    requirePositioned();
    // store() may change the number and id. After a failure the old record returns, so a new
    // document has its former id and automatic number and can be written again.
    const DocumentRecord before = *m_current;
    try {
        auto tx = m_base->store().transaction();
        store();
        tx.commit();
    } catch (...) {
        *m_current = before;
        throw;
    }
    m_isNew = false;
    m_read = std::move(m_written);
}

void DocumentObject::writeMovements(qint64 id)
{
    Store &s = m_base->store();
    // Runs before the rule is looked at, so values of an earlier posting go even when the kind now
    // has no posting rule.
    s.deletePeriodicValuesOf(id);
    if (!m_def.posting)
        return;
    const config::PostingRule &rule = *m_def.posting;
    const config::Configuration &configuration = m_base->configuration();
    // The rule must name a table attribute whose type refers to a configured catalog, and each
    // move an attribute of that catalog; the pointers are used without a check.
    const config::CatalogDef &catalog = *configuration.catalog(m_def.tableAttribute(rule.elementAttribute)->type.kind);
    for (const auto &line : m_lines) {
        const Value element = line.value(rule.elementAttribute)->value;
        if (element.isEmpty())
            continue;
        for (const config::PostingMove &move : rule.moves) {
            // A table column wins over a header attribute of the same name here, the reverse of
            // field().
            const auto source = line.contains(move.source) ? line.value(move.source) : m_header.value(move.source);
            const config::AttributeDef &target = *catalog.attribute(move.attribute);
            const Value value = convertForTarget({configuration, target, m_base.get(), Value()}, source->value);
            s.putPeriodicValue(element.referenceId(), target.identifier, m_current->date, value, id);
        }
    }
}

void DocumentObject::post()
{
    requirePositioned();
    if (!m_def.properties.flag(u"РазрешитьПроведение"))
        throw Refusal(QStringLiteral("Документ %1 не проводится").arg(m_def.identifier));
    const DocumentRecord before = *m_current;
    try {
        auto tx = m_base->store().transaction();
        // Set before store() so that the flag is written with the record; the movements follow
        // because a new document has no id until then. All of it commits or fails together.
        m_current->posted = true;
        store();
        writeMovements(m_current->id);
        tx.commit();
    } catch (...) {
        *m_current = before;
        throw;
    }
    m_isNew = false;
    m_read = std::move(m_written);
}

} // namespace host::engine
