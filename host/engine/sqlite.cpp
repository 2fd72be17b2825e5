// SQLite connection, statements and nested transactions.
#include "host/engine/sqlite.h"

#include "host/engine/refusal.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

namespace host::engine::sql {
namespace {

// How long a writer waits for another process's write to finish.
constexpr int kBusyTimeoutMs = 30000;

// SQLite's reason in Russian, as every text the host gives: the causes a
// user can meet by name, any other by SQLite's own text. Every statement is
// the host's own, so SQLite finding fault with one means the file's tables
// are not the base's (another program changed them).
QString reasonOf(int code, const char *message)
{
    switch (code & 0xff) {
    case SQLITE_ERROR: return QStringLiteral("в файле данных нарушена структура таблиц");
    case SQLITE_BUSY: return QStringLiteral("файл данных занят другим процессом");
    case SQLITE_LOCKED: return QStringLiteral("таблица занята другой операцией");
    case SQLITE_READONLY: return QStringLiteral("файл данных открыт только для чтения");
    case SQLITE_NOTADB: return QStringLiteral("это не файл данных базы");
    case SQLITE_CORRUPT: return QStringLiteral("файл данных повреждён");
    case SQLITE_CANTOPEN: return QStringLiteral("файл данных не открывается");
    case SQLITE_PERM: return QStringLiteral("нет права доступа к файлу данных");
    case SQLITE_FULL: return QStringLiteral("на диске нет места");
    case SQLITE_IOERR: return QStringLiteral("ошибка ввода-вывода");
    case SQLITE_NOMEM: return QStringLiteral("не хватает памяти");
    case SQLITE_CONSTRAINT: return QStringLiteral("нарушено ограничение данных");
    default: return QString::fromUtf8(message);
    }
}

QString reasonOf(sqlite3 *handle)
{
    return reasonOf(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle));
}

sqlite3 *openHandle(const QByteArray &name, int flags, QString *error)
{
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK)
        return handle;
    if (error)
        *error = handle ? reasonOf(handle) : reasonOf(rc, sqlite3_errstr(rc));
    sqlite3_close(handle);
    return nullptr;
}

// A read of the schema: the first step that needs the journal's files.
bool canRead(sqlite3 *handle)
{
    return sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reading a write-ahead-log database needs its shared-memory file beside it.
// Where a writer with the right to the folder has left one, it is read that
// way; where the folder cannot hold one, the file is read as immutable, as it
// is on disk, since this user cannot write it there.
sqlite3 *openReadOnly(const QString &path, QString *error)
{
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    sqlite3 *handle = openHandle(uri + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
    if (!handle || canRead(handle))
        return handle;
    sqlite3_close(handle);
    handle = openHandle(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
    if (handle && !canRead(handle)) {
        if (error)
            *error = reasonOf(handle);
        sqlite3_close(handle);
        return nullptr;
    }
    return handle;
}

bool isBusyCode(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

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

std::unique_ptr<Database> Database::open(const QString &path, Access access, QString *error)
{
    sqlite3 *handle = access == Access::ReadOnly
        ? openReadOnly(path, error)
        : openHandle(path.toUtf8(), SQLITE_OPEN_READWRITE | (access == Access::Create ? SQLITE_OPEN_CREATE : 0), error);
    if (!handle)
        return nullptr;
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
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

void Database::retryWhileBusy(const std::function<void()> &step)
{
    const QDeadlineTimer deadline(kBusyTimeoutMs);
    for (;;) {
        m_lastFailure = SQLITE_OK;
        try {
            step();
            return;
        } catch (const Refusal &) {
            if (!isBusyCode(m_lastFailure) || deadline.hasExpired())
                throw;
        }
        QThread::msleep(5);
    }
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

void Database::fail() const
{
    m_lastFailure = sqlite3_extended_errcode(m_handle);
    throw Refusal(QStringLiteral("Ошибка базы данных: %1").arg(reasonOf(m_handle)));
}

Database::Transaction::Transaction(Database &db) : m_db(db)
{
    if (m_db.m_depth == 0) {
        if (m_db.isReadOnly())
            throw Refusal(m_db.m_readOnlyRefusal);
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
