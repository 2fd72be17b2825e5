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
//      busy timeout for another writer instead of failing at once;
//  (4) a database opened read-only refuses every transaction with the text
//      given to it, before anything is written.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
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
    enum class Access {
        ReadWrite,
        Create,     // as ReadWrite, creating a missing file
        ReadOnly,   // for a file or folder this user may not write
    };
    // Opens the database file. nullptr with the reason in `error` when it
    // cannot be opened. A read-only database in a folder that cannot hold
    // the journal's files beside it is read as it is in the file.
    static std::unique_ptr<Database> open(const QString &path, Access access, QString *error);
    ~Database();

    bool isReadOnly() const { return !m_readOnlyRefusal.isEmpty(); }
    // The text every transaction of a read-only database is refused with.
    void setReadOnlyRefusal(const QString &text) { m_readOnlyRefusal = text; }

    // Runs `step`, again while it fails because another connection holds a
    // lock that SQLite does not wait for by itself (changing the journal
    // mode, reading a file another connection is setting up), up to the
    // busy timeout.
    void retryWhileBusy(const std::function<void()> &step);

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
    QString m_readOnlyRefusal;
    mutable int m_lastFailure = 0;
    QHash<const char *, sqlite3_stmt *> m_cache;
    int m_depth = 0;
    bool m_rollbackPending = false;
    friend class Statement;
};

} // namespace host::engine::sql
