#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

/// A bound statement parameter: a whole number or a text.
using SqlParam = std::variant<long long, std::string_view>;

/// Result rows as texts (SQL NULL reads as ""), `columns` wide.
struct SqlRows {
    int columns = 0;
    std::vector<std::string> cells;

    [[nodiscard]] std::size_t size() const {
        return columns == 0 ? 0 : cells.size() / static_cast<std::size_t>(columns);
    }
    [[nodiscard]] const std::string& at(std::size_t row, int column) const {
        return cells[row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
    }
    [[nodiscard]] long long number(std::size_t row, int column) const;
};

enum class SqlStatus { Ok, Conflict, Error };

/// Which SQL the schema and a few statements are written in.
enum class SqlDialect { Sqlite, Postgres };

/// One database connection with its prepared statements. Statements are
/// given as string literals with numbered parameters "$1", "$2" ... and are
/// prepared once per connection, keyed by the literal's address.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlStatus query(const char* sql, std::span<const SqlParam> params, SqlRows* out) = 0;
    /// Runs several statements without parameters (migrations).
    virtual bool script(std::string_view sql) = 0;
    /// Opens a transaction; inside one, a connection may open a savepoint
    /// that commit releases and rollback undoes.
    virtual bool begin(bool write) = 0;
    /// Commits what begin opened; on failure it is rolled back.
    virtual bool commit() = 0;
    virtual void rollback() = 0;
    [[nodiscard]] virtual SqlDialect dialect() const = 0;
};

/// A fixed set of connections handed out one at a time.
class SqlPool {
public:
    explicit SqlPool(std::vector<std::unique_ptr<SqlConnection>> connections);

    /// A borrowed connection, returned to the pool when it goes out of scope.
    class Lease {
    public:
        Lease(SqlPool& pool, std::unique_ptr<SqlConnection> connection)
            : m_pool(&pool), m_connection(std::move(connection)) {}
        Lease(Lease&&) = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlConnection* operator->() { return m_connection.get(); }
        SqlConnection& operator*() { return *m_connection; }

    private:
        SqlPool* m_pool;
        std::unique_ptr<SqlConnection> m_connection;
    };

    [[nodiscard]] Lease acquire();
    /// Takes a connection out of the pool for good (waits for a free one).
    [[nodiscard]] std::unique_ptr<SqlConnection> take();
    /// Connections not lent out right now.
    [[nodiscard]] std::size_t freeCount();
    [[nodiscard]] SqlDialect dialect() const { return m_dialect; }

private:
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<std::unique_ptr<SqlConnection>> m_free;
    SqlDialect m_dialect;
};

/// Opens `count` connections to a SQLite file in WAL mode. `durable` makes
/// every commit reach the disk before it returns (synchronous=FULL).
[[nodiscard]] std::unique_ptr<SqlPool> openSqlite(const std::string& path, int count, bool durable,
                                                  std::string& error);

/// Opens `count` connections to a PostgreSQL database given by a libpq URI.
[[nodiscard]] std::unique_ptr<SqlPool> openPostgres(const std::string& uri, int count,
                                                    std::string& error);

}  // namespace server
