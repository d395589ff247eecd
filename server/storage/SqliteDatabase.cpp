#include <sqlite3.h>

#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Log.h"
#include "server/storage/Database.h"

namespace server {
namespace {

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(sqlite3* db) : m_db(db) {}
    ~SqliteConnection() override {
        // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
        for (auto& [sql, statement] : m_statements) {
            sqlite3_finalize(statement.handle);
        }
        sqlite3_close(m_db);
    }

    // Fills out row by row: with 3 columns, column 2 of row 1 (both from 0) is cells[1 * 3 + 2].
    // After an error, out may still hold the rows read before it.
    SqlStatus query(const char* sql, std::span<const SqlParam> params, SqlRows* out) override {
        Statement* statement = prepare(sql);
        if (statement == nullptr) {
            return SqlStatus::Error;
        }
        sqlite3_stmt* s = statement->handle;
        for (std::size_t i = 0; i < params.size() && i < statement->slots.size(); ++i) {
            const int slot = statement->slots[i];
            if (slot == 0) {
                continue;
            }
            if (const auto* number = std::get_if<long long>(&params[i])) {
                sqlite3_bind_int64(s, slot, *number);
            } else {
                const auto text = std::get<std::string_view>(params[i]);
                // SQLITE_STATIC makes SQLite read the caller's bytes in place, so they must
                // outlive the stepping; the bindings are cleared before query returns.
                sqlite3_bind_text(s, slot, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (out != nullptr) {
            out->columns = sqlite3_column_count(s);
            out->cells.clear();
        }
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            if (out == nullptr) {
                continue;
            }
            for (int c = 0; c < out->columns; ++c) {
                // The text is fetched before its byte count because fetching may convert the
                // value. A NULL column becomes an empty cell, so callers can't tell the two apart.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                out->cells.emplace_back(text == nullptr ? "" : text,
                                        static_cast<std::size_t>(sqlite3_column_bytes(s, c)));
            }
        }
        // Read before the reset, as later calls on the connection can overwrite it. The extended
        // code tells a duplicate key from other constraint failures, such as a foreign key, which
        // end as Error.
        const int extended = sqlite3_extended_errcode(m_db);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) {
            return SqlStatus::Ok;
        }
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
            return SqlStatus::Conflict;
        }
        logEvent(LogLevel::Error, "sqlite_error", {{"detail", sqlite3_errmsg(m_db)}});
        return SqlStatus::Error;
    }

    bool script(std::string_view sql) override {
        char* message = nullptr;
        const std::string text(sql);
        if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            logEvent(LogLevel::Error, "sqlite_error", {{"detail", message ? message : "?"}});
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // IMMEDIATE takes the write lock up front, so two writers never deadlock
    // upgrading from a read lock. Inside a transaction, begin opens a
    // savepoint: a batch of writes shares one transaction, and one write that
    // fails is undone alone.
    bool begin(bool write) override {
        // At depth 1 a nested begin opens s1 and moves to 2; the matching commit or rollback steps
        // back to 1 and so rebuilds the same name. The write flag has no effect here.
        if (m_depth > 0) {
            if (!script("SAVEPOINT s" + std::to_string(m_depth))) {
                return false;
            }
            ++m_depth;
            return true;
        }
        if (!script(write ? "BEGIN IMMEDIATE" : "BEGIN")) {
            return false;
        }
        m_depth = 1;
        return true;
    }
    // Ends its level even when it fails, so a rollback must not follow a failed commit: it would
    // undo the level outside.
    bool commit() override {
        if (m_depth > 1) {
            --m_depth;
            const std::string name = "s" + std::to_string(m_depth);
            if (script("RELEASE " + name)) {
                return true;
            }
            // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE removes it.
            script("ROLLBACK TO " + name);
            script("RELEASE " + name);
            return false;
        }
        m_depth = 0;
        if (script("COMMIT")) {
            return true;
        }
        // A failed COMMIT can leave the transaction open, for example when the database is busy,
        // and the next BEGIN would then fail.
        if (!sqlite3_get_autocommit(m_db)) {
            script("ROLLBACK");
        }
        return false;
    }
    void rollback() override {
        if (m_depth > 1) {
            --m_depth;
            const std::string name = "s" + std::to_string(m_depth);
            script("ROLLBACK TO " + name);
            script("RELEASE " + name);
            return;
        }
        m_depth = 0;
        if (!sqlite3_get_autocommit(m_db)) {
            script("ROLLBACK");
        }
    }
    [[nodiscard]] SqlDialect dialect() const override { return SqlDialect::Sqlite; }

private:
    struct Statement {
        sqlite3_stmt* handle = nullptr;
        std::vector<int> slots;  // bind index of "$1", "$2" ...
    };

    // The cache key is the pointer, not the text: callers must pass SQL whose address and content
    // stay the same for the connection's life, such as a literal. The returned pointer survives
    // later inserts, since unordered_map doesn't move its elements.
    Statement* prepare(const char* sql) {
        auto found = m_statements.find(sql);
        if (found != m_statements.end()) {
            return &found->second;
        }
        Statement statement;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.handle,
                               nullptr) != SQLITE_OK) {
            logEvent(LogLevel::Error, "sqlite_prepare", {{"detail", sqlite3_errmsg(m_db)}});
            return nullptr;
        }
        const int count = sqlite3_bind_parameter_count(statement.handle);
        // SQLite numbers these names by first appearance: where $2 comes before $1 in the text, $2
        // has index 1 and slots becomes {2, 1}.
        for (int i = 1; i <= count; ++i) {
            const std::string name = "$" + std::to_string(i);
            statement.slots.push_back(sqlite3_bind_parameter_index(statement.handle, name.c_str()));
        }
        return &m_statements.emplace(sql, statement).first->second;
    }

    sqlite3* m_db;
    std::unordered_map<const char*, Statement> m_statements;
    int m_depth = 0;  ///< 0 outside a transaction, 1 in one, more in savepoints
};

}  // namespace

std::unique_ptr<SqlPool> openSqlite(const std::string& path, int count, bool durable,
                                    std::string& error) {
    // SQLite's allocation statistics take one process-wide mutex on every
    // malloc and free, which all request threads then queue on. Connections
    // are never shared between threads, so SQLite's own locking is off too.
    static std::once_flag configured;
    // sqlite3_config has to run before the library is initialised, so this must precede the first
    // open.
    std::call_once(configured, [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    });
    std::vector<std::unique_ptr<SqlConnection>> connections;
    for (int i = 0; i < count; ++i) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            error = std::string("cannot open ") + path + ": " + (db ? sqlite3_errmsg(db) : "?");
            sqlite3_close(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, 10000);
        auto connection = std::make_unique<SqliteConnection>(db);
        // With WAL, FULL syncs the log at each commit, while NORMAL may lose the latest commits in
        // a power cut but keeps the database consistent. A negative cache_size counts KiB: 65536
        // is 64 MiB per connection.
        const std::string pragmas = std::string("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; ") +
                                    "PRAGMA synchronous=" + (durable ? "FULL" : "NORMAL") +
                                    "; PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;";
        if (!connection->script(pragmas)) {
            error = "cannot set up " + path;
            return nullptr;
        }
        connections.push_back(std::move(connection));
    }
    return std::make_unique<SqlPool>(std::move(connections));
}

}  // namespace server
