#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng::detail {

/// One prepared SQL statement; finalised when destroyed. Made by Database::prepare.
class Statement {
public:
    Statement() = default;

    [[nodiscard]] bool valid() const { return m_stmt != nullptr; }
    [[nodiscard]] sqlite3_stmt* get() const { return m_stmt.get(); }
    /// Clears the bindings and rewinds, ready for the next run.
    void reset();

private:
    friend class Database;
    struct Finalize {
        void operator()(sqlite3_stmt* stmt) const;
    };
    explicit Statement(sqlite3_stmt* stmt) : m_stmt(stmt) {}

    std::unique_ptr<sqlite3_stmt, Finalize> m_stmt;
};

/// An open SQLite connection; closed when destroyed. Made by Database::open.
class Database {
public:
    /// Opens or creates the file; on failure returns nothing and sets `error`
    /// and `code` (an SQLite result code).
    [[nodiscard]] static std::unique_ptr<Database> open(const std::filesystem::path& file,
                                                        std::string& error, int& code);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs SQL that returns no rows; false with lastError() on failure.
    [[nodiscard]] bool exec(std::string_view sql);
    /// An invalid statement (with lastError()) on failure.
    [[nodiscard]] Statement prepare(std::string_view sql);
    [[nodiscard]] std::string lastError() const;
    [[nodiscard]] int lastCode() const;
    [[nodiscard]] sqlite3* handle() const { return m_db; }

private:
    explicit Database(sqlite3* db) : m_db(db) {}

    sqlite3* m_db;
};

}  // namespace eng::detail
