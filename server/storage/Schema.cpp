#include "server/storage/Schema.h"

#include <string>

#include "server/Log.h"
#include "server/storage/NameKey.h"

namespace server {
namespace {

/// Name keys folded only ASCII letters before version 2, and only letter
/// case before version 5 (today's keys fold look-alike letters and ignore
/// hidden characters too). Each is refolded unless the new key is already
/// another player's (two old names that now count as one): the later
/// player keeps the old key, so no player loses a name, and the earlier
/// one, refolded first, gets the new key.
bool refoldNameKeys(SqlConnection& connection) {
    SqlRows players;
    if (connection.query("SELECT id, name, name_key FROM players ORDER BY id", {}, &players) != SqlStatus::Ok) {
        return false;
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string key = nameKey(players.at(i, 1));
        if (key == players.at(i, 2)) {
            continue;
        }
        const SqlParam params[] = {players.number(i, 0), std::string_view(key)};
        static const char* const kRefold =
            "UPDATE players SET name_key = $2 WHERE id = $1 "
            "AND NOT EXISTS (SELECT 1 FROM players AS other WHERE other.name_key = $2)";
        if (connection.query(kRefold, params, nullptr) != SqlStatus::Ok) {
            return false;
        }
    }
    return true;
}

/// Tally rows change with every upload. On PostgreSQL an update writes a new
/// row version: with full pages it lands elsewhere in the table, with a new
/// index entry, so over time a board's tallies spread over many pages and
/// the key index bloats. Half-empty pages keep each new version on its
/// row's page (a heap-only update, no index entry), with the table laid out
/// in key order. SQLite updates rows where they are.
bool roomForTallyUpdates(SqlConnection& connection) {
    if (connection.dialect() != SqlDialect::Postgres) {
        return true;
    }
    return connection.script(
        "ALTER TABLE board_times SET (fillfactor = 50);"
        "ALTER TABLE board_buckets SET (fillfactor = 50);"
        "CLUSTER board_times USING board_times_pkey;"
        "CLUSTER board_buckets USING board_buckets_pkey;"
        "ANALYZE board_times;"
        "ANALYZE board_buckets;");
}

/// Every run stored so far was driven under the old driving (the car took
/// half a minute to its pace): none is a time of today's race. The boards
/// start again empty, so the house runs seed again on the next start. The
/// single house player goes with its runs; the ladder's players come with
/// the seeding. Players, their names, cars and wins stay.
bool clearOldRuleRuns(SqlConnection& connection) {
    return connection.script(
        "DELETE FROM runs;"
        "UPDATE board_times SET n = 0 WHERE n <> 0;"
        "UPDATE board_buckets SET n = 0 WHERE n <> 0;"
        "DELETE FROM players WHERE id IN (SELECT CAST(value AS BIGINT) FROM meta "
        "WHERE name = 'house_player') AND wins = 0 AND (key_hash IS NULL OR key_hash = '');"
        "DELETE FROM meta WHERE name = 'house_player';");
}

struct Migration {
    const char* sql;
    bool (*then)(SqlConnection&) = nullptr;  ///< work SQL alone cannot do
};

// Written once for both databases; {ID} is the dialect's auto-numbered key.
// Ranks come from the tallies: board_times holds, for every board and every
// hundredth 0..6000, how many runs have that time, and board_buckets the same
// per whole second, so "how many are faster" sums at most 60 + 100 rows.
const Migration kMigrations[] = {
    {R"sql(
CREATE TABLE players (
  id {ID},
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  car INTEGER NOT NULL,
  icon INTEGER NOT NULL,
  services_id TEXT NOT NULL,
  key_hash TEXT,
  wins BIGINT NOT NULL DEFAULT 0,
  wins_order BIGINT NOT NULL DEFAULT 0,
  wins_seq BIGINT NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL
);
CREATE INDEX players_wins ON players (wins_order, wins_seq, id);
CREATE TABLE runs (
  id {ID},
  pool SMALLINT NOT NULL,
  world SMALLINT NOT NULL,
  track SMALLINT NOT NULL,
  player_id BIGINT NOT NULL REFERENCES players (id),
  time_cs INTEGER NOT NULL,
  run_text TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE UNIQUE INDEX runs_player_board ON runs (player_id, pool, world, track);
CREATE INDEX runs_order ON runs (pool, world, track, time_cs, id);
CREATE TABLE board_times (
  pool SMALLINT NOT NULL, world SMALLINT NOT NULL, track SMALLINT NOT NULL,
  time_cs INTEGER NOT NULL, n BIGINT NOT NULL,
  PRIMARY KEY (pool, world, track, time_cs)
);
CREATE TABLE board_buckets (
  pool SMALLINT NOT NULL, world SMALLINT NOT NULL, track SMALLINT NOT NULL,
  bucket INTEGER NOT NULL, n BIGINT NOT NULL,
  PRIMARY KEY (pool, world, track, bucket)
);
CREATE TABLE win_counts (wins BIGINT PRIMARY KEY, n BIGINT NOT NULL);
WITH RECURSIVE
  p(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM p WHERE v < 1),
  w(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM w WHERE v < 5),
  k(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM k WHERE v < 9),
  t(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM t WHERE v < 6000)
INSERT INTO board_times (pool, world, track, time_cs, n)
  SELECT p.v, w.v, k.v, t.v, 0 FROM p, w, k, t;
INSERT INTO board_buckets (pool, world, track, bucket, n)
  SELECT pool, world, track, time_cs / 100, 0 FROM board_times WHERE time_cs % 100 = 0;
ANALYZE;
)sql"},
    {"", &refoldNameKeys},
    {"", &roomForTallyUpdates},
    {"", &clearOldRuleRuns},
    {"", &refoldNameKeys},
};

constexpr int kMigrationCount = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);

std::string forDialect(std::string sql, SqlDialect dialect) {
    const std::string id = dialect == SqlDialect::Sqlite
                               ? "INTEGER PRIMARY KEY"
                               : "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    for (auto at = sql.find("{ID}"); at != std::string::npos; at = sql.find("{ID}", at)) {
        sql.replace(at, 4, id);
    }
    return sql;
}

int currentVersion(SqlConnection& connection) {
    SqlRows rows;
    static const char* const kRead = "SELECT value FROM meta WHERE name = 'schema_version'";
    if (connection.query(kRead, {}, &rows) != SqlStatus::Ok || rows.size() == 0) {
        return 0;
    }
    return static_cast<int>(rows.number(0, 0));
}

}  // namespace

int schemaVersion() { return kMigrationCount; }

bool migrate(SqlConnection& connection) {
    const bool postgres = connection.dialect() == SqlDialect::Postgres;
    for (;;) {
        if (!connection.begin(true)) {
            return false;
        }
        // One server migrates at a time; the others wait here, then see the work done.
        if (postgres && !connection.script("SELECT pg_advisory_xact_lock(7357001)")) {
            connection.rollback();
            return false;
        }
        // The version lives in meta, which every schema has.
        if (!connection.script("CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY, "
                               "value TEXT NOT NULL)")) {
            connection.rollback();
            return false;
        }
        const int version = currentVersion(connection);
        if (version >= kMigrationCount) {
            connection.rollback();
            return true;
        }
        const Migration& migration = kMigrations[version];
        const std::string sql = forDialect(migration.sql, connection.dialect());
        const std::string record =
            "DELETE FROM meta WHERE name = 'schema_version'; INSERT INTO meta (name, value) VALUES "
            "('schema_version', '" + std::to_string(version + 1) + "');";
        if ((!sql.empty() && !connection.script(sql)) || (migration.then != nullptr && !migration.then(connection)) ||
            !connection.script(record) || !connection.commit()) {
            connection.rollback();
            logEvent(LogLevel::Error, "migration_failed", {{"version", std::to_string(version + 1)}});
            return false;
        }
        logEvent(LogLevel::Info, "migrated", {{"version", std::to_string(version + 1)}});
    }
}

}  // namespace server
