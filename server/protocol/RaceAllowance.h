#pragma once

#include <array>
#include <mutex>
#include <unordered_map>

namespace server {

/// How many races each player could have run since they last reported their
/// wins: one for every opponent the server handed them. A race needs an
/// opponent, so a wins count that grows faster than that was never won.
/// Kept in memory, per server process: after a restart, or on a server
/// process other than the one that handed out the opponent, a player's next
/// win waits for their next fetch (the game reports its whole count each
/// time, so nothing is lost for good).
class RaceAllowance {
public:
    /// One more opponent handed to the player.
    void fetched(long long player);
    /// The races since the last call for the player; counting starts again.
    [[nodiscard]] long long take(long long player);

private:
    struct Shard {
        std::mutex mutex;
        std::unordered_map<long long, long long> races;
    };
    Shard& shardOf(long long player) { return m_shards[static_cast<unsigned long long>(player) % m_shards.size()]; }

    // Many shards, so the request threads seldom wait for one another.
    std::array<Shard, 64> m_shards;
};

}  // namespace server
