#pragma once

#include "levels/Geometry.h"
#include "tools/levelgen/DecorationDesigns.h"
#include "tools/levelgen/Random.h"
#include "tools/levelgen/RoadLayout.h"

#include <optional>
#include <vector>

namespace levelgen {

/// One decoration frame of a world as the placer sees it.
struct DecorationKind {
    int frame = 1;           ///< 1-based frame number
    DecorationDesign design;
    double halfWidth = 5.0;  ///< half the drawn size of its visible part, world units
    double halfHeight = 5.0;
    [[nodiscard]] double radius() const;
};

/// The decoration frames of one world.
using DecorationCatalogue = std::vector<DecorationKind>;

/// The catalogue of world 1..5 from its designs, with the drawn sizes of the
/// committed object sheet module and the object scale table (so placement
/// follows the sheet as shipped); empty when the world's sheet is missing.
[[nodiscard]] DecorationCatalogue decorationCatalogue(int world);

/// World 3's sea as a rotated square (world units, degrees).
struct SeaArea {
    Vec2 centre;
    double rotation = 0.0;
    /// Signed distance from the square's border, positive inside the square.
    [[nodiscard]] double depth(Vec2 p) const;
};

/// What the placer needs to know of a track.
struct DecorationSite {
    const RoadLayout& road;
    const std::vector<Vec2>& inner;  ///< edge polyline on the island side
    std::optional<SeaArea> sea;
};

/// One placed decoration.
struct PlacedDecoration {
    int frame = 1;
    int x = 0;
    int y = 0;
};

/// Places `count` decorations off the road, near enough to be seen: large
/// ground features first, boats on lakes or the sea, then everything else,
/// none overlapping another much. The list is in drawing order (first at the
/// bottom). nullopt if the track has no room for them.
[[nodiscard]] std::optional<std::vector<PlacedDecoration>> placeDecorations(const DecorationCatalogue& catalogue,
                                                                           int count, const DecorationSite& site,
                                                                           Random& random);

/// Decoration centres stay within these bounds (world units).
inline constexpr double kObjectMinX = -1481;
inline constexpr double kObjectMaxX = 1868;
inline constexpr double kObjectMinY = -1936;
inline constexpr double kObjectMaxY = 2080;

}  // namespace levelgen
