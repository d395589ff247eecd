#include "server/storage/SqlStorage.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <initializer_list>
#include <map>

#include "server/Log.h"
#include "server/storage/CommitQueue.h"

namespace server {
namespace {

// --- Statements -------------------------------------------------------------
// Every statement is a literal: connections prepare each once and keep it.

#define RUN_ENTRY_COLUMNS "r.id, r.time_cs, r.player_id, p.name, p.car, p.icon, p.services_id"
#define BOARD_IS(alias) alias ".pool = $1 AND " alias ".world = $2 AND " alias ".track = $3"

constexpr const char* kInsertPlayer =
    "INSERT INTO players (name, name_key, car, icon, services_id, key_hash, created_at) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id";
constexpr const char* kRenamePlayer =
    "UPDATE players SET name = $2, name_key = $3 WHERE id = $1";
constexpr const char* kSelectPlayer =
    "SELECT id, name, car, icon, services_id, key_hash, wins FROM players WHERE id = $1";
constexpr const char* kSelectWinsForUpdate =
    "SELECT wins, wins_seq FROM players WHERE id = $1";
constexpr const char* kSelectWinsForUpdatePg =
    "SELECT wins, wins_seq FROM players WHERE id = $1 FOR UPDATE";
constexpr const char* kSetWins =
    "UPDATE players SET wins = $2, wins_order = -CAST($2 AS BIGINT), wins_seq = $3 WHERE id = $1";
constexpr const char* kWinCountDown = "UPDATE win_counts SET n = n - 1 WHERE wins = $1";
constexpr const char* kWinCountUp =
    "INSERT INTO win_counts (wins, n) VALUES ($1, 1) "
    "ON CONFLICT (wins) DO UPDATE SET n = win_counts.n + 1";
constexpr const char* kSetServicesId = "UPDATE players SET services_id = $2 WHERE id = $1";
constexpr const char* kSetCar = "UPDATE players SET car = $2 WHERE id = $1";
// A player giving its own name again keeps its key: a key from before names
// folded every letter may be the only one that player can hold.
constexpr const char* kSetName =
    "UPDATE players SET name = $2, icon = $4, "
    "name_key = CASE WHEN name = $2 THEN name_key ELSE $3 END WHERE id = $1";
constexpr const char* kSelectMeta = "SELECT value FROM meta WHERE name = $1";
constexpr const char* kInsertMeta = "INSERT INTO meta (name, value) VALUES ($1, $2)";

constexpr const char* kBestRun =
    "SELECT id, time_cs FROM runs WHERE player_id = $4 AND " BOARD_IS("runs");
constexpr const char* kBestRunPg =
    "SELECT id, time_cs FROM runs WHERE player_id = $4 AND " BOARD_IS("runs") " FOR UPDATE";
constexpr const char* kRank =
    "SELECT (SELECT COALESCE(SUM(n), 0) FROM board_buckets b WHERE " BOARD_IS("b")
    " AND b.bucket < $4) + (SELECT COALESCE(SUM(n), 0) FROM board_times t WHERE " BOARD_IS("t")
    " AND t.time_cs >= $5 AND t.time_cs < $6) + (SELECT COUNT(*) FROM runs r WHERE " BOARD_IS("r")
    " AND r.time_cs = $6 AND r.id < $7) + 1";
constexpr const char* kTotal =
    "SELECT COALESCE(SUM(n), 0) FROM board_buckets b WHERE " BOARD_IS("b");
// The whole second that holds the run at a rank, then the hundredth in it;
// each with how many runs come before it.
constexpr const char* kBucketAtRank =
    "SELECT bucket, cum - n FROM (SELECT bucket, n, SUM(n) OVER (ORDER BY bucket) AS cum FROM "
    "board_buckets b WHERE " BOARD_IS("b") ") s WHERE cum >= $4 ORDER BY bucket LIMIT 1";
constexpr const char* kTimeAtRank =
    "SELECT time_cs, cum - n FROM (SELECT time_cs, n, SUM(n) OVER (ORDER BY time_cs) AS cum FROM "
    "board_times t WHERE " BOARD_IS("t") " AND t.time_cs >= $5 AND t.time_cs < $6) s WHERE cum >= $4 "
    "ORDER BY time_cs LIMIT 1";
constexpr const char* kRunAtTime =
    "SELECT " RUN_ENTRY_COLUMNS " FROM runs r JOIN players p ON p.id = r.player_id WHERE "
    BOARD_IS("r") " AND r.time_cs = $4 ORDER BY r.id LIMIT 1 OFFSET $5";
constexpr const char* kTopRuns =
    "SELECT " RUN_ENTRY_COLUMNS " FROM runs r JOIN players p ON p.id = r.player_id WHERE "
    BOARD_IS("r") " ORDER BY r.time_cs, r.id LIMIT $4";
constexpr const char* kRunsBefore =
    "SELECT " RUN_ENTRY_COLUMNS " FROM runs r JOIN players p ON p.id = r.player_id WHERE "
    BOARD_IS("r") " AND (r.time_cs, r.id) < ($4, $5) ORDER BY r.time_cs DESC, r.id DESC LIMIT $6";
constexpr const char* kRunsAfter =
    "SELECT " RUN_ENTRY_COLUMNS " FROM runs r JOIN players p ON p.id = r.player_id WHERE "
    BOARD_IS("r") " AND (r.time_cs, r.id) > ($4, $5) ORDER BY r.time_cs, r.id LIMIT $6";
constexpr const char* kRunById =
    "SELECT " RUN_ENTRY_COLUMNS ", r.pool, r.world, r.track, r.run_text FROM runs r JOIN players p "
    "ON p.id = r.player_id WHERE r.id = $1";
// An opponent fetch's questions, each in one statement: the player's best
// with its rank (as kRank counts it), and the nearer of the two runs just
// faster that is neither the player's nor the one to avoid, with its text.
constexpr const char* kRankedBest =
    "SELECT r.id, r.time_cs, (SELECT COALESCE(SUM(n), 0) FROM board_buckets b WHERE " BOARD_IS("b")
    " AND b.bucket < r.time_cs / 100) + (SELECT COALESCE(SUM(n), 0) FROM board_times t WHERE " BOARD_IS("t")
    " AND t.time_cs >= r.time_cs / 100 * 100 AND t.time_cs < r.time_cs) + (SELECT COUNT(*) FROM runs q WHERE "
    BOARD_IS("q") " AND q.time_cs = r.time_cs AND q.id < r.id) + 1 FROM runs r WHERE r.player_id = $4 AND "
    BOARD_IS("r");
constexpr const char* kFasterRival =
    "SELECT " RUN_ENTRY_COLUMNS ", r.pool, r.world, r.track, r.run_text, x.passed FROM (SELECT f.id, "
    "ROW_NUMBER() OVER (ORDER BY f.time_cs DESC, f.id DESC) - 1 AS passed FROM (SELECT id, time_cs FROM runs "
    "WHERE " BOARD_IS("runs") " AND (time_cs, id) < ($4, $5) ORDER BY time_cs DESC, id DESC LIMIT 2) f) x "
    "JOIN runs r ON r.id = x.id JOIN players p ON p.id = r.player_id WHERE r.id <> $6 AND r.player_id <> $7 "
    "ORDER BY x.passed LIMIT 1";
constexpr const char* kDeleteRun = "DELETE FROM runs WHERE id = $1";
constexpr const char* kInsertRun =
    "INSERT INTO runs (pool, world, track, player_id, time_cs, run_text, created_at) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id";
constexpr const char* kTallyTime =
    "UPDATE board_times SET n = n + $5 WHERE " BOARD_IS("board_times") " AND time_cs = $4";
constexpr const char* kTallyBucket =
    "UPDATE board_buckets SET n = n + $5 WHERE " BOARD_IS("board_buckets") " AND bucket = $4";
// Keyset pages, so a scan of millions of rows never holds them all at once.
constexpr const char* kScanRuns =
    "SELECT id, pool, world, track, player_id, time_cs FROM runs WHERE id > $1 ORDER BY id LIMIT $2";
constexpr const char* kScanPlayers =
    "SELECT id, name, car, icon, services_id, key_hash, wins FROM players WHERE id > $1 ORDER BY id "
    "LIMIT $2";
constexpr long long kScanPage = 20000;
constexpr const char* kPlayerRuns =
    "SELECT world, track, id, time_cs FROM runs WHERE player_id = $1 AND pool = $2";

constexpr const char* kWinsTotal = "SELECT COALESCE(SUM(n), 0) FROM win_counts WHERE wins > 0";
constexpr const char* kWinsRank =
    "SELECT (SELECT COALESCE(SUM(n), 0) FROM win_counts WHERE wins > p.wins) + (SELECT COUNT(*) "
    "FROM players q WHERE q.wins_order = p.wins_order AND (q.wins_seq, q.id) < (p.wins_seq, p.id)) "
    "+ 1, p.wins FROM players p WHERE p.id = $1";
#define WINS_COLUMNS "q.id, q.name, q.car, q.wins"
constexpr const char* kTopWins =
    "SELECT " WINS_COLUMNS " FROM players q WHERE q.wins_order < 0 "
    "ORDER BY q.wins_order, q.wins_seq, q.id LIMIT $1";
constexpr const char* kWinsBefore =
    "SELECT " WINS_COLUMNS " FROM players q, players p WHERE p.id = $1 AND "
    "(q.wins_order, q.wins_seq, q.id) < (p.wins_order, p.wins_seq, p.id) "
    "ORDER BY q.wins_order DESC, q.wins_seq DESC, q.id DESC LIMIT $2";
constexpr const char* kWinsAfter =
    "SELECT " WINS_COLUMNS " FROM players q, players p WHERE p.id = $1 AND q.wins_order < 0 AND "
    "(q.wins_order, q.wins_seq, q.id) > (p.wins_order, p.wins_seq, p.id) "
    "ORDER BY q.wins_order, q.wins_seq, q.id LIMIT $2";

constexpr const char* kPing = "SELECT 1";
constexpr const char* kPlayerCount = "SELECT COUNT(*) FROM players";

#undef RUN_ENTRY_COLUMNS
#undef BOARD_IS
#undef WINS_COLUMNS

constexpr int kAttempts = 3;  // a write that meets a concurrent one is tried again

long long nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using Params = std::initializer_list<SqlParam>;

SqlStatus exec(SqlConnection& c, const char* sql, Params params, SqlRows* out = nullptr) {
    return c.query(sql, std::span<const SqlParam>(params.begin(), params.size()), out);
}

RunEntry entryAt(const SqlRows& rows, std::size_t r) {
    RunEntry e;
    e.key.raceId = rows.number(r, 0);
    e.key.timeCs = static_cast<int>(rows.number(r, 1));
    e.playerId = rows.number(r, 2);
    e.name = rows.at(r, 3);
    e.car = static_cast<int>(rows.number(r, 4));
    e.icon = static_cast<int>(rows.number(r, 5));
    e.servicesId = rows.at(r, 6);
    return e;
}

PlayerRecord playerAt(const SqlRows& rows, std::size_t r) {
    return PlayerRecord{rows.number(r, 0),
                        rows.at(r, 1),
                        static_cast<int>(rows.number(r, 2)),
                        static_cast<int>(rows.number(r, 3)),
                        rows.at(r, 4),
                        rows.at(r, 5),
                        rows.number(r, 6)};
}

/// A row of RUN_ENTRY_COLUMNS followed by the board and the run text.
RunText runTextAt(const SqlRows& rows, std::size_t r) {
    RunText out;
    out.entry = entryAt(rows, r);
    out.board = {static_cast<int>(rows.number(r, 7)), static_cast<int>(rows.number(r, 8)),
                 static_cast<int>(rows.number(r, 9))};
    out.text = rows.at(r, 10);
    return out;
}

std::vector<RunEntry> entries(const SqlRows& rows) {
    std::vector<RunEntry> out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out.push_back(entryAt(rows, r));
    }
    return out;
}

std::vector<WinsEntry> winsEntries(const SqlRows& rows) {
    std::vector<WinsEntry> out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out.push_back({rows.number(r, 0), rows.at(r, 1), static_cast<int>(rows.number(r, 2)),
                       rows.number(r, 3)});
    }
    return out;
}

/// Rolls back unless committed, so every early return leaves nothing behind.
class Transaction {
public:
    Transaction(SqlConnection& c, bool write) : m_c(c), m_open(c.begin(write)) {}
    ~Transaction() {
        if (m_open) {
            m_c.rollback();
        }
    }
    [[nodiscard]] bool open() const { return m_open; }
    /// A failed commit has rolled back already.
    bool commit() {
        m_open = false;
        return m_c.commit();
    }

private:
    SqlConnection& m_c;
    bool m_open;
};

class SqlStorage final : public Storage {
public:
    SqlStorage(std::unique_ptr<SqlPool> pool, int lockFd, CommitListener* listener)
        : m_pool(std::move(pool)), m_postgres(m_pool->dialect() == SqlDialect::Postgres),
          m_lockFd(lockFd), m_listener(listener) {
        if (!m_postgres && m_pool->freeCount() > 2) {
            // SQLite has one writer at a time anyway: batching the writes
            // costs nobody a wait and saves a flush per write. (A small pool
            // keeps its connections for reads and writes unbatched.)
            auto writer = m_pool->take();
            m_queue = std::make_unique<CommitQueue>(std::move(writer), m_pool->take());
        }
    }
    ~SqlStorage() override {
        m_queue.reset();
        m_pool.reset();
        if (m_lockFd >= 0) {
            ::close(m_lockFd);
        }
    }

    // Players ----------------------------------------------------------------

    std::optional<PlayerRecord> createPlayer(const NewPlayer& player) override {
        std::optional<PlayerRecord> made;
        write([&](SqlConnection& c) {
            made = insertPlayer(c, player);
            return made.has_value();
        }, [&] { playerStored(*made); });
        return made;
    }

    std::optional<PlayerRecord> player(long long id) override {
        auto c = m_pool->acquire();
        return playerOn(*c, id);
    }

    bool raiseWins(long long id, long long wins) override {
        std::optional<PlayerRecord> changed;
        return write([&](SqlConnection& c) { return raiseWinsOn(c, id, wins, changed); },
                     [&] {
                         if (changed) {
                             playerStored(*changed);
                         }
                     });
    }

    bool setServicesId(long long id, std::string_view servicesId) override {
        return updatePlayer(id, kSetServicesId, {id, servicesId}) == SqlStatus::Ok;
    }

    bool setCar(long long id, int car) override {
        return updatePlayer(id, kSetCar, {id, car}) == SqlStatus::Ok;
    }

    NameChange setName(long long id, std::string_view name, int icon) override {
        const std::string chosen = name.empty() ? fallbackName(id) : std::string(name);
        switch (updatePlayer(id, kSetName, {id, chosen, nameKey(chosen), icon})) {
            case SqlStatus::Ok: return NameChange::Done;
            case SqlStatus::Conflict: return NameChange::Taken;
            case SqlStatus::Error: break;
        }
        return NameChange::Failed;
    }

    std::optional<long long> housePlayer(int rung) override {
        const std::string_view name = housePlayerName(rung);
        if (name.empty()) {
            return std::nullopt;
        }
        std::lock_guard lock(m_houseMutex);
        if (const auto known = m_houses.find(rung); known != m_houses.end()) {
            return known->second;
        }
        const std::string metaName = "house_player_" + std::to_string(rung);
        std::optional<long long> found;
        for (int attempt = 0; attempt < kAttempts && !found; ++attempt) {
            {
                auto c = m_pool->acquire();
                SqlRows rows;
                if (exec(*c, kSelectMeta, {std::string_view(metaName)}, &rows) == SqlStatus::Ok &&
                    rows.size() == 1) {
                    found = rows.number(0, 0);
                    break;
                }
            }
            std::optional<PlayerRecord> house;
            write([&](SqlConnection& c) {
                Transaction tx(c, true);
                SqlRows rows;
                if (!tx.open() ||
                    exec(c, kInsertPlayer, {name, nameKey(name), 1, 1, "0", "", nowMicros()}, &rows) !=
                        SqlStatus::Ok ||
                    rows.size() != 1) {
                    return false;
                }
                const std::string id = rows.at(0, 0);
                if (exec(c, kInsertMeta, {std::string_view(metaName), std::string_view(id)}) != SqlStatus::Ok) {
                    return false;
                }
                house = playerOn(c, rows.number(0, 0));
                return house && tx.commit();
            }, [&] {
                found = house->id;
                playerStored(*house);
            });
        }
        if (found) {
            m_houses[rung] = *found;
        }
        return found;
    }

    // Runs -------------------------------------------------------------------

    std::optional<RunKey> bestRun(const Board& b, long long playerId) override {
        auto c = m_pool->acquire();
        return bestRunOn(*c, b, playerId, false).value_or(std::nullopt);
    }

    std::optional<long long> rank(const Board& b, const RunKey& key) override {
        auto c = m_pool->acquire();
        return rankOn(*c, b, key);
    }

    std::optional<long long> boardTotal(const Board& b) override {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kTotal, {b.pool, b.world, b.track}, &rows) != SqlStatus::Ok || rows.size() != 1) {
            return std::nullopt;
        }
        return rows.number(0, 0);
    }

    std::optional<RunEntry> runAtRank(const Board& b, long long rankWanted) override {
        if (rankWanted < 1) {
            return std::nullopt;
        }
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kBucketAtRank, {b.pool, b.world, b.track, rankWanted}, &rows) != SqlStatus::Ok ||
            rows.size() != 1) {
            return std::nullopt;
        }
        const long long bucket = rows.number(0, 0);
        const long long inBucket = rankWanted - rows.number(0, 1);
        if (exec(*c, kTimeAtRank, {b.pool, b.world, b.track, inBucket, bucket * 100, bucket * 100 + 100},
                 &rows) != SqlStatus::Ok ||
            rows.size() != 1) {
            return std::nullopt;
        }
        const long long time = rows.number(0, 0);
        const long long offset = inBucket - rows.number(0, 1) - 1;
        if (exec(*c, kRunAtTime, {b.pool, b.world, b.track, time, offset}, &rows) != SqlStatus::Ok ||
            rows.size() != 1) {
            return std::nullopt;
        }
        return entryAt(rows, 0);
    }

    std::vector<RunEntry> topRuns(const Board& b, int count) override {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kTopRuns, {b.pool, b.world, b.track, count}, &rows) != SqlStatus::Ok) {
            return {};
        }
        return entries(rows);
    }

    std::vector<RunEntry> runsBefore(const Board& b, const RunKey& key, int count) override {
        return neighbours(kRunsBefore, b, key, count);
    }

    std::vector<RunEntry> runsAfter(const Board& b, const RunKey& key, int count) override {
        return neighbours(kRunsAfter, b, key, count);
    }

    std::optional<RunText> run(long long raceId) override {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kRunById, {raceId}, &rows) != SqlStatus::Ok || rows.size() != 1) {
            return std::nullopt;
        }
        return runTextAt(rows, 0);
    }

    std::optional<std::optional<RankedRun>> rankedBest(const Board& b, long long playerId) override {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kRankedBest, {b.pool, b.world, b.track, playerId}, &rows) != SqlStatus::Ok) {
            return std::nullopt;
        }
        if (rows.size() == 0) {
            return std::optional<RankedRun>{};
        }
        return std::optional<RankedRun>{
            RankedRun{{rows.number(0, 0), static_cast<int>(rows.number(0, 1))}, rows.number(0, 2)}};
    }

    std::optional<FasterRival> fasterRival(const Board& b, const RunKey& key, long long self,
                                           long long avoidRaceId) override {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kFasterRival, {b.pool, b.world, b.track, key.timeCs, key.raceId, avoidRaceId, self}, &rows) !=
                SqlStatus::Ok ||
            rows.size() != 1) {
            return std::nullopt;
        }
        return FasterRival{runTextAt(rows, 0), rows.number(0, 11)};
    }

    std::optional<StoredRun> storeRun(const Board& b, long long playerId, int timeCs, std::string_view text,
                                      std::optional<long long> wins) override {
        std::optional<StoredRun> result;
        std::optional<PlayerRecord> changed;
        const bool ok = write([&](SqlConnection& c) {
            result = insertRun(c, b, playerId, timeCs, text);
            // A wins count that cannot be raised (logged) costs the run nothing.
            if (result && wins) {
                raiseWinsOn(c, playerId, *wins, changed);
            }
            return result.has_value();
        }, [&] {
            if (m_listener && result->replaced) {
                m_listener->runStored(b, playerId, *result);
            }
            if (changed) {
                playerStored(*changed);
            }
        });
        return ok ? result : std::nullopt;
    }

    std::optional<std::array<long long, kWorlds * kTracks>> positions(int pool,
                                                                      long long playerId) override {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kPlayerRuns, {playerId, pool}, &rows) != SqlStatus::Ok) {
            return std::nullopt;
        }
        std::array<long long, kWorlds * kTracks> out{};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Board b{pool, static_cast<int>(rows.number(r, 0)), static_cast<int>(rows.number(r, 1))};
            if (b.world < 1 || b.world > kWorlds || b.track < 1 || b.track > kTracks) {
                continue;
            }
            const auto placed = rankOn(*c, b, {rows.number(r, 2), static_cast<int>(rows.number(r, 3))});
            if (!placed) {
                return std::nullopt;
            }
            out[static_cast<std::size_t>((b.world - 1) * kTracks + b.track - 1)] = *placed;
        }
        return out;
    }

    // Wins -------------------------------------------------------------------

    std::optional<long long> winsTotal() override {
        auto c = m_pool->acquire();
        return single(*c, kWinsTotal, {});
    }

    std::optional<long long> winsRank(long long playerId) override {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, kWinsRank, {playerId}, &rows) != SqlStatus::Ok || rows.size() != 1 ||
            rows.number(0, 1) <= 0) {
            return std::nullopt;
        }
        return rows.number(0, 0);
    }

    std::vector<WinsEntry> topWins(int count) override { return winsRows(kTopWins, {count}); }
    std::vector<WinsEntry> winsBefore(long long playerId, int count) override {
        return winsRows(kWinsBefore, {playerId, count});
    }
    std::vector<WinsEntry> winsAfter(long long playerId, int count) override {
        return winsRows(kWinsAfter, {playerId, count});
    }

    // Scans ------------------------------------------------------------------

    bool scanRuns(const std::function<void(const Board&, const RunKey&, long long)>& each) override {
        return scanPages(kScanRuns, [&](const SqlRows& rows, std::size_t r) {
            const Board b{static_cast<int>(rows.number(r, 1)), static_cast<int>(rows.number(r, 2)),
                          static_cast<int>(rows.number(r, 3))};
            each(b, {rows.number(r, 0), static_cast<int>(rows.number(r, 5))}, rows.number(r, 4));
        });
    }

    bool scanPlayers(const std::function<void(const PlayerRecord&)>& each) override {
        return scanPages(kScanPlayers, [&](const SqlRows& rows, std::size_t r) { each(playerAt(rows, r)); });
    }

    // Operations -------------------------------------------------------------

    bool healthy() override {
        auto c = m_pool->acquire();
        return single(*c, kPing, {}).has_value();
    }
    std::optional<long long> playerCount() override {
        auto c = m_pool->acquire();
        return single(*c, kPlayerCount, {});
    }
    std::optional<long long> runCount() override {
        auto c = m_pool->acquire();
        static const char* const kAllRuns = "SELECT COALESCE(SUM(n), 0) FROM board_buckets";
        return single(*c, kAllRuns, {});
    }

private:
    /// Runs a write: through the commit queue (SQLite), else on a connection
    /// of its own. `committed` runs once it is durable, in commit order.
    bool write(const CommitQueue::Work& work, const CommitQueue::Committed& committed) {
        if (m_queue) {
            return m_queue->run(work, committed);
        }
        auto c = m_pool->acquire();
        if (!work(*c)) {
            return false;
        }
        committed();
        return true;
    }

    void playerStored(const PlayerRecord& player) {
        if (m_listener) {
            m_listener->playerStored(player);
        }
    }

    static std::optional<PlayerRecord> playerOn(SqlConnection& c, long long id) {
        SqlRows rows;
        if (exec(c, kSelectPlayer, {id}, &rows) != SqlStatus::Ok || rows.size() != 1) {
            return std::nullopt;
        }
        return playerAt(rows, 0);
    }

    /// One UPDATE of a player's row, then the row as it now is for the listener.
    SqlStatus updatePlayer(long long id, const char* sql, Params params) {
        SqlStatus status = SqlStatus::Error;
        std::optional<PlayerRecord> changed;
        const bool ok = write([&](SqlConnection& c) {
            status = c.query(sql, std::span<const SqlParam>(params.begin(), params.size()), nullptr);
            if (status != SqlStatus::Ok) {
                return false;
            }
            changed = playerOn(c, id);
            return changed.has_value();
        }, [&] { playerStored(*changed); });
        if (!ok && status == SqlStatus::Ok) {
            return SqlStatus::Error;  // made, but not committed
        }
        return status;
    }

    std::optional<PlayerRecord> insertPlayer(SqlConnection& c, const NewPlayer& player) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const bool useGiven = !player.name.empty() && attempt == 0;
            if (useGiven) {
                SqlRows rows;
                const std::string key = nameKey(player.name);
                const auto status = exec(c, kInsertPlayer,
                                         {player.name, key, player.car, player.icon, player.servicesId,
                                          player.keyHash, nowMicros()},
                                         &rows);
                if (status == SqlStatus::Ok && rows.size() == 1) {
                    return PlayerRecord{rows.number(0, 0), player.name, player.car, player.icon,
                                        player.servicesId, player.keyHash, 0};
                }
                if (status == SqlStatus::Error) {
                    return std::nullopt;
                }
                continue;  // taken: fall back below
            }
            // The fallback name needs the id, so the row is made under a
            // placeholder that no real name can have, then renamed.
            Transaction tx(c, true);
            if (!tx.open()) {
                return std::nullopt;
            }
            const std::string placeholder = "\x01" + std::to_string(nowMicros()) + "." +
                                            std::to_string(attempt) + "." +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(&tx));
            SqlRows rows;
            if (exec(c, kInsertPlayer,
                     {placeholder, placeholder, player.car, player.icon, player.servicesId, player.keyHash,
                      nowMicros()},
                     &rows) != SqlStatus::Ok ||
                rows.size() != 1) {
                continue;
            }
            const long long id = rows.number(0, 0);
            const std::string name = fallbackName(id);
            if (exec(c, kRenamePlayer, {id, name, nameKey(name)}) != SqlStatus::Ok || !tx.commit()) {
                continue;
            }
            return PlayerRecord{id, name, player.car, player.icon, player.servicesId, player.keyHash, 0};
        }
        return std::nullopt;
    }

    /// Keeps the larger wins count; `changed` gets the row when it grew.
    bool raiseWinsOn(SqlConnection& c, long long id, long long wins, std::optional<PlayerRecord>& changed) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Transaction tx(c, true);
            SqlRows rows;
            if (!tx.open() ||
                exec(c, m_postgres ? kSelectWinsForUpdatePg : kSelectWinsForUpdate, {id}, &rows) != SqlStatus::Ok) {
                continue;
            }
            if (rows.size() != 1) {
                return false;
            }
            const long long old = rows.number(0, 0);
            if (wins <= old) {
                return true;
            }
            if (exec(c, kSetWins, {id, wins, nowMicros()}) != SqlStatus::Ok ||
                (old > 0 && exec(c, kWinCountDown, {old}) != SqlStatus::Ok) ||
                exec(c, kWinCountUp, {wins}) != SqlStatus::Ok) {
                continue;
            }
            changed = playerOn(c, id);
            if (changed && tx.commit()) {
                return true;
            }
            changed.reset();
        }
        return false;
    }

    /// Keeps the run when it beats the player's best; the old best goes.
    std::optional<StoredRun> insertRun(SqlConnection& c, const Board& b, long long playerId, int timeCs,
                                       std::string_view text) {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Transaction tx(c, true);
            if (!tx.open()) {
                continue;
            }
            const auto old = bestRunOn(c, b, playerId, true);
            if (!old) {
                continue;
            }
            if (*old && (*old)->timeCs <= timeCs) {
                return StoredRun{false, **old, std::nullopt};
            }
            if (*old && exec(c, kDeleteRun, {(*old)->raceId}) != SqlStatus::Ok) {
                continue;
            }
            SqlRows rows;
            if (exec(c, kInsertRun, {b.pool, b.world, b.track, playerId, timeCs, text, nowMicros()}, &rows) !=
                    SqlStatus::Ok ||
                rows.size() != 1 || !moveTally(c, b, *old ? std::optional<int>((*old)->timeCs) : std::nullopt, timeCs)) {
                continue;
            }
            const RunKey stored{rows.number(0, 0), timeCs};
            if (tx.commit()) {
                return StoredRun{true, stored, *old};
            }
        }
        return std::nullopt;
    }

    /// Reads a table in pages by id (the statement's first column); `each`
    /// gets every row of every page.
    bool scanPages(const char* sql, const std::function<void(const SqlRows&, std::size_t)>& each) {
        auto c = m_pool->acquire();
        SqlRows rows;
        for (long long after = 0;;) {
            if (exec(*c, sql, {after, kScanPage}, &rows) != SqlStatus::Ok) {
                return false;
            }
            for (std::size_t r = 0; r < rows.size(); ++r) {
                each(rows, r);
            }
            if (rows.size() < static_cast<std::size_t>(kScanPage)) {
                return true;
            }
            after = rows.number(rows.size() - 1, 0);
        }
    }

    /// Outer empty: the query failed; inner empty: no run.
    std::optional<std::optional<RunKey>> bestRunOn(SqlConnection& c, const Board& b,
                                                   long long playerId, bool forUpdate) {
        SqlRows rows;
        const char* sql = forUpdate && m_postgres ? kBestRunPg : kBestRun;
        if (exec(c, sql, {b.pool, b.world, b.track, playerId}, &rows) != SqlStatus::Ok) {
            return std::nullopt;
        }
        if (rows.size() == 0) {
            return std::optional<RunKey>();
        }
        return std::optional<RunKey>(RunKey{rows.number(0, 0), static_cast<int>(rows.number(0, 1))});
    }

    std::optional<long long> rankOn(SqlConnection& c, const Board& b, const RunKey& key) {
        const int bucket = key.timeCs / 100;
        return single(c, kRank,
                      {b.pool, b.world, b.track, bucket, bucket * 100, key.timeCs, key.raceId});
    }

    /// Counts a run in at `to` and out at `from` (slower, when there was one).
    /// The rows change in one order, hundredths then seconds, each rising, so
    /// two uploads on one board never wait on each other in a circle (which
    /// PostgreSQL would answer by aborting one of them).
    bool moveTally(SqlConnection& c, const Board& b, std::optional<int> from, int to) {
        const auto add = [&](const char* sql, int at, int delta) {
            return exec(c, sql, {b.pool, b.world, b.track, at, delta}) == SqlStatus::Ok;
        };
        if (!add(kTallyTime, to, +1) || (from && !add(kTallyTime, *from, -1))) {
            return false;
        }
        if (from && *from / 100 == to / 100) {
            return true;  // the same second: its count stays
        }
        return add(kTallyBucket, to / 100, +1) && (!from || add(kTallyBucket, *from / 100, -1));
    }

    std::vector<RunEntry> neighbours(const char* sql, const Board& b, const RunKey& key, int count) {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (exec(*c, sql, {b.pool, b.world, b.track, key.timeCs, key.raceId, count}, &rows) !=
            SqlStatus::Ok) {
            return {};
        }
        return entries(rows);
    }

    std::vector<WinsEntry> winsRows(const char* sql, Params params) {
        auto c = m_pool->acquire();
        SqlRows rows;
        if (c->query(sql, std::span<const SqlParam>(params.begin(), params.size()), &rows) !=
            SqlStatus::Ok) {
            return {};
        }
        return winsEntries(rows);
    }

    static std::optional<long long> single(SqlConnection& c, const char* sql, Params params) {
        SqlRows rows;
        if (c.query(sql, std::span<const SqlParam>(params.begin(), params.size()), &rows) !=
                SqlStatus::Ok ||
            rows.size() != 1) {
            return std::nullopt;
        }
        return rows.number(0, 0);
    }

    std::unique_ptr<SqlPool> m_pool;
    bool m_postgres;
    int m_lockFd;
    CommitListener* m_listener;          ///< not owned; may be null
    std::unique_ptr<CommitQueue> m_queue;  ///< SQLite only
    std::mutex m_houseMutex;
    std::map<int, long long> m_houses;  ///< house player of each rung, once known
};

}  // namespace

std::string fallbackName(long long playerId) { return "Player" + std::to_string(100 + playerId); }

std::unique_ptr<Storage> makeSqlStorage(std::unique_ptr<SqlPool> pool, int lockFd, CommitListener* listener) {
    return std::make_unique<SqlStorage>(std::move(pool), lockFd, listener);
}

}  // namespace server
