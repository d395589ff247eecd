/*
 * Holds the storage parts that need no SQL of their own: the house names, and two defaults that
 * build an opponent lookup from separate virtual calls, so the data may change between one call
 * and the next.
 */
#include "server/storage/Storage.h"

namespace server {

std::string_view housePlayerName(int rung) {
    static constexpr std::string_view kNames[kHouseRungs] = {
        "Skidlark Rookie", "Skidlark Cruiser", "Skidlark Racer", "Skidlark Ace",
        "Skidlark Pro",    "Skidlark Master",  "Skidlark Legend", "Skidlark Champion"};
    return rung >= 1 && rung <= kHouseRungs ? kNames[rung - 1] : std::string_view{};
}

std::optional<std::optional<RankedRun>> Storage::rankedBest(const Board& board, long long playerId) {
    const auto best = bestRun(board, playerId);
    if (!best) {
        return std::optional<RankedRun>{};
    }
    // A best run without a rank counts as a failure and gives the outer nullopt, unlike the
    // engaged but empty result above.
    const auto placed = rank(board, *best);
    if (!placed) {
        return std::nullopt;
    }
    return std::optional<RankedRun>{RankedRun{*best, *placed}};
}

std::optional<FasterRival> Storage::fasterRival(const Board& board, const RunKey& key, long long self,
                                                long long avoidRaceId) {
    // If the nearest run is refused and the second fits, i is 1, which is also the number passed
    // over.
    const auto faster = runsBefore(board, key, 2);
    for (std::size_t i = 0; i < faster.size(); ++i) {
        if (faster[i].key.raceId != avoidRaceId && faster[i].playerId != self) {
            auto text = run(faster[i].key.raceId);
            if (!text) {
                return std::nullopt;
            }
            return FasterRival{std::move(*text), static_cast<long long>(i)};
        }
    }
    return std::nullopt;
}

}  // namespace server
