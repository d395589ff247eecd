#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/storage/Storage.h"

namespace server {

/// A run text with where it stands, as the cache keeps it.
struct CachedRun {
    Board board;
    long long playerId = 0;
    int timeCs = 0;
    std::shared_ptr<const std::string> text;
};

/// The most recently read run texts by race id, within a byte budget, in
/// shards with a lock each so request threads rarely meet. A million texts
/// would not fit in memory; the few thousand that rivals are drawn from do.
/// The owner removes a run's entry when the run goes (SQLite may hand its id
/// to the next run).
class RunTextCache {
public:
    explicit RunTextCache(std::size_t budgetBytes);

    [[nodiscard]] std::optional<CachedRun> find(long long raceId);
    void insert(long long raceId, CachedRun run);
    void erase(long long raceId);

    [[nodiscard]] std::size_t bytes() const;

private:
    static constexpr std::size_t kShards = 16;

    struct Shard {
        mutable std::mutex mutex;
        /// Most recent first.
        std::list<std::pair<long long, CachedRun>> order;
        std::unordered_map<long long, std::list<std::pair<long long, CachedRun>>::iterator> byId;
        std::size_t bytes = 0;
    };

    Shard& shardOf(long long raceId) { return m_shards[static_cast<std::size_t>(raceId) % kShards]; }
    static std::size_t costOf(const CachedRun& run);

    std::size_t m_budgetPerShard;
    std::array<Shard, kShards> m_shards;
};

}  // namespace server
