// SQLite connection, statements and nested transactions.
#include "host/engine/sqlite.h"

#include "host/engine/refusal.h"

#include <sqlite3.h>

namespace host::engine::sql {
namespace {

// How long a writer waits for another process's write to finish.
constexpr int kBusyTimeoutMs = 30000;

} // namespace

Statement::Statement(Database &db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}

Statement::~Statement()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

Statement &Statement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
        m_db.fail();
    return *this;
}

Statement &Statement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        m_db.fail();
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_db.fail();
}

void Statement::run()
{
    while (step()) {
    }
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString Statement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

std::unique_ptr<Database> Database::open(const QString &path, bool create, QString *error)
{
    sqlite3 *handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(handle);
        return nullptr;
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    sqlite3_extended_result_codes(handle, 1);
    return std::unique_ptr<Database>(new Database(handle));
}

Database::Database(sqlite3 *handle) : m_handle(handle) {}

Database::~Database()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    sqlite3_close(m_handle);
}

Statement Database::prepare(const char *sql)
{
    sqlite3_stmt *stmt = m_cache.value(sql);
    if (!stmt) {
        if (sqlite3_prepare_v3(m_handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            fail();
        m_cache.insert(sql, stmt);
    }
    return Statement(*this, stmt);
}

void Database::execute(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_handle));
        sqlite3_free(message);
        throw Refusal(QStringLiteral("Ошибка базы данных: %1").arg(text));
    }
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

void Database::fail() const
{
    throw Refusal(QStringLiteral("Ошибка базы данных: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_handle))));
}

Database::Transaction::Transaction(Database &db) : m_db(db)
{
    if (m_db.m_depth == 0) {
        m_db.execute("BEGIN IMMEDIATE");
        m_db.m_rollbackPending = false;
    }
    ++m_db.m_depth;
}

Database::Transaction::~Transaction()
{
    if (m_done)
        return;
    // An inner scope that did not commit spoils the whole outer write.
    m_db.m_rollbackPending = true;
    if (--m_db.m_depth == 0)
        sqlite3_exec(m_db.m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit()
{
    m_done = true;
    if (--m_db.m_depth > 0)
        return;
    if (m_db.m_rollbackPending) {
        sqlite3_exec(m_db.m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw Refusal(QStringLiteral("Запись отменена: часть изменений не удалась"));
    }
    try {
        m_db.execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db.m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace host::engine::sql
