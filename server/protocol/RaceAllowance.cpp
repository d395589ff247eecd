/*
 * Counts opponents per player under the lock of the player's shard, so a fetch and a take for one
 * player cannot interleave.
 */
#include "server/protocol/RaceAllowance.h"

namespace server {

void RaceAllowance::fetched(long long player) {
    Shard& shard = shardOf(player);
    std::lock_guard lock(shard.mutex);
    ++shard.races[player];
}

long long RaceAllowance::take(long long player) {
    Shard& shard = shardOf(player);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.races.find(player);
    if (found == shard.races.end()) {
        return 0;
    }
    const long long races = found->second;
    // Erasing resets the count and frees the entry.
    shard.races.erase(found);
    return races;
}

}  // namespace server
