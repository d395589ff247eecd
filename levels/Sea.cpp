/*
 * Scans the world's JSON rows for the first one with the wanted track number and returns its three
 * values. A failed check, an unreadable file or an unmatched track gives nullopt.
 */
#include "levels/Sea.h"

#include "levels/LevelNames.h"
#include "levels/WorldTheme.h"
#include "levels/detail/JsonRead.h"

namespace levels {

// File form: [{"track": 1, "x": ..., "y": ..., "rotation": ...}, ...].
std::optional<SeaPlacement> seaPlacement(int world, int track)
{
    if (world != kSeaWorld || !validTrack(world, track)) {
        return std::nullopt;
    }
    const auto json = detail::parseEmbedded(worldFolder(world) + "/sea.json");
    if (!json || !json->is_array()) {
        return std::nullopt;
    }
    for (const nlohmann::json& row : *json) {
        if (detail::readInt(row, "track") != track) {
            continue;
        }
        const auto x = detail::readInt(row, "x");
        const auto y = detail::readInt(row, "y");
        const auto rotation = detail::readInt(row, "rotation");
        // The search ends at the matching row: if that row lacks a value, no later row is tried.
        if (!x || !y || !rotation) {
            return std::nullopt;
        }
        return SeaPlacement{*x, *y, *rotation};
    }
    return std::nullopt;
}

}  // namespace levels
