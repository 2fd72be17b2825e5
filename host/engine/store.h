// The data file of a base: an SQLite database with a fixed schema in which
// metadata identifiers are data, never table or column names. Each method is
// one statement or a short series of them; callers group a whole write into
// one transaction (transaction()), so that it is durable when it returns and
// absent when it fails.
#pragma once

#include "host/engine/records.h"
#include "host/engine/sqlite.h"

#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace host::engine {

class Store {
public:
    using Access = sql::Database::Access;
    // Opens the data file. Access::Create makes the file and its schema
    // when they are missing; several connections may create one file at
    // once: one creates the schema, the others wait for it. Otherwise the
    // file must already hold the schema. nullptr with the reason when the
    // file cannot be read as a data file.
    static std::unique_ptr<Store> open(const QString &path, Access access, const Base *origin, QString *reason);

    // Every write of a read-only store is refused with this text.
    void setReadOnlyRefusal(const QString &text) { m_db->setReadOnlyRefusal(text); }

    sql::Database::Transaction transaction() { return sql::Database::Transaction(*m_db); }

    // Catalog elements. Lists are in code order: digit-only codes numerically,
    // then the others by their upper-cased text, ties by creation.
    std::optional<ElementRecord> element(qint64 id);
    std::vector<ElementRecord> elements(const QString &catalog);
    // The ids of that list, of one owner's elements only unless `owner` is
    // 0; and the elements of the catalog with some of those ids that still
    // exist, in no particular order, read in one query into `records`
    // (replacing what it held, its room kept for the next batch): a range of
    // the table where the ids lie close together, else the list from the
    // first of them (one that another writer moved elsewhere in the order
    // meanwhile is read by itself).
    std::vector<qint64> elementIds(const QString &catalog, qint64 owner);
    void readElementsWithIds(const QString &catalog, std::span<const qint64> ids, std::vector<ElementRecord> &records);
    // Elements with this code: compared as numbers (leading zeros ignored)
    // when `numeric`, else as trimmed text without regard to letter case.
    std::vector<ElementRecord> elementsByCode(const QString &catalog, const QString &code, bool numeric);
    std::vector<ElementRecord> children(const QString &catalog, qint64 parent);
    qint64 insertElement(const ElementRecord &record);
    void updateElement(const ElementRecord &record);
    // The greatest digit-only code within a parent (or the whole catalog).
    std::optional<qint64> greatestNumericCode(const QString &catalog, std::optional<qint64> parent);

    ValueMap elementValues(qint64 element);
    // One attribute's stored value; none when the element has none stored.
    std::optional<Value> elementValue(qint64 element, const QString &attribute);
    // The stored values of the elements with these ids (up to a batch of a
    // selection), in one query where the ids lie close together; none where
    // they do not, and each element's are better read by themselves.
    std::optional<QHash<qint64, ValueMap>> elementValuesOf(std::span<const qint64> ids);
    void setElementValue(qint64 element, const QString &attribute, const Value &value);

    // Dated values of one attribute of one object (an element; 0 for constants),
    // by date, then in the order they were written.
    std::vector<PeriodicRecord> periodicValues(qint64 object, const QString &attribute);
    // The value that holds on a date: the latest not later than it.
    std::optional<PeriodicRecord> periodicValueOn(qint64 object, const QString &attribute, const QDate &date);
    std::optional<PeriodicRecord> periodicValueAt(qint64 object, const QString &attribute, const QDate &date);
    // One value per date: writing a date again replaces its value and document.
    void putPeriodicValue(qint64 object, const QString &attribute, const QDate &date, const Value &value,
                          qint64 document);
    bool deletePeriodicValue(qint64 id);
    void deletePeriodicValuesOf(qint64 document);

    // Documents, ordered by date, then number.
    std::optional<DocumentRecord> document(qint64 id);
    std::vector<DocumentRecord> documents(const QString &kind);
    std::vector<DocumentRecord> documentsByNumber(const QString &kind, const QString &number, bool numeric);
    qint64 insertDocument(const DocumentRecord &record);
    void updateDocument(const DocumentRecord &record);
    std::optional<qint64> greatestNumericNumber(const QString &kind);

    ValueMap documentValues(qint64 document);
    std::vector<ValueMap> documentLines(qint64 document);
    // Replaces the header values and the lines; lines are numbered from 1 in order.
    void replaceDocumentContent(qint64 document, const ValueMap &header, const std::vector<ValueMap> &lines);

    std::optional<Value> constant(const QString &name);
    void setConstant(const QString &name, const Value &value);

    // Keys and sort orders of codes and numbers, computed in one place;
    // codes of decimal digits only order numerically.
    static bool isDigitCode(const QString &code);
    static QString searchKey(const QString &code);
    static QString orderKey(const QString &code);

private:
    Store(std::unique_ptr<sql::Database> db, const Base *origin);
    qint64 schemaVersion();
    void prepareSchema(Access access);
    Value readValue(const sql::Statement &row, int firstColumn) const;
    ValueMap readValueMap(sql::Statement &st) const;
    static std::optional<qint64> greatestIn(sql::Statement &st);
    // The lowest and highest of ids that lie close enough together for their
    // range of a table to be read in one pass: at most half of it other rows.
    static std::optional<std::pair<qint64, qint64>> closeRange(std::span<const qint64> ids);
    template <typename Record>
    std::vector<Record> readAll(sql::Statement &st, Record (Store::*read)(const sql::Statement &) const) const
    {
        std::vector<Record> result;
        while (st.step())
            result.push_back((this->*read)(st));
        return result;
    }
    ElementRecord readElement(const sql::Statement &row) const;
    DocumentRecord readDocument(const sql::Statement &row) const;
    PeriodicRecord readPeriodic(const sql::Statement &row) const;

    std::unique_ptr<sql::Database> m_db;
    const Base *m_origin;
};

} // namespace host::engine
