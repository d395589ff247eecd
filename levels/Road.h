#pragma once

#include "levels/Geometry.h"

#include <optional>
#include <vector>

namespace levels {

/// The road a track was generated from, in world coordinates. The game's
/// modules do not need it; the art, the checks and driving bots do. The walls
/// of the outline module meet the road exactly along the two edges.
struct Road {
    double width = 0.0;       ///< nominal width across the centre line
    double lapLength = 0.0;   ///< length of the centre line
    bool clockwise = true;    ///< driving direction on screen
    std::vector<Vec2> centre; ///< closed centre line in driving order, about 10 units a step
    std::vector<Vec2> inner;  ///< closed edge polyline on the island side
    std::vector<Vec2> outer;  ///< closed edge polyline on the outside
};

/// Loads the road of world 1..5, track 1..9 (levels/world<W>/track<T>road.json);
/// nullopt for other numbers or damaged data.
[[nodiscard]] std::optional<Road> loadRoad(int world, int track);

}  // namespace levels
