/*
 * Answers run and player reads from memory while the database behind it stays the durable record.
 * At start every player and run is scanned into a map and an index. Later writes go straight to
 * the database, which reports each commit back through the listener methods, and only these change
 * the map and the index. Run texts are read from the database on demand and kept in a bounded
 * cache. Readers share one lock, and a commit takes it exclusively.
 */
#include "server/storage/IndexedStorage.h"

#include <shared_mutex>
#include <unordered_map>

#include "server/Log.h"
#include "server/storage/RunIndex.h"
#include "server/storage/RunTextCache.h"

namespace server {
namespace {

// Room for the texts of some sixty thousand runs: the rivals of most players.
constexpr std::size_t kTextCacheBytes = 64u << 20;

// The listener base is private, so other code sees a Storage and only this class can pass itself
// on as the receiver of commits.
class IndexedStorage final : public Storage, private CommitListener {
public:
    explicit IndexedStorage(const DatabaseMaker& makeDatabase) : m_db(makeDatabase(*this)) {}
    ~IndexedStorage() override { m_db.reset(); }  // its writing thread still reports here

    /// Reads every run and player; false when the database could not be read
    /// or holds what the index cannot (two runs of a player on one board).
    bool load(std::string& error) {
        if (!m_db) {
            error = "cannot open the database";
            return false;
        }
        // Held over both scans, so no reader sees players without their runs. The callbacks below
        // fill the members directly and must not lock again.
        std::unique_lock lock(m_lock);
        if (!m_db->scanPlayers([this](const PlayerRecord& p) { m_players.emplace(p.id, p); })) {
            error = "cannot read the players";
            return false;
        }
        long long refused = 0;
        if (!m_db->scanRuns([&](const Board& b, const RunKey& key, long long playerId) {
                // A run that does not fit is counted and the scan goes on, so the error can tell
                // how many there are.
                refused += m_index.add(b, key, playerId) ? 0 : 1;
            })) {
            error = "cannot read the runs";
            return false;
        }
        if (refused > 0) {
            error = std::to_string(refused) + " stored runs do not fit on their boards";
            return false;
        }
        logEvent(LogLevel::Info, "index_loaded",
                 {{"players", std::to_string(m_players.size())}, {"runs", std::to_string(m_index.runCount())}});
        return true;
    }

    // Players ----------------------------------------------------------------

    std::optional<PlayerRecord> createPlayer(const NewPlayer& player) override {
        // Writes are passed on without m_lock. The commit is reported through playerStored or
        // runStored, which need the lock exclusively on another thread, so a caller that held it
        // while waiting for its write would block both for good.
        return m_db->createPlayer(player);
    }

    std::optional<PlayerRecord> player(long long id) override {
        std::shared_lock lock(m_lock);
        const auto found = m_players.find(id);
        if (found == m_players.end()) {
            return std::nullopt;
        }
        // Returned as a copy, since the map entry may be overwritten once the lock is released.
        return found->second;
    }

    bool raiseWins(long long id, long long wins) override { return m_db->raiseWins(id, wins); }
    bool setServicesId(long long id, std::string_view servicesId) override {
        return m_db->setServicesId(id, servicesId);
    }
    bool setCar(long long id, int car) override { return m_db->setCar(id, car); }
    NameChange setName(long long id, std::string_view name, int icon) override {
        return m_db->setName(id, name, icon);
    }
    std::optional<long long> housePlayer(int rung) override { return m_db->housePlayer(rung); }

    // Runs -------------------------------------------------------------------

    std::optional<RunKey> bestRun(const Board& board, long long playerId) override {
        std::shared_lock lock(m_lock);
        return m_index.best(board, playerId);
    }

    std::optional<long long> rank(const Board& board, const RunKey& run) override {
        // A board without a slot gets no answer at all, which callers can tell from a rank or
        // total of 0.
        if (RunIndex::slotOf(board) < 0) {
            return std::nullopt;
        }
        std::shared_lock lock(m_lock);
        return m_index.rank(board, run);
    }

    std::optional<long long> boardTotal(const Board& board) override {
        if (RunIndex::slotOf(board) < 0) {
            return std::nullopt;
        }
        std::shared_lock lock(m_lock);
        return m_index.total(board);
    }

    std::optional<RunEntry> runAtRank(const Board& board, long long rankWanted) override {
        std::shared_lock lock(m_lock);
        const auto run = m_index.atRank(board, rankWanted);
        if (!run) {
            return std::nullopt;
        }
        return entryOf(*run);
    }

    std::vector<RunEntry> topRuns(const Board& board, int count) override {
        std::vector<IndexedRun> runs;
        std::shared_lock lock(m_lock);
        m_index.top(board, count, runs);
        // Names are filled in under the same lock as the lookup, so the order of the runs and the
        // player details belong to one state.
        return entriesOf(runs);
    }

    std::vector<RunEntry> runsBefore(const Board& board, const RunKey& run, int count) override {
        std::vector<IndexedRun> runs;
        std::shared_lock lock(m_lock);
        m_index.before(board, run, count, runs);
        return entriesOf(runs);
    }

    std::vector<RunEntry> runsAfter(const Board& board, const RunKey& run, int count) override {
        std::vector<IndexedRun> runs;
        std::shared_lock lock(m_lock);
        m_index.after(board, run, count, runs);
        return entriesOf(runs);
    }

    std::optional<RunText> run(long long raceId) override {
        // The cache is asked before m_lock is taken, because it has a lock of its own. A hit needs
        // no database read.
        if (auto cached = m_texts.find(raceId)) {
            RunText out;
            out.board = cached->board;
            out.text = *cached->text;
            std::shared_lock lock(m_lock);
            // Only the key and the player's id come from the cache. Name, car and icon are looked
            // up now, so a rename shows without dropping the cached text.
            out.entry = entryOf({{raceId, cached->timeCs}, cached->playerId});
            return out;
        }
        // Read without m_lock, so a slow query does not hold up commits; the price is that the run
        // may be replaced before the check below.
        auto found = m_db->run(raceId);
        if (found) {
            // Kept only while it is still its player's best: a run replaced
            // meanwhile must not come back later under its (reusable) id.
            std::shared_lock lock(m_lock);
            // Say run 7 was read and run 8 replaced it meanwhile: the best key is now that of 8,
            // so the text of 7 is returned but not kept. The lock spans both check and insert,
            // because runStored could otherwise erase 7 in between and the insert would bring it
            // back.
            if (m_index.best(found->board, found->entry.playerId) == found->entry.key) {
                m_texts.insert(raceId, {found->board, found->entry.playerId, found->entry.key.timeCs,
                                        std::make_shared<const std::string>(found->text)});
            }
        }
        return found;
    }

    std::optional<StoredRun> storeRun(const Board& board, long long playerId, int timeCs, std::string_view text,
                                      std::optional<long long> wins) override {
        // The index is left alone here: runStored updates it after the commit, so a failed write
        // changes nothing in memory.
        return m_db->storeRun(board, playerId, timeCs, text, wins);
    }

    std::optional<std::array<long long, kWorlds * kTracks>> positions(int pool, long long playerId) override {
        // Checked before the index is asked, so a pool number outside 0 to kPools - 1 never
        // reaches it.
        if (pool < 0 || pool >= kPools) {
            return std::nullopt;
        }
        std::shared_lock lock(m_lock);
        return m_index.positions(pool, playerId);
    }

    // Wins: rarely read, straight from the database -----------------------------

    std::optional<long long> winsTotal() override { return m_db->winsTotal(); }
    std::optional<long long> winsRank(long long playerId) override { return m_db->winsRank(playerId); }
    std::vector<WinsEntry> topWins(int count) override { return m_db->topWins(count); }
    std::vector<WinsEntry> winsBefore(long long playerId, int count) override {
        return m_db->winsBefore(playerId, count);
    }
    std::vector<WinsEntry> winsAfter(long long playerId, int count) override {
        return m_db->winsAfter(playerId, count);
    }

    // Scans and operations ----------------------------------------------------

    bool scanRuns(const std::function<void(const Board&, const RunKey&, long long)>& each) override {
        return m_db->scanRuns(each);
    }
    bool scanPlayers(const std::function<void(const PlayerRecord&)>& each) override {
        return m_db->scanPlayers(each);
    }
    bool healthy() override { return m_db->healthy(); }
    std::optional<long long> playerCount() override {
        std::shared_lock lock(m_lock);
        return static_cast<long long>(m_players.size());
    }
    std::optional<long long> runCount() override {
        std::shared_lock lock(m_lock);
        return m_index.runCount();
    }

private:
    // Commits, in order, from the database's writing thread -------------------

    void runStored(const Board& board, long long playerId, const StoredRun& stored) override {
        // Exclusive over the whole swap, so no reader finds the player with neither run or a rank
        // that counts both.
        std::unique_lock lock(m_lock);
        if (stored.removed) {
            m_texts.erase(stored.removed->raceId);
        }
        // The new run may have got the id of an earlier one, whose text must not be served in its
        // place.
        m_texts.erase(stored.best.raceId);
        // The old run has to go first, as the index refuses a second run of a player on one board.
        // With nothing to remove, as on a player's first run there, this is true and the add
        // follows. A failed removal skips the add.
        const bool removed = !stored.removed || m_index.remove(board, *stored.removed, playerId);
        if (!removed || !m_index.add(board, stored.best, playerId)) {
            // Cannot happen while this process is the only writer; say so loudly.
            logEvent(LogLevel::Error, "index_out_of_step",
                     {{"player", std::to_string(playerId)}, {"race", std::to_string(stored.best.raceId)}});
        }
    }

    void playerStored(const PlayerRecord& player) override {
        std::unique_lock lock(m_lock);
        // Serves new players and changed ones alike: the whole record is replaced, so it must
        // arrive complete.
        m_players.insert_or_assign(player.id, player);
    }

    /// With m_lock held.
    RunEntry entryOf(const IndexedRun& run) const {
        RunEntry e;
        e.key = run.key;
        e.playerId = run.playerId;
        // A run whose player is not in the map still gives an entry, with its key and player id
        // but the other fields at their defaults.
        if (const auto found = m_players.find(run.playerId); found != m_players.end()) {
            e.name = found->second.name;
            e.car = found->second.car;
            e.icon = found->second.icon;
            e.servicesId = found->second.servicesId;
        }
        return e;
    }

    // Needs m_lock held too, once for the whole list; the order of the runs is kept.
    std::vector<RunEntry> entriesOf(const std::vector<IndexedRun>& runs) const {
        std::vector<RunEntry> out;
        out.reserve(runs.size());
        for (const IndexedRun& run : runs) {
            out.push_back(entryOf(run));
        }
        return out;
    }

    std::shared_mutex m_lock;  ///< guards the index and the players
    RunIndex m_index;
    std::unordered_map<long long, PlayerRecord> m_players;
    // Where both locks are needed, m_lock comes first and the cache's own second; keeping that
    // order avoids a deadlock.
    RunTextCache m_texts{kTextCacheBytes};  ///< locks itself; changed with m_lock held
    std::unique_ptr<Storage> m_db;  ///< last: made after, gone before what it reports to
};

}  // namespace

std::unique_ptr<Storage> makeIndexedStorage(const DatabaseMaker& makeDatabase, std::string& error) {
    auto indexed = std::make_unique<IndexedStorage>(makeDatabase);
    // The storage is handed out only once fully loaded. On failure it is destroyed here, database
    // included, and `error` holds the reason.
    if (!indexed->load(error)) {
        return nullptr;
    }
    return indexed;
}

}  // namespace server
