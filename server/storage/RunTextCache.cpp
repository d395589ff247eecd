/*
 * Keeps run texts in shards, each with a list by recency, a map into that list and a byte count,
 * all changed together under the shard's lock. `find` moves an entry to the front, and `insert`
 * evicts from the back.
 */
#include "server/storage/RunTextCache.h"

namespace server {

RunTextCache::RunTextCache(std::size_t budgetBytes) : m_budgetPerShard(budgetBytes / kShards) {}

std::size_t RunTextCache::costOf(const CachedRun& run) {
    return run.text->size() + sizeof(CachedRun) + 64;  // 64: list and map nodes
}

std::optional<CachedRun> RunTextCache::find(long long raceId) {
    Shard& shard = shardOf(raceId);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.byId.find(raceId);
    if (found == shard.byId.end()) {
        return std::nullopt;
    }
    // Relinks the node without copying it, so the iterator in the map stays valid.
    shard.order.splice(shard.order.begin(), shard.order, found->second);
    return found->second->second;
}

void RunTextCache::insert(long long raceId, CachedRun run) {
    const std::size_t cost = costOf(run);
    if (cost > m_budgetPerShard) {
        return;
    }
    Shard& shard = shardOf(raceId);
    std::lock_guard lock(shard.mutex);
    // An entry already present stays as it is; replacing it takes an `erase` first.
    if (shard.byId.contains(raceId)) {
        return;
    }
    shard.order.emplace_front(raceId, std::move(run));
    shard.byId.emplace(raceId, shard.order.begin());
    shard.bytes += cost;
    // Stops before reaching the new entry, whose cost alone fits the budget.
    while (shard.bytes > m_budgetPerShard) {
        auto& oldest = shard.order.back();
        shard.bytes -= costOf(oldest.second);
        shard.byId.erase(oldest.first);
        shard.order.pop_back();
    }
}

void RunTextCache::erase(long long raceId) {
    Shard& shard = shardOf(raceId);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.byId.find(raceId);
    if (found == shard.byId.end()) {
        return;
    }
    shard.bytes -= costOf(found->second->second);
    shard.order.erase(found->second);
    shard.byId.erase(found);
}

std::size_t RunTextCache::bytes() const {
    std::size_t total = 0;
    // Locks one shard at a time, so the sum is approximate while others write.
    for (const Shard& shard : m_shards) {
        std::lock_guard lock(shard.mutex);
        total += shard.bytes;
    }
    return total;
}

}  // namespace server
