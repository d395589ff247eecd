/*
 * Wraps a SQLite connection and its prepared statements so that both are released by their owners.
 * Database::prepare makes the statements, which must be gone before the Database is, because
 * sqlite3_close refuses to close while one remains.
 */
#include "engine/store/detail/Sqlite.h"

#include <sqlite3.h>

namespace eng::detail {

void Statement::Finalize::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

void Statement::reset() {
    if (m_stmt) {
        sqlite3_reset(m_stmt.get());
        // sqlite3_reset keeps the bound values, so they are cleared separately.
        sqlite3_clear_bindings(m_stmt.get());
    }
}

std::unique_ptr<Database> Database::open(const std::filesystem::path& file, std::string& error,
                                         int& code) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off the connection's own locking, so two threads must not use it at the same
    // time.
    code = sqlite3_open_v2(file.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        // SQLite usually returns a handle even when opening fails, and it must be closed; the
        // message is copied first because the handle owns it.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<Database>(new Database(db));
}

Database::~Database() { sqlite3_close(m_db); }

bool Database::exec(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    return sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        // An empty Statement reports the failure; callers test valid() and then read lastError().
        return Statement();
    }
    return Statement(stmt);
}

std::string Database::lastError() const { return sqlite3_errmsg(m_db); }

int Database::lastCode() const { return sqlite3_extended_errcode(m_db); }

}  // namespace eng::detail
