/*
 * Keeps each board's runs ordered by time, then race id, and answers rank and neighbour queries
 * from that order. `add` and `remove` change the tree, the list at the run's time, the totals and
 * the player's bests together, and the readers rely on these agreeing. `rank` and `atRank` are
 * inverses: both combine the tree's count of faster runs with a place in one list. `top`, `before`
 * and `after` walk the lists directly.
 */
#include "server/storage/RunIndex.h"

#include <algorithm>

namespace server {
namespace {

// Guards every use of a caller's time as an index into `atTime`; both ends are allowed.
bool validTime(int timeCs) { return timeCs >= 0 && timeCs <= kMaxTimeCs; }

}  // namespace

RunIndex::RunIndex() : m_boards(kBoards) {
    for (BoardRuns& b : m_boards) {
        // One element more than there are times, because tree index 0 is unused.
        b.tree.assign(kTimes + 1, 0);
        b.atTime.resize(kTimes);
    }
}

int RunIndex::slotOf(const Board& board) {
    if (board.pool < 0 || board.pool >= kPools || board.world < 1 || board.world > kWorlds ||
        board.track < 1 || board.track > kTracks) {
        return -1;
    }
    // Pools count from 0, worlds and tracks from 1. With 5 worlds of 9 tracks, pool 1, world 2,
    // track 3 gives (5 + 2 - 1) * 9 + 3 - 1 = 56.
    return (board.pool * kWorlds + board.world - 1) * kTracks + board.track - 1;
}

void RunIndex::tally(BoardRuns& b, int timeCs, int delta) {
    // Time t sits at tree index t + 1. Adding the lowest set bit leads to the next node whose
    // range covers it: time 4 updates indexes 5, 6, 8, 16 and so on.
    for (int i = timeCs + 1; i <= kTimes; i += i & -i) {
        b.tree[static_cast<std::size_t>(i)] += delta;
    }
    b.total += delta;
    m_runs += delta;
}

long long RunIndex::countBelow(const BoardRuns& b, int timeCs) const {
    long long sum = 0;
    // Sums tree indexes 1 to `timeCs`, which are the times 0 to `timeCs` - 1. For 6 it adds node 6
    // (times 4 and 5) and node 4 (times 0 to 3).
    for (int i = std::min(timeCs, kTimes); i > 0; i -= i & -i) {
        sum += b.tree[static_cast<std::size_t>(i)];
    }
    return sum;
}

bool RunIndex::add(const Board& board, const RunKey& key, long long playerId) {
    const int slot = slotOf(board);
    if (slot < 0 || !validTime(key.timeCs)) {
        return false;
    }
    // Creates the entry for a new player. The range check comes first and an empty list cannot
    // fail the loop below, so no empty entry stays behind. To replace a run, the old one must be
    // removed first.
    auto& bests = m_players[playerId];
    for (const PlayerBest& best : bests) {
        if (best.slot == slot) {
            return false;
        }
    }
    BoardRuns& b = m_boards[static_cast<std::size_t>(slot)];
    auto& list = b.atTime[static_cast<std::size_t>(key.timeCs)];
    // New uploads carry the largest id, so this is nearly always an append.
    const auto at = std::lower_bound(list.begin(), list.end(), key.raceId,
                                     [](const Entry& e, long long id) { return e.raceId < id; });
    list.insert(at, Entry{key.raceId, playerId});
    tally(b, key.timeCs, +1);
    bests.push_back({static_cast<std::uint8_t>(slot), key.timeCs, key.raceId});
    return true;
}

bool RunIndex::remove(const Board& board, const RunKey& key, long long playerId) {
    const int slot = slotOf(board);
    if (slot < 0 || !validTime(key.timeCs)) {
        return false;
    }
    BoardRuns& b = m_boards[static_cast<std::size_t>(slot)];
    auto& list = b.atTime[static_cast<std::size_t>(key.timeCs)];
    const auto at = std::lower_bound(list.begin(), list.end(), key.raceId,
                                     [](const Entry& e, long long id) { return e.raceId < id; });
    // The search gives the first id not below the wanted one, which may be another run or the end.
    // Nothing has been changed yet at this point.
    if (at == list.end() || at->raceId != key.raceId || at->playerId != playerId) {
        return false;
    }
    list.erase(at);
    tally(b, key.timeCs, -1);
    const auto found = m_players.find(playerId);
    if (found != m_players.end()) {
        std::erase_if(found->second, [slot](const PlayerBest& p) { return p.slot == slot; });
        // Players without runs are dropped, so the map holds only those who stand on some board.
        if (found->second.empty()) {
            m_players.erase(found);
        }
    }
    return true;
}

std::optional<RunKey> RunIndex::best(const Board& board, long long playerId) const {
    const int slot = slotOf(board);
    const auto found = m_players.find(playerId);
    if (slot < 0 || found == m_players.end()) {
        return std::nullopt;
    }
    for (const PlayerBest& best : found->second) {
        if (best.slot == slot) {
            return RunKey{best.raceId, best.timeCs};
        }
    }
    return std::nullopt;
}

long long RunIndex::total(const Board& board) const {
    const int slot = slotOf(board);
    return slot < 0 ? 0 : m_boards[static_cast<std::size_t>(slot)].total;
}

long long RunIndex::rank(const Board& board, const RunKey& key) const {
    const BoardRuns* found = boardAt(board, key.timeCs);
    if (found == nullptr) {
        return 0;
    }
    const BoardRuns& b = *found;
    const auto& list = b.atTime[static_cast<std::size_t>(key.timeCs)];
    const auto at = std::lower_bound(list.begin(), list.end(), key.raceId,
                                     [](const Entry& e, long long id) { return e.raceId < id; });
    // Faster runs, then those at the same time with a smaller id, then one for the run itself.
    // With 3 faster runs and ids 5 and 9 at its time, run 9 ranks 3 + 1 + 1 = 5. The key need not
    // be on the board.
    return countBelow(b, key.timeCs) + (at - list.begin()) + 1;
}

std::optional<IndexedRun> RunIndex::atRank(const Board& board, long long rank) const {
    const int slot = slotOf(board);
    if (slot < 0 || rank < 1 || rank > m_boards[static_cast<std::size_t>(slot)].total) {
        return std::nullopt;
    }
    const BoardRuns& b = m_boards[static_cast<std::size_t>(slot)];
    // Down the tree to the last hundredth with fewer than `rank` runs before it.
    int position = 0;
    long long remaining = rank;
    int step = 1;
    // Finds the largest power of two within the tree, the first stride of the descent.
    while (step * 2 <= kTimes) {
        step *= 2;
    }
    // Skips a block only if it holds fewer runs than remain. With 2, 0, 3 runs at times 0, 1, 2
    // and rank 4: node 4 holds at least 5, so it stays; node 2 holds 2, so position is 2 and 2
    // remain; node 3 holds 3, so it stays. The answer is the second run at time 2.
    for (; step > 0; step /= 2) {
        const int next = position + step;
        if (next <= kTimes && b.tree[static_cast<std::size_t>(next)] < remaining) {
            position = next;
            remaining -= b.tree[static_cast<std::size_t>(next)];
        }
    }
    // The run is the `remaining`-th at time `position`.
    const auto& list = b.atTime[static_cast<std::size_t>(position)];
    // In bounds because `rank` was checked against the total, which matches the lists.
    const Entry& e = list[static_cast<std::size_t>(remaining - 1)];
    return IndexedRun{{e.raceId, position}, e.playerId};
}

void RunIndex::top(const Board& board, int count, std::vector<IndexedRun>& out) const {
    out.clear();
    const int slot = slotOf(board);
    if (slot < 0) {
        return;
    }
    const BoardRuns& b = m_boards[static_cast<std::size_t>(slot)];
    for (int t = 0; t < kTimes && static_cast<int>(out.size()) < count; ++t) {
        for (const Entry& e : b.atTime[static_cast<std::size_t>(t)]) {
            if (static_cast<int>(out.size()) >= count) {
                break;
            }
            out.push_back({{e.raceId, t}, e.playerId});
        }
    }
}

const RunIndex::BoardRuns* RunIndex::boardAt(const Board& board, int timeCs) const {
    const int slot = slotOf(board);
    return slot < 0 || !validTime(timeCs) ? nullptr : &m_boards[static_cast<std::size_t>(slot)];
}

void RunIndex::before(const Board& board, const RunKey& key, int count, std::vector<IndexedRun>& out) const {
    out.clear();
    const BoardRuns* found = boardAt(board, key.timeCs);
    if (found == nullptr) {
        return;
    }
    const BoardRuns& b = *found;
    // Walks towards faster times, and through each list from its end, so the nearest run comes
    // first. At the key's own time only smaller ids count, which leaves out the key itself.
    for (int t = key.timeCs; t >= 0 && static_cast<int>(out.size()) < count; --t) {
        const auto& list = b.atTime[static_cast<std::size_t>(t)];
        auto end = list.end();
        if (t == key.timeCs) {
            end = std::lower_bound(list.begin(), list.end(), key.raceId,
                                   [](const Entry& e, long long id) { return e.raceId < id; });
        }
        for (auto it = end; it != list.begin() && static_cast<int>(out.size()) < count;) {
            --it;
            out.push_back({{it->raceId, t}, it->playerId});
        }
    }
}

void RunIndex::after(const Board& board, const RunKey& key, int count, std::vector<IndexedRun>& out) const {
    out.clear();
    const BoardRuns* found = boardAt(board, key.timeCs);
    if (found == nullptr) {
        return;
    }
    const BoardRuns& b = *found;
    for (int t = key.timeCs; t < kTimes && static_cast<int>(out.size()) < count; ++t) {
        const auto& list = b.atTime[static_cast<std::size_t>(t)];
        auto it = list.begin();
        if (t == key.timeCs) {
            // Starts past the key's own id, whether or not that run is on the board.
            it = std::upper_bound(list.begin(), list.end(), key.raceId,
                                  [](long long id, const Entry& e) { return id < e.raceId; });
        }
        for (; it != list.end() && static_cast<int>(out.size()) < count; ++it) {
            out.push_back({{it->raceId, t}, it->playerId});
        }
    }
}

std::array<long long, kWorlds * kTracks> RunIndex::positions(int pool, long long playerId) const {
    std::array<long long, kWorlds * kTracks> out{};
    const auto found = m_players.find(playerId);
    if (found == m_players.end() || pool < 0 || pool >= kPools) {
        return out;
    }
    for (const PlayerBest& best : found->second) {
        // A pool's boards fill one unbroken range of slots, so the offset from `first` is also the
        // index in `out`.
        const int first = pool * kWorlds * kTracks;
        if (best.slot < first || best.slot >= first + kWorlds * kTracks) {
            continue;
        }
        // Undoes `slotOf`: with 5 worlds of 9 tracks, slot 56 is offset 11 in pool 1, giving world
        // 2, track 3.
        const int world = (best.slot - first) / kTracks + 1;
        const int track = (best.slot - first) % kTracks + 1;
        out[static_cast<std::size_t>(best.slot - first)] =
            rank({pool, world, track}, {best.raceId, best.timeCs});
    }
    return out;
}

}  // namespace server
