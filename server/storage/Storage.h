#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// One leaderboard: a race pool (0 the nitro pool "", 1 the "x" pool), a world
/// 1..5 and a track 1..9.
struct Board {
    int pool = 0;
    int world = 1;
    int track = 1;

    bool operator==(const Board&) const = default;
};

inline constexpr int kPools = 2;
inline constexpr int kWorlds = 5;
inline constexpr int kTracks = 9;
inline constexpr int kMaxTimeCs = 6000;  ///< race times are whole hundredths 0..6000
inline constexpr int kHouseRungs = 8;   ///< house runs a board can hold, slowest first

/// The leaderboard name of the house player of a rung (1 the slowest):
/// "Skidlark Rookie" up to "Skidlark Champion". Names that begin with
/// "Skidlark" are the house's: no player can take one.
[[nodiscard]] std::string_view housePlayerName(int rung);

/// A stored player. `keyHash` is the hex SHA-256 of the player's secret; the
/// house player has none and so can never be written as.
struct PlayerRecord {
    long long id = 0;
    std::string name;
    int car = 1;
    int icon = 1;
    std::string servicesId = "0";
    std::string keyHash;
    long long wins = 0;
};

/// What a registration stores.
struct NewPlayer {
    std::string name;  ///< empty: the server gives the fallback name
    int car = 1;
    int icon = 1;
    std::string servicesId = "0";
    std::string keyHash;
};

/// A run's place on its board: the order is by time, then by race id (the
/// earlier upload first).
struct RunKey {
    long long raceId = 0;
    int timeCs = 0;

    bool operator==(const RunKey&) const = default;
};

/// A run with what the answers show of its driver.
struct RunEntry {
    RunKey key;
    long long playerId = 0;
    std::string name;
    int car = 1;
    int icon = 1;
    std::string servicesId = "0";
};

/// A run with its text and board, for "download2.php".
struct RunText {
    RunEntry entry;
    Board board;
    std::string text;
};

/// A run with its 1-based rank on its board.
struct RankedRun {
    RunKey key;
    long long rank = 0;
};

/// A rival picked among the runs just faster than a player's best, with its
/// text; `passed` is how many faster runs were passed over to reach it.
struct FasterRival {
    RunText run;
    long long passed = 0;
};

/// A row of the wins table.
struct WinsEntry {
    long long playerId = 0;
    std::string name;
    int car = 1;
    long long wins = 0;
};

enum class NameChange { Done, Taken, Failed };

/// Result of a run upload: whether it replaced the player's best, the
/// player's best afterwards and the run it replaced, if any.
struct StoredRun {
    bool replaced = false;
    RunKey best;
    std::optional<RunKey> removed;
};

/// The race server's storage. Every call is safe from many threads at once;
/// a failed call logs and returns nothing / false. Ranks are counted from the
/// per-board tallies of runs per hundredth, so they cost the same at any size.
class Storage {
public:
    virtual ~Storage() = default;

    // Players -------------------------------------------------------------
    /// Stores a new player; a missing, refused or taken name becomes the
    /// fallback name "Player" + (100 + id).
    [[nodiscard]] virtual std::optional<PlayerRecord> createPlayer(const NewPlayer& player) = 0;
    [[nodiscard]] virtual std::optional<PlayerRecord> player(long long id) = 0;
    /// Keeps the larger of the stored and the given wins count.
    virtual bool raiseWins(long long id, long long wins) = 0;
    virtual bool setServicesId(long long id, std::string_view servicesId) = 0;
    virtual bool setCar(long long id, int car) = 0;
    /// Names are unique regardless of the case of any letter; an empty name
    /// sets the fallback name.
    [[nodiscard]] virtual NameChange setName(long long id, std::string_view name, int icon) = 0;
    /// The house player of a rung of the house runs' ladder, 1..kHouseRungs
    /// (created on first use): each rung of a board is its own player's run.
    [[nodiscard]] virtual std::optional<long long> housePlayer(int rung) = 0;

    // Runs ------------------------------------------------------------------
    [[nodiscard]] virtual std::optional<RunKey> bestRun(const Board& board, long long playerId) = 0;
    /// 1-based rank of a run that is on the board.
    [[nodiscard]] virtual std::optional<long long> rank(const Board& board, const RunKey& run) = 0;
    [[nodiscard]] virtual std::optional<long long> boardTotal(const Board& board) = 0;
    /// The run at a 1-based rank, if the board has that many.
    [[nodiscard]] virtual std::optional<RunEntry> runAtRank(const Board& board, long long rank) = 0;
    /// Up to `count` runs from the board's top, in order.
    [[nodiscard]] virtual std::vector<RunEntry> topRuns(const Board& board, int count) = 0;
    /// Up to `count` runs just before (faster than) `run`, nearest first.
    [[nodiscard]] virtual std::vector<RunEntry> runsBefore(const Board& board, const RunKey& run,
                                                           int count) = 0;
    /// Up to `count` runs just after (slower than) `run`, nearest first.
    [[nodiscard]] virtual std::vector<RunEntry> runsAfter(const Board& board, const RunKey& run,
                                                          int count) = 0;
    [[nodiscard]] virtual std::optional<RunText> run(long long raceId) = 0;

    // What an opponent fetch asks, in one round trip where the database allows.
    // The defaults ask the calls above one after the other.

    /// The player's best run on the board with its rank: empty inside when
    /// the player has no run there; nothing at all when the rank failed.
    [[nodiscard]] virtual std::optional<std::optional<RankedRun>> rankedBest(const Board& board,
                                                                           long long playerId);
    /// The nearer of the two runs just faster than `run` that is neither
    /// `self`'s nor `avoidRaceId`, with its text; nothing when there is none
    /// (or it went between the pick and the read).
    [[nodiscard]] virtual std::optional<FasterRival> fasterRival(const Board& board, const RunKey& run,
                                                                 long long self, long long avoidRaceId);
    /// Keeps the run when it beats the player's best on the board (or the
    /// player has none): the old best goes, in one transaction. `wins`, when
    /// given, is raised as raiseWins does, in the same commit where the
    /// database batches its writes; a failure there leaves the run stored.
    [[nodiscard]] virtual std::optional<StoredRun> storeRun(const Board& board, long long playerId,
                                                            int timeCs, std::string_view text,
                                                            std::optional<long long> wins = std::nullopt) = 0;
    /// The player's rank on each board of the pool, world-major; 0 without a run.
    [[nodiscard]] virtual std::optional<std::array<long long, kWorlds * kTracks>> positions(
        int pool, long long playerId) = 0;

    // Wins table (players with at least one win) -----------------------------
    [[nodiscard]] virtual std::optional<long long> winsTotal() = 0;
    [[nodiscard]] virtual std::optional<long long> winsRank(long long playerId) = 0;
    [[nodiscard]] virtual std::vector<WinsEntry> topWins(int count) = 0;
    [[nodiscard]] virtual std::vector<WinsEntry> winsBefore(long long playerId, int count) = 0;
    [[nodiscard]] virtual std::vector<WinsEntry> winsAfter(long long playerId, int count) = 0;

    // Whole-table scans, for building an in-memory index at start ------------
    /// Calls `each` for every stored run; false when the scan failed.
    [[nodiscard]] virtual bool scanRuns(
        const std::function<void(const Board& board, const RunKey& key, long long playerId)>& each) = 0;
    /// Calls `each` for every stored player; false when the scan failed.
    [[nodiscard]] virtual bool scanPlayers(const std::function<void(const PlayerRecord& player)>& each) = 0;

    // Operations --------------------------------------------------------------
    [[nodiscard]] virtual bool healthy() = 0;
    [[nodiscard]] virtual std::optional<long long> playerCount() = 0;
    [[nodiscard]] virtual std::optional<long long> runCount() = 0;
};

/// Opens "sqlite:PATH" or a "postgresql://" / "postgres://" URI, running the
/// schema migrations first. `error` says why on failure.
[[nodiscard]] std::unique_ptr<Storage> openStorage(std::string_view target, int poolSize,
                                                   bool durableCommits, std::string& error);

}  // namespace server
