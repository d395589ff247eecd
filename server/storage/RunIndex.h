#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "server/storage/Storage.h"

namespace server {

/// A run as the index holds it: where it stands on its board and whose it is.
struct IndexedRun {
    RunKey key;
    long long playerId = 0;
};

/// The boards in memory: for each board a Fenwick tree of runs per hundredth
/// (so a rank or a run at a rank costs about 13 steps at any size), the runs
/// at each hundredth in upload order, and each player's best per board.
/// Plain data, not thread-safe: its owner locks it. Built from the database
/// at start and changed only after the database has committed the change.
class RunIndex {
public:
    static constexpr int kBoards = kPools * kWorlds * kTracks;

    RunIndex();

    /// False (nothing changed) for a board or time out of range, or when the
    /// player already has a run on the board.
    bool add(const Board& board, const RunKey& key, long long playerId);
    /// False when the run is not on the board.
    bool remove(const Board& board, const RunKey& key, long long playerId);

    [[nodiscard]] std::optional<RunKey> best(const Board& board, long long playerId) const;
    [[nodiscard]] long long total(const Board& board) const;
    [[nodiscard]] long long runCount() const { return m_runs; }
    /// 1-based rank of a run on the board (or of where it would stand).
    [[nodiscard]] long long rank(const Board& board, const RunKey& key) const;
    [[nodiscard]] std::optional<IndexedRun> atRank(const Board& board, long long rank) const;
    /// Up to `count` runs from the top, in order.
    void top(const Board& board, int count, std::vector<IndexedRun>& out) const;
    /// Up to `count` runs just faster than `key`, nearest first.
    void before(const Board& board, const RunKey& key, int count, std::vector<IndexedRun>& out) const;
    /// Up to `count` runs just slower than `key`, nearest first.
    void after(const Board& board, const RunKey& key, int count, std::vector<IndexedRun>& out) const;
    /// The player's rank on each board of the pool, world-major; 0 without a run.
    [[nodiscard]] std::array<long long, kWorlds * kTracks> positions(int pool, long long playerId) const;

    /// The board's slot 0..kBoards-1, or -1 when it is out of range.
    [[nodiscard]] static int slotOf(const Board& board);

private:
    static constexpr int kTimes = kMaxTimeCs + 1;

    /// One run at a hundredth; the list of a hundredth is ordered by race id.
    struct Entry {
        long long raceId;
        long long playerId;
    };
    struct BoardRuns {
        std::vector<std::int32_t> tree;            ///< Fenwick tree over the hundredths, 1-based
        std::vector<std::vector<Entry>> atTime;    ///< kTimes lists
        long long total = 0;
    };
    /// A player's best on one board.
    struct PlayerBest {
        std::uint8_t slot;
        int timeCs;
        long long raceId;
    };

    /// The board's runs, or null for a board or time out of range.
    [[nodiscard]] const BoardRuns* boardAt(const Board& board, int timeCs) const;
    /// Runs faster than `timeCs` on the board.
    [[nodiscard]] long long countBelow(const BoardRuns& b, int timeCs) const;
    void tally(BoardRuns& b, int timeCs, int delta);

    std::vector<BoardRuns> m_boards;
    std::unordered_map<long long, std::vector<PlayerBest>> m_players;
    long long m_runs = 0;
};

}  // namespace server
