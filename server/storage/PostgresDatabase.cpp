/*
 * Runs SQL on PostgreSQL through libpq, behind the `SqlConnection` interface. A query is prepared
 * on first use and then executed by name; a script goes to the server as plain text and may hold
 * several statements. Both end in `finish`, which copies rows out, sorts failures and frees the
 * result. `openPostgres` opens its sessions up front and gives them to the pool.
 */
#include <libpq-fe.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "server/Log.h"
#include "server/storage/Database.h"

namespace server {
namespace {

constexpr const char* kUniqueViolation = "23505";

class PostgresConnection final : public SqlConnection {
public:
    // Takes ownership of the connection: the destructor closes it.
    explicit PostgresConnection(PGconn* connection) : m_connection(connection) {}
    ~PostgresConnection() override { PQfinish(m_connection); }

    SqlStatus query(const char* sql, std::span<const SqlParam> params, SqlRows* out) override {
        const std::string* name = prepare(sql, static_cast<int>(params.size()));
        if (name == nullptr) {
            return SqlStatus::Error;
        }
        // Numbers travel as text, like every other value.
        std::vector<std::string> storage(params.size());
        // These pointers look into `storage`, which is therefore sized in full beforehand: growing
        // it later could move short strings and leave them dangling.
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* number = std::get_if<long long>(&params[i])) {
                storage[i] = std::to_string(*number);
            } else {
                storage[i] = std::get<std::string_view>(params[i]);
            }
            // libpq reads a text parameter up to its terminating zero, which a string view need
            // not have; the copy in `storage` supplies it.
            values[i] = storage[i].c_str();
            lengths[i] = static_cast<int>(storage[i].size());
        }
        PGresult* result = PQexecPrepared(m_connection, name->c_str(), static_cast<int>(params.size()),
                                          values.data(), lengths.data(), nullptr, 0);
        return finish(result, out);
    }

    bool script(std::string_view sql) override {
        const std::string text(sql);
        return finish(PQexec(m_connection, text.c_str()), nullptr) == SqlStatus::Ok;
    }

    bool begin(bool) override { return script("BEGIN"); }
    bool commit() override {
        if (script("COMMIT")) {
            return true;
        }
        // Ends a transaction that the failed COMMIT left open, so the connection's next user does
        // not start inside it.
        rollback();
        return false;
    }
    void rollback() override {
        // libpq tracks this state itself, so the check costs no round trip. When idle there is
        // nothing to roll back.
        if (PQtransactionStatus(m_connection) != PQTRANS_IDLE) {
            script("ROLLBACK");
        }
    }
    [[nodiscard]] SqlDialect dialect() const override { return SqlDialect::Postgres; }

private:
    // Statements are found by the address of `sql`, not its text. Callers must pass strings that
    // stay put and unchanged for the connection's life, such as literals; a reused buffer would
    // run the statement prepared earlier.
    const std::string* prepare(const char* sql, int parameterCount) {
        auto found = m_statements.find(sql);
        if (found != m_statements.end()) {
            return &found->second;
        }
        std::string name = "s" + std::to_string(m_statements.size());
        PGresult* result = PQprepare(m_connection, name.c_str(), sql, parameterCount, nullptr);
        if (finish(result, nullptr) != SqlStatus::Ok) {
            return nullptr;
        }
        // The returned pointer stays good as the map grows, since rehashing does not move its
        // elements.
        return &m_statements.emplace(sql, std::move(name)).first->second;
    }

    // Frees `result` on every path. A null result, which libpq gives when out of memory, counts as
    // an error. On failure `out` is left as it was.
    SqlStatus finish(PGresult* result, SqlRows* out) {
        const ExecStatusType status = PQresultStatus(result);
        SqlStatus outcome = SqlStatus::Ok;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            if (out != nullptr) {
                out->columns = PQnfields(result);
                out->cells.clear();
                const int rows = PQntuples(result);
                out->cells.reserve(static_cast<std::size_t>(rows * out->columns));
                for (int r = 0; r < rows; ++r) {
                    for (int c = 0; c < out->columns; ++c) {
                        // Cells lie row after row. A SQL NULL becomes an empty cell, just like an
                        // empty string.
                        out->cells.emplace_back(PQgetvalue(result, r, c),
                                                static_cast<std::size_t>(PQgetlength(result, r, c)));
                    }
                }
            }
        } else {
            const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            if (state != nullptr && std::strcmp(state, kUniqueViolation) == 0) {
                outcome = SqlStatus::Conflict;
            } else {
                outcome = SqlStatus::Error;
                logEvent(LogLevel::Error, "postgres_error",
                         {{"detail", PQresultErrorMessage(result)}});
            }
        }
        PQclear(result);
        return outcome;
    }

    PGconn* m_connection;
    std::unordered_map<const char*, std::string> m_statements;
};

}  // namespace

std::unique_ptr<SqlPool> openPostgres(const std::string& uri, int count, std::string& error) {
    std::vector<std::unique_ptr<SqlConnection>> connections;
    for (int i = 0; i < count; ++i) {
        PGconn* connection = PQconnectdb(uri.c_str());
        if (PQstatus(connection) != CONNECTION_OK) {
            // libpq's message names host and user, never the password.
            error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(connection);
            // libpq hands back an object even for a failed connection. It must be freed, but only
            // after its message has been read.
            PQfinish(connection);
            return nullptr;
        }
        auto wrapped = std::make_unique<PostgresConnection>(connection);
        // Silences notices, such as the one for a `CREATE TABLE IF NOT EXISTS` that finds its
        // table.
        if (!wrapped->script("SET client_min_messages = warning")) {
            error = "cannot set up the PostgreSQL session";
            return nullptr;
        }
        connections.push_back(std::move(wrapped));
    }
    return std::make_unique<SqlPool>(std::move(connections));
}

}  // namespace server
