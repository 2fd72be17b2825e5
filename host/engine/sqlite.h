// A thin owner of one SQLite connection: prepared statements with bound
// parameters (no text from outside ever becomes SQL), and transactions that
// nest, only the outermost one beginning and committing.
//
// Invariants:
//  (1) every write runs inside a Transaction; it is durable when commit()
//      returns, because the journal is a write-ahead log with synchronous=FULL;
//  (2) a Transaction that is not committed rolls back when it goes out of
//      scope, so a refused or failed write leaves nothing behind;
//  (3) a writer takes the write lock at BEGIN (IMMEDIATE) and waits up to the
//      busy timeout for another writer instead of failing at once.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace host::engine::sql {

class Database;

class Statement {
public:
    Statement(Database &db, sqlite3_stmt *stmt);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, qint64 value);
    Statement &bind(int index, int value) { return bind(index, qint64(value)); }
    Statement &bind(int index, const QString &value);

    // True while a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    qint64 integer(int column) const;
    QString text(int column) const;

private:
    Database &m_db;
    sqlite3_stmt *m_stmt;
};

class Database {
public:
    // Opens (and creates, when `create`) the database file. nullptr with the
    // reason in `error` when it cannot be opened.
    static std::unique_ptr<Database> open(const QString &path, bool create, QString *error);
    ~Database();

    // A prepared statement, reset and with no bindings; valid until the
    // returned object goes out of scope. Statements are cached by their SQL
    // text, so one text must not be stepped twice at once: read all rows
    // before running the same query again.
    Statement prepare(const char *sql);
    void execute(const char *sql);
    qint64 lastInsertId() const;

    // Raises the storage failure as a Refusal with SQLite's message.
    [[noreturn]] void fail() const;

    class Transaction {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        Database &m_db;
        bool m_done = false;
    };

private:
    explicit Database(sqlite3 *handle);
    sqlite3 *m_handle;
    QHash<const char *, sqlite3_stmt *> m_cache;
    int m_depth = 0;
    bool m_rollbackPending = false;
    friend class Statement;
};

} // namespace host::engine::sql
