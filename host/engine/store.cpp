// Schema and statements of the data file.
#include "host/engine/store.h"

#include "host/engine/refusal.h"

#include <algorithm>

namespace host::engine {
namespace {

// Maps elements, their attribute values, dated values, documents and constants onto fixed SQLite
// tables, and turns rows back into records and Values. Opening checks the file's version number
// before anything else is touched and creates the tables only on request; after that each method
// prepares a statement, binds its parameters, runs it and lets it go out of scope. Codes and
// numbers are stored beside two derived keys, one for lookup and one for sorting, which every
// insert and update recomputes. Values travel through one pair of helpers that must agree on the
// order of five columns. No writing method opens a transaction itself, so the caller must hold one
// around them.
constexpr int kSchemaVersion = 1;

// Every value is five columns: type, kind, length, precision and content.
#define VALUE_COLUMNS "vtype, vkind, vlength, vprecision, vdata"

// Run only while a file is being created: prepareSchema returns earlier for a file already marked
// with the current version, so editing this text changes no existing file. Indexes on codes and
// numbers are not unique, so duplicates are accepted here. The unique index periodic_by_date is
// different: putPeriodicValue names its three columns as the conflict target and fails without it.
const char *const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS elements(
  id INTEGER PRIMARY KEY,
  catalog TEXT NOT NULL,
  code TEXT NOT NULL,
  code_key TEXT NOT NULL,
  code_order TEXT NOT NULL,
  name TEXT NOT NULL,
  parent INTEGER NOT NULL DEFAULT 0,
  owner INTEGER NOT NULL DEFAULT 0,
  is_group INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS elements_by_code ON elements(catalog, code_key);
CREATE INDEX IF NOT EXISTS elements_in_order ON elements(catalog, code_order, id);
CREATE INDEX IF NOT EXISTS elements_by_parent ON elements(catalog, parent, code_order, id);
CREATE TABLE IF NOT EXISTS element_values(
  element INTEGER NOT NULL,
  attribute TEXT NOT NULL,
  vtype INTEGER NOT NULL, vkind TEXT NOT NULL, vlength INTEGER NOT NULL, vprecision INTEGER NOT NULL,
  vdata TEXT NOT NULL,
  PRIMARY KEY(element, attribute));
CREATE TABLE IF NOT EXISTS periodic_values(
  id INTEGER PRIMARY KEY,
  object INTEGER NOT NULL,
  attribute TEXT NOT NULL,
  date TEXT NOT NULL,
  vtype INTEGER NOT NULL, vkind TEXT NOT NULL, vlength INTEGER NOT NULL, vprecision INTEGER NOT NULL,
  vdata TEXT NOT NULL,
  document INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX IF NOT EXISTS periodic_by_date ON periodic_values(object, attribute, date);
CREATE INDEX IF NOT EXISTS periodic_by_document ON periodic_values(document);
CREATE TABLE IF NOT EXISTS documents(
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  number TEXT NOT NULL,
  number_key TEXT NOT NULL,
  number_order TEXT NOT NULL,
  date TEXT NOT NULL,
  posted INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS documents_by_number ON documents(kind, number_key);
CREATE INDEX IF NOT EXISTS documents_by_order ON documents(kind, number_order);
CREATE TABLE IF NOT EXISTS document_values(
  document INTEGER NOT NULL,
  attribute TEXT NOT NULL,
  vtype INTEGER NOT NULL, vkind TEXT NOT NULL, vlength INTEGER NOT NULL, vprecision INTEGER NOT NULL,
  vdata TEXT NOT NULL,
  PRIMARY KEY(document, attribute));
CREATE TABLE IF NOT EXISTS document_lines(
  document INTEGER NOT NULL,
  line_no INTEGER NOT NULL,
  PRIMARY KEY(document, line_no));
CREATE TABLE IF NOT EXISTS line_values(
  document INTEGER NOT NULL,
  line_no INTEGER NOT NULL,
  attribute TEXT NOT NULL,
  vtype INTEGER NOT NULL, vkind TEXT NOT NULL, vlength INTEGER NOT NULL, vprecision INTEGER NOT NULL,
  vdata TEXT NOT NULL,
  PRIMARY KEY(document, line_no, attribute));
CREATE TABLE IF NOT EXISTS constants(
  name TEXT PRIMARY KEY,
  vtype INTEGER NOT NULL, vkind TEXT NOT NULL, vlength INTEGER NOT NULL, vprecision INTEGER NOT NULL,
  vdata TEXT NOT NULL);
)sql";

// Year-month-day text of fixed width sorts as the dates do, so SQL can compare and order the
// column directly: "2024-03-05" comes before "2024-11-01". A null date becomes empty text, which
// dateFromKey turns back into a null date.
QString dateKey(const QDate &date)
{
    return date.isNull() ? QString() : date.toString(Qt::ISODate);
}

QDate dateFromKey(const QString &key)
{
    return key.isEmpty() ? QDate() : QDate::fromString(key, Qt::ISODate);
}

// Only the content goes into this text; type, kind, length and precision are stored by bindValue
// in their own columns. readValue must be able to parse whatever is produced here, so the two
// switches change together.
QString encodeContent(const Value &v)
{
    switch (v.base()) {
    case BaseType::Undefined:
        return {};
    case BaseType::Number:
        return v.number().toString();
    case BaseType::String:
    case BaseType::Enumeration:
        return v.text();
    case BaseType::Date:
        return dateKey(v.date());
    case BaseType::Catalog:
    case BaseType::Document:
        // Reference id 0 is written as empty text, and readValue gets 0 back because toLongLong()
        // of empty text yields 0. Any other id is written in decimal.
        return v.referenceId() ? QString::number(v.referenceId()) : QString();
    }
    return {};
}

// Fills five consecutive parameters starting at `first`, in the order of VALUE_COLUMNS. With first
// = 3 it takes ?3 to ?7, so a statement's own parameters must end just before `first`.
void bindValue(sql::Statement &st, int first, const Value &v)
{
    // The enumerator's integer is what the file holds. Renumbering BaseType would make values
    // already stored read back as another type.
    st.bind(first, int(v.base()))
        .bind(first + 1, v.kind())
        .bind(first + 2, v.type().length)
        .bind(first + 3, v.type().precision)
        .bind(first + 4, encodeContent(v));
}

} // namespace

// Two kinds of failure end in nullptr: the connection cannot be opened, or the schema check
// refuses the file. In the second case the half-made store is destroyed on return, and the
// connection it owns goes with it.
std::unique_ptr<Store> Store::open(const QString &path, Access access, const Base *origin, QString *reason)
{
    auto db = sql::Database::open(path, access, reason);
    if (!db)
        return nullptr;
    std::unique_ptr<Store> store(new Store(std::move(db), origin));
    try {
        // The whole preparation may run more than once, so it has to be repeatable: it reads the
        // version afresh each time and its CREATE statements tolerate tables that exist.
        store->m_db->retryWhileBusy([&] { store->prepareSchema(access); });
    } catch (const Refusal &r) {
        if (reason)
            *reason = r.text();
        return nullptr;
    }
    return store;
}

// Takes ownership of the connection but not of `origin`, which is only kept as a pointer and
// handed to the reference and enumeration values that are read.
Store::Store(std::unique_ptr<sql::Database> db, const Base *origin) : m_db(std::move(db)), m_origin(origin) {}

// Reads the number SQLite keeps in the file header for the application's use; it is 0 in a new
// file. The statement ends with this method, so no read stays open for the caller.
qint64 Store::schemaVersion()
{
    auto version = m_db->prepare("PRAGMA user_version");
    return version.step() ? version.integer(0) : 0;
}

// Every statement is finished before the next step: an open read would keep
// the write transaction from waiting for another writer.
void Store::prepareSchema(Access access)
{
    const qint64 found = schemaVersion();
    if (found > kSchemaVersion)
        throw Refusal(QStringLiteral("файл записан более новой версией программы (%1)").arg(found));
    // Only creation makes the tables: a file without them outside creation
    // is another program's, or one whose creation was cut short, and it is
    // left as it is rather than made into an empty base.
    if (found != kSchemaVersion && access != Access::Create)
        throw Refusal(QStringLiteral("в файле нет данных базы"));
    // A read-only connection skips this, since changing the mode writes to the file. It also has
    // to come before the transaction below, because SQLite does not switch to or from WAL inside
    // one.
    if (access != Access::ReadOnly) {
        // The journal mode is kept in the file; readers never wait for writers.
        auto st = m_db->prepare("PRAGMA journal_mode=WAL");
        st.run();
    }
    // Unlike the journal mode, this setting belongs to the connection and is not stored, so it is
    // made at every opening, ahead of the early return for a finished schema.
    m_db->execute("PRAGMA synchronous=FULL");
    if (found == kSchemaVersion)
        return;
    // Reached only with Access::Create and an unfinished file. The write lock is taken here, so
    // the version read next cannot be changed by another connection before the commit.
    auto tx = transaction();
    // Another connection may have created the schema while this one waited.
    const qint64 now = schemaVersion();
    if (now > kSchemaVersion)
        throw Refusal(QStringLiteral("файл записан более новой версией программы (%1)").arg(now));
    if (now != kSchemaVersion) {
        // Tables and version number are committed together: if creation is interrupted, both are
        // rolled back and the file still reports its old version. The literal 1 below must equal
        // kSchemaVersion, or the next opening would not recognise the file.
        m_db->execute(kSchema);
        m_db->execute("PRAGMA user_version=1");
    }
    tx.commit();
}

// Accepts ASCII digits only, with no sign, space or separator; callers trim first. An empty code
// is not a digit code.
bool Store::isDigitCode(const QString &code)
{
    if (code.isEmpty())
        return false;
    for (QChar ch : code)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// The first column of the first row as a number of decimal digits.
std::optional<qint64> Store::greatestIn(sql::Statement &st)
{
    if (!st.step())
        return std::nullopt;
    bool ok = false;
    // The code is stored as it was typed, while its order key was made from the trimmed text, so
    // it is trimmed again here. Leading zeros do not matter: "0042" gives 42. Digits too long for
    // a qint64 give no result, the same as no row.
    const qint64 n = st.text(0).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Rows of an attribute name followed by the value columns.
ValueMap Store::readValueMap(sql::Statement &st) const
{
    ValueMap result;
    while (st.step())
        result.insert(st.text(0), readValue(st, 1));
    return result;
}

// Must be applied both when storing and when searching, since the column is compared exactly: "
// ab1 " and "AB1" both become "AB1". Leading zeros stay, so "007" and "7" differ here.
QString Store::searchKey(const QString &code)
{
    return code.trimmed().toUpper();
}

// Makes plain text comparison give the wanted order. "007" becomes "0" followed by 7 padded to 30
// digits, "12" becomes "0" followed by 12 padded likewise, so 7 sorts before 12; "a5" becomes
// "1A5" and sorts after both. The padding gives numeric order for up to 30 significant digits. The
// greatest-number queries rely on the leading "0" and "1".
QString Store::orderKey(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (isDigitCode(trimmed)) {
        QString digits = trimmed;
        // One digit is always left, so "000" becomes "0" and equals any other spelling of zero.
        while (digits.size() > 1 && digits.front() == u'0')
            digits.remove(0, 1);
        return u'0' + digits.rightJustified(30, u'0');
    }
    return u'1' + trimmed.toUpper();
}

// Reads five columns from `c` on, in the order bindValue writes them. Unreadable content does not
// raise an error: a number that fails to parse becomes the default Decimal, and a type outside the
// known ones becomes an empty Value.
Value Store::readValue(const sql::Statement &row, int c) const
{
    ValueType type;
    type.base = BaseType(row.integer(c));
    type.kind = row.text(c + 1);
    type.length = int(row.integer(c + 2));
    type.precision = int(row.integer(c + 3));
    const QString data = row.text(c + 4);
    Value v;
    switch (type.base) {
    case BaseType::Undefined:
        return Value();
    case BaseType::Number:
        return Value::number(Decimal::parse(data).value_or(Decimal()), type);
    case BaseType::String:
        return Value::string(data, type);
    case BaseType::Date:
        return Value::date(dateFromKey(data));
    case BaseType::Enumeration:
        // This case and the two after it leave the switch by break instead of returning, so that
        // they reach setOrigin below. Numbers, strings and dates return at once and get no origin.
        v = Value::enumValue(type.kind, data);
        break;
    case BaseType::Catalog:
        v = Value::element(type.kind, data.toLongLong());
        break;
    case BaseType::Document:
        v = Value::document(type.kind, data.toLongLong());
        break;
    default:
        return Value();
    }
    v.setOrigin(m_origin);
    return v;
}

// ---- elements ------------------------------------------------------------

#define ELEMENT_COLUMNS "id, catalog, code, name, parent, owner, is_group"

// Columns are taken by position, so each query that feeds this must list them in the order of
// ELEMENT_COLUMNS, with a placeholder where one is not wanted.
ElementRecord Store::readElement(const sql::Statement &row) const
{
    ElementRecord r;
    r.id = row.integer(0);
    r.catalog = row.text(1);
    r.code = row.text(2);
    r.name = row.text(3);
    r.parent = row.integer(4);
    r.owner = row.integer(5);
    r.isGroup = row.integer(6) != 0;
    return r;
}

std::optional<ElementRecord> Store::element(qint64 id)
{
    auto st = m_db->prepare("SELECT " ELEMENT_COLUMNS " FROM elements WHERE id = ?1");
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return readElement(st);
}

std::vector<ElementRecord> Store::elements(const QString &catalog)
{
    // The id as second key settles equal codes, such as "7" and "007", whose order keys are the
    // same. elementIds uses the same order, so both lists agree.
    auto st = m_db->prepare("SELECT " ELEMENT_COLUMNS " FROM elements WHERE catalog = ?1 ORDER BY code_order, id");
    st.bind(1, catalog);
    return readAll(st, &Store::readElement);
}

std::vector<qint64> Store::elementIds(const QString &catalog, qint64 owner)
{
    // Without an owner the ids come from the order's index alone, without
    // reading the rows.
    auto st = m_db->prepare(owner == 0 ? "SELECT id FROM elements WHERE catalog = ?1 ORDER BY code_order, id"
                                       : "SELECT id FROM elements WHERE catalog = ?1 AND owner = ?2"
                                         " ORDER BY code_order, id");
    st.bind(1, catalog);
    // The query for owner 0 has no second parameter, so binding it is left out there.
    if (owner != 0)
        st.bind(2, owner);
    std::vector<qint64> ids;
    while (st.step())
        ids.push_back(st.integer(0));
    return ids;
}

// Decides between one pass over a range and separate lookups. For 3 ids the limit is 6: ids 5, 7,
// 10 have a spread of 5 and give the range 5 to 10, which is 6 possible rows for 3 wanted; ids 5,
// 7, 11 have a spread of 6 and give none. An empty list also gives none.
std::optional<std::pair<qint64, qint64>> Store::closeRange(std::span<const qint64> ids)
{
    if (ids.empty())
        return std::nullopt;
    const auto [lowest, highest] = std::minmax_element(ids.begin(), ids.end());
    // Counted without sign, so that no ids a foreign program wrote overflow it.
    const quint64 spread = quint64(*highest) - quint64(*lowest);
    if (spread >= 2 * quint64(ids.size()))
        return std::nullopt;
    return std::pair(*lowest, *highest);
}

namespace {

// Which of a close range's ids are asked for, by their offset from the lowest.
std::vector<bool> wantedIn(std::pair<qint64, qint64> range, std::span<const qint64> ids)
{
    std::vector<bool> wanted(size_t(quint64(range.second) - quint64(range.first)) + 1, false);
    for (const qint64 id : ids)
        wanted[size_t(quint64(id) - quint64(range.first))] = true;
    return wanted;
}

// The bounds are tested before the flag is indexed, so an id outside the range is answered with
// false and never used as an offset.
bool isWanted(const std::vector<bool> &wanted, std::pair<qint64, qint64> range, qint64 id)
{
    return id >= range.first && id <= range.second && wanted[size_t(quint64(id) - quint64(range.first))];
}

} // namespace

// The result may be shorter than `ids`, because those deleted or now in another catalog are left
// out. Callers must match records by id, not by position.
void Store::readElementsWithIds(const QString &catalog, std::span<const qint64> ids, std::vector<ElementRecord> &records)
{
    records.clear();
    if (ids.empty())
        return;
    records.reserve(ids.size());
    // The catalog is the one asked for, so its text is not read back.
    const auto take = [&](const sql::Statement &row) {
        records.push_back(readElement(row));
        records.back().catalog = catalog;
    };
    // Elements made one after another lie together in the table: their
    // range is read in one pass, which is cheaper than looking each one up
    // from the order's index.
    if (const auto range = closeRange(ids)) {
        // The range also covers ids nobody asked for; these flags drop them row by row without a
        // search.
        const std::vector<bool> wanted = wantedIn(*range, ids);
        // Each row's catalog is checked (an id taken again by an element of
        // another catalog is not this one's); "+" keeps the planner from
        // walking the catalog's index instead.
        auto st = m_db->prepare("SELECT id, NULL, code, name, parent, owner, is_group FROM elements"
                                " WHERE id BETWEEN ?2 AND ?3 AND +catalog = ?1");
        st.bind(1, catalog).bind(2, range->first).bind(3, range->second);
        while (st.step())
            if (isWanted(wanted, *range, st.integer(0)))
                take(st);
        return;
    }
    // Otherwise the list is walked from the first of them; one not met there
    // has moved elsewhere in the order or no longer exists.
    std::vector<qint64> missing(ids.begin(), ids.end());
    // Sorted so that each row's id can be found by binary search. Erasing keeps the order, and
    // whatever remains after the walk is looked up singly.
    std::sort(missing.begin(), missing.end());
    {
        // The walk starts at the current place of the first id and takes as many rows as there are
        // ids, which covers them all if they still follow one another. If the first id no longer
        // exists, its code_order is NULL, the comparison matches nothing and every id falls
        // through to the single lookups.
        auto st = m_db->prepare("SELECT id, NULL, code, name, parent, owner, is_group FROM elements WHERE catalog = ?1"
                                " AND (code_order, id) >= ((SELECT code_order FROM elements WHERE id = ?2), ?2)"
                                " ORDER BY code_order, id LIMIT ?3");
        st.bind(1, catalog).bind(2, ids.front()).bind(3, qint64(ids.size()));
        while (st.step()) {
            const auto it = std::lower_bound(missing.begin(), missing.end(), st.integer(0));
            if (it != missing.end() && *it == st.integer(0)) {
                take(st);
                missing.erase(it);
            }
        }
    }
    // The catalog is compared here because element() searches by id alone, and the id may now
    // belong to another catalog.
    for (const qint64 id : missing)
        if (std::optional<ElementRecord> r = element(id); r && r->catalog == catalog)
            records.push_back(std::move(*r));
}

// With `numeric`, "7" finds both "7" and "007", since their order keys match; without it, only
// codes spelled "7". A code that is not all digits is compared as upper-cased text either way.
std::vector<ElementRecord> Store::elementsByCode(const QString &catalog, const QString &code, bool numeric)
{
    const char *sql = numeric ? "SELECT " ELEMENT_COLUMNS
                                      " FROM elements WHERE catalog = ?1 AND code_order = ?2 ORDER BY id"
                      : "SELECT " ELEMENT_COLUMNS
                                      " FROM elements WHERE catalog = ?1 AND code_key = ?2 ORDER BY code_order, id";
    auto st = m_db->prepare(sql);
    st.bind(1, catalog).bind(2, numeric ? orderKey(code) : searchKey(code));
    return readAll(st, &Store::readElement);
}

std::vector<ElementRecord> Store::children(const QString &catalog, qint64 parent)
{
    auto st = m_db->prepare("SELECT " ELEMENT_COLUMNS
                            " FROM elements WHERE catalog = ?1 AND parent = ?2 ORDER BY code_order, id");
    st.bind(1, catalog).bind(2, parent);
    return readAll(st, &Store::readElement);
}

// `r.id` is ignored: SQLite assigns the id, which is returned. Both keys are derived from the code
// here, so callers never supply them.
qint64 Store::insertElement(const ElementRecord &r)
{
    auto st = m_db->prepare("INSERT INTO elements(catalog, code, code_key, code_order, name, parent, owner, is_group)"
                            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    st.bind(1, r.catalog).bind(2, r.code).bind(3, searchKey(r.code)).bind(4, orderKey(r.code)).bind(5, r.name)
        .bind(6, r.parent).bind(7, r.owner).bind(8, r.isGroup ? 1 : 0);
    st.run();
    return m_db->lastInsertId();
}

// The catalog is not among the columns set, so a different one in `r` has no effect. The keys are
// rewritten with the code; otherwise searches and lists would go on using the old one. An id that
// does not exist changes nothing and raises no error.
void Store::updateElement(const ElementRecord &r)
{
    auto st = m_db->prepare("UPDATE elements SET code = ?2, code_key = ?3, code_order = ?4, name = ?5, parent = ?6,"
                            " owner = ?7, is_group = ?8 WHERE id = ?1");
    st.bind(1, r.id).bind(2, r.code).bind(3, searchKey(r.code)).bind(4, orderKey(r.code)).bind(5, r.name)
        .bind(6, r.parent).bind(7, r.owner).bind(8, r.isGroup ? 1 : 0);
    st.run();
}

// The order key, not the code, is sorted, so "10" beats "9" although it is the lesser text. A
// parent of 0 is a real condition, matching elements stored with parent 0; only an absent parent
// means the whole catalog.
std::optional<qint64> Store::greatestNumericCode(const QString &catalog, std::optional<qint64> parent)
{
    // Digit-only codes have order keys starting with "0" and sort numerically.
    const char *sql = parent ? "SELECT code FROM elements WHERE catalog = ?1 AND parent = ?2"
                               " AND code_order < '1' ORDER BY code_order DESC LIMIT 1"
                             : "SELECT code FROM elements WHERE catalog = ?1"
                               " AND code_order < '1' ORDER BY code_order DESC LIMIT 1";
    auto st = m_db->prepare(sql);
    st.bind(1, catalog);
    if (parent)
        st.bind(2, *parent);
    return greatestIn(st);
}

ValueMap Store::elementValues(qint64 element)
{
    auto st = m_db->prepare("SELECT attribute, " VALUE_COLUMNS " FROM element_values WHERE element = ?1");
    st.bind(1, element);
    return readValueMap(st);
}

std::optional<Value> Store::elementValue(qint64 element, const QString &attribute)
{
    auto st = m_db->prepare("SELECT " VALUE_COLUMNS " FROM element_values WHERE element = ?1 AND attribute = ?2");
    st.bind(1, element).bind(2, attribute);
    if (!st.step())
        return std::nullopt;
    return readValue(st, 0);
}

// An empty list and scattered ids both give no result, which is distinct from an empty hash: that
// means the query ran and nothing was stored. An element without values has no entry, so look it
// up with a default.
std::optional<QHash<qint64, ValueMap>> Store::elementValuesOf(std::span<const qint64> ids)
{
    const auto range = closeRange(ids);
    if (!range)
        return std::nullopt;
    const std::vector<bool> wanted = wantedIn(*range, ids);
    auto st = m_db->prepare("SELECT element, attribute, " VALUE_COLUMNS " FROM element_values"
                            " WHERE element BETWEEN ?1 AND ?2");
    st.bind(1, range->first).bind(2, range->second);
    QHash<qint64, ValueMap> values;
    while (st.step())
        if (const qint64 element = st.integer(0); isWanted(wanted, *range, element))
            values[element].insert(st.text(1), readValue(st, 2));
    return values;
}

void Store::setElementValue(qint64 element, const QString &attribute, const Value &value)
{
    // The primary key of element and attribute makes this an overwrite: a second value for the
    // same pair takes the place of the first.
    auto st = m_db->prepare("INSERT OR REPLACE INTO element_values(element, attribute, " VALUE_COLUMNS ")"
                            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    st.bind(1, element).bind(2, attribute);
    bindValue(st, 3, value);
    st.run();
}

// ---- periodic values -----------------------------------------------------

#define PERIODIC_COLUMNS "id, date, document, " VALUE_COLUMNS

PeriodicRecord Store::readPeriodic(const sql::Statement &row) const
{
    PeriodicRecord r;
    r.id = row.integer(0);
    r.date = dateFromKey(row.text(1));
    r.document = row.integer(2);
    r.value = readValue(row, 3);
    return r;
}

std::vector<PeriodicRecord> Store::periodicValues(qint64 object, const QString &attribute)
{
    auto st = m_db->prepare("SELECT " PERIODIC_COLUMNS " FROM periodic_values"
                            " WHERE object = ?1 AND attribute = ?2 ORDER BY date, id");
    st.bind(1, object).bind(2, attribute);
    return readAll(st, &Store::readPeriodic);
}

// Takes the newest row dated on or before the day asked for. With values on 1 March and 1 April,
// 15 March gives the first, 1 April the second, and 28 February none.
std::optional<PeriodicRecord> Store::periodicValueOn(qint64 object, const QString &attribute, const QDate &date)
{
    auto st = m_db->prepare("SELECT " PERIODIC_COLUMNS " FROM periodic_values"
                            " WHERE object = ?1 AND attribute = ?2 AND date <= ?3 ORDER BY date DESC, id DESC LIMIT 1");
    st.bind(1, object).bind(2, attribute).bind(3, dateKey(date));
    if (!st.step())
        return std::nullopt;
    return readPeriodic(st);
}

// Exact match only, with no fall back to an earlier date; the unique index leaves at most one row.
std::optional<PeriodicRecord> Store::periodicValueAt(qint64 object, const QString &attribute, const QDate &date)
{
    auto st = m_db->prepare("SELECT " PERIODIC_COLUMNS " FROM periodic_values"
                            " WHERE object = ?1 AND attribute = ?2 AND date = ?3");
    st.bind(1, object).bind(2, attribute).bind(3, dateKey(date));
    if (!st.step())
        return std::nullopt;
    return readPeriodic(st);
}

void Store::putPeriodicValue(qint64 object, const QString &attribute, const QDate &date, const Value &value,
                             qint64 document)
{
    // Updating on conflict keeps the row's id, where INSERT OR REPLACE would give it a new one, so
    // an id read earlier still names this date's value after a rewrite.
    auto st = m_db->prepare("INSERT INTO periodic_values(object, attribute, date, document, " VALUE_COLUMNS ")"
                            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
                            " ON CONFLICT(object, attribute, date) DO UPDATE SET document = excluded.document,"
                            " vtype = excluded.vtype, vkind = excluded.vkind, vlength = excluded.vlength,"
                            " vprecision = excluded.vprecision, vdata = excluded.vdata");
    st.bind(1, object).bind(2, attribute).bind(3, dateKey(date)).bind(4, document);
    bindValue(st, 5, value);
    st.run();
}

bool Store::deletePeriodicValue(qint64 id)
{
    {
        // The inner scope ends the DELETE before its effect is counted.
        auto st = m_db->prepare("DELETE FROM periodic_values WHERE id = ?1");
        st.bind(1, id);
        st.run();
    }
    // changes() reports on the latest INSERT, UPDATE or DELETE of this connection, so no other
    // write may come between. It is 0 when the id was not there, and the method then returns
    // false.
    auto changes = m_db->prepare("SELECT changes()");
    return changes.step() && changes.integer(0) > 0;
}

// Removes what was written with this document's id, across all objects and attributes. A value
// that a later write took over carries the later document's id and stays.
void Store::deletePeriodicValuesOf(qint64 document)
{
    auto st = m_db->prepare("DELETE FROM periodic_values WHERE document = ?1");
    st.bind(1, document);
    st.run();
}

// ---- documents -----------------------------------------------------------

#define DOCUMENT_COLUMNS "id, kind, number, date, posted"

// Positions follow DOCUMENT_COLUMNS, so that list and this method change together.
DocumentRecord Store::readDocument(const sql::Statement &row) const
{
    DocumentRecord r;
    r.id = row.integer(0);
    r.kind = row.text(1);
    r.number = row.text(2);
    r.date = dateFromKey(row.text(3));
    r.posted = row.integer(4) != 0;
    return r;
}

std::optional<DocumentRecord> Store::document(qint64 id)
{
    auto st = m_db->prepare("SELECT " DOCUMENT_COLUMNS " FROM documents WHERE id = ?1");
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return readDocument(st);
}

std::vector<DocumentRecord> Store::documents(const QString &kind)
{
    // Within one day number_order puts document 9 before document 10, and the id settles equal
    // numbers.
    auto st = m_db->prepare("SELECT " DOCUMENT_COLUMNS " FROM documents WHERE kind = ?1"
                            " ORDER BY date, number_order, id");
    st.bind(1, kind);
    return readAll(st, &Store::readDocument);
}

// Follows the same two ways of comparing as elementsByCode, but returns matches by date, as one
// number may occur on several documents of a kind.
std::vector<DocumentRecord> Store::documentsByNumber(const QString &kind, const QString &number, bool numeric)
{
    const char *sql = numeric ? "SELECT " DOCUMENT_COLUMNS " FROM documents WHERE kind = ?1 AND number_order = ?2"
                                      " ORDER BY date, id"
                      : "SELECT " DOCUMENT_COLUMNS " FROM documents WHERE kind = ?1 AND number_key = ?2"
                                      " ORDER BY date, id";
    auto st = m_db->prepare(sql);
    st.bind(1, kind).bind(2, numeric ? orderKey(number) : searchKey(number));
    return readAll(st, &Store::readDocument);
}

qint64 Store::insertDocument(const DocumentRecord &r)
{
    auto st = m_db->prepare("INSERT INTO documents(kind, number, number_key, number_order, date, posted)"
                            " VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.bind(1, r.kind).bind(2, r.number).bind(3, searchKey(r.number)).bind(4, orderKey(r.number))
        .bind(5, dateKey(r.date)).bind(6, r.posted ? 1 : 0);
    st.run();
    return m_db->lastInsertId();
}

// The kind is left as stored, whatever `r` holds, and both number keys are rewritten with the
// number. Header values and lines are not touched; replaceDocumentContent writes those.
void Store::updateDocument(const DocumentRecord &r)
{
    auto st = m_db->prepare("UPDATE documents SET number = ?2, number_key = ?3, number_order = ?4, date = ?5,"
                            " posted = ?6 WHERE id = ?1");
    st.bind(1, r.id).bind(2, r.number).bind(3, searchKey(r.number)).bind(4, orderKey(r.number))
        .bind(5, dateKey(r.date)).bind(6, r.posted ? 1 : 0);
    st.run();
}

std::optional<qint64> Store::greatestNumericNumber(const QString &kind)
{
    // Numbers made only of digits have keys beginning with "0", so the bound '1' leaves out all
    // others, and the last key in order is the greatest number.
    auto st = m_db->prepare("SELECT number FROM documents WHERE kind = ?1 AND number_order < '1'"
                            " ORDER BY number_order DESC LIMIT 1");
    st.bind(1, kind);
    return greatestIn(st);
}

ValueMap Store::documentValues(qint64 document)
{
    auto st = m_db->prepare("SELECT attribute, " VALUE_COLUMNS " FROM document_values WHERE document = ?1");
    st.bind(1, document);
    return readValueMap(st);
}

// Lines are counted from their own table, so a line without any value still appears as an empty
// map and the lines after it keep their places.
std::vector<ValueMap> Store::documentLines(qint64 document)
{
    std::vector<ValueMap> lines;
    {
        auto st = m_db->prepare("SELECT count(*) FROM document_lines WHERE document = ?1");
        st.bind(1, document);
        lines.resize(st.step() ? size_t(st.integer(0)) : 0);
    }
    auto st = m_db->prepare("SELECT line_no, attribute, " VALUE_COLUMNS " FROM line_values WHERE document = ?1");
    st.bind(1, document);
    while (st.step()) {
        const qint64 n = st.integer(0);
        if (n >= 1 && n <= qint64(lines.size()))
            lines[size_t(n - 1)].insert(st.text(1), readValue(st, 2));
    }
    return lines;
}

// Everything old is deleted before anything new is inserted, so attributes and lines absent from
// the new content do not linger. A failure midway would leave the document partly written unless
// the caller's transaction rolls it back. The row in `documents` itself is not changed.
void Store::replaceDocumentContent(qint64 document, const ValueMap &header, const std::vector<ValueMap> &lines)
{
    for (const char *sql : {"DELETE FROM document_values WHERE document = ?1",
                            "DELETE FROM document_lines WHERE document = ?1",
                            "DELETE FROM line_values WHERE document = ?1"}) {
        auto st = m_db->prepare(sql);
        st.bind(1, document);
        st.run();
    }
    for (auto it = header.begin(); it != header.end(); ++it) {
        // Prepared inside the loop, so each pass releases the cached statement before the same SQL
        // text is prepared again.
        auto st = m_db->prepare("INSERT INTO document_values(document, attribute, " VALUE_COLUMNS ")"
                                " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        st.bind(1, document).bind(2, it.key());
        bindValue(st, 3, it.value());
        st.run();
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const qint64 lineNo = qint64(i) + 1;
        {
            // The line is recorded even when its map is empty; documentLines depends on this row
            // to count it.
            auto st = m_db->prepare("INSERT INTO document_lines(document, line_no) VALUES(?1, ?2)");
            st.bind(1, document).bind(2, lineNo);
            st.run();
        }
        for (auto it = lines[i].begin(); it != lines[i].end(); ++it) {
            auto st = m_db->prepare("INSERT INTO line_values(document, line_no, attribute, " VALUE_COLUMNS ")"
                                    " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
            st.bind(1, document).bind(2, lineNo).bind(3, it.key());
            bindValue(st, 4, it.value());
            st.run();
        }
    }
}

// No result means the constant was never stored, which differs from a stored value of undefined
// type.
std::optional<Value> Store::constant(const QString &name)
{
    auto st = m_db->prepare("SELECT " VALUE_COLUMNS " FROM constants WHERE name = ?1");
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return readValue(st, 0);
}

void Store::setConstant(const QString &name, const Value &value)
{
    // The name is the primary key, so setting a constant again replaces its value and type
    // together.
    auto st = m_db->prepare("INSERT OR REPLACE INTO constants(name, " VALUE_COLUMNS ") VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    st.bind(1, name);
    bindValue(st, 2, value);
    st.run();
}

} // namespace host::engine
