/*
 * Loads a track's road from its embedded JSON. loadRoad reads all six fields first, turns the flat
 * number lists into points with pointsOf, and returns a Road only when every field is present and
 * each polyline is long enough.
 */
#include "levels/Road.h"

#include "levels/LevelNames.h"
#include "levels/detail/JsonRead.h"

namespace levels {

// File form: {"width": w, "lap": l, "clockwise": b, "centre": [x, y, ...],
// "inner": [x, y, ...], "outer": [x, y, ...]}.
std::optional<Road> loadRoad(int world, int track)
{
    if (!validTrack(world, track)) {
        return std::nullopt;
    }
    const auto json = detail::parseEmbedded(worldFolder(world) + "/track" + std::to_string(track) + "road.json");
    if (!json) {
        return std::nullopt;
    }
    const auto width = detail::readNumber(*json, "width");
    const auto lap = detail::readNumber(*json, "lap");
    const auto centre = detail::readNumberList(*json, "centre");
    const auto inner = detail::readNumberList(*json, "inner");
    const auto outer = detail::readNumberList(*json, "outer");
    const auto clockwise = json->find("clockwise");
    if (!width || !lap || !centre || !inner || !outer || clockwise == json->end() || !clockwise->is_boolean()) {
        return std::nullopt;
    }
    Road road{*width, *lap, clockwise->get<bool>(), pointsOf(*centre), pointsOf(*inner), pointsOf(*outer)};
    // Counts points, not numbers: a list of 6 numbers gives 3 points, the fewest that can enclose
    // an area, while 4 numbers give 2 and fail.
    if (road.centre.size() < 3 || road.inner.size() < 3 || road.outer.size() < 3) {
        return std::nullopt;
    }
    return road;
}

}  // namespace levels
