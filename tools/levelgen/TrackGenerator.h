#pragma once

#include "levels/Sea.h"
#include "levels/TrackData.h"
#include "tools/levelgen/Decorations.h"
#include "tools/levelgen/RoadLayout.h"
#include "tools/levelgen/WallBuilder.h"

#include <optional>

namespace levelgen {

/// Everything levelgen makes for one track, in world coordinates.
struct GeneratedTrack {
    int world = 1;
    int track = 1;
    levels::TrackData data;
    RoadLayout layout;
    Polygon inner;  ///< edge on the island side
    Polygon outer;  ///< edge on the outside
    WallSet walls;
    StoredOutlines stored;  ///< walls as the outline module stores them
    std::optional<levels::SeaPlacement> sea;  ///< world 3 only
    std::optional<SeaArea> seaArea;
    int attempts = 0;                         ///< roads drawn before this one passed
};

/// Roads kept beyond the track's variant, standing by in case its
/// decorations do not fit.
inline constexpr int kSpareRoads = 2;

/// Generates one track deterministically: builds roads from the track's
/// recipe until enough close, keep their parts apart, fit the picture and
/// take clean walls and checkpoints, takes the track's variant
/// (TrackParams::variant, or variantOverride when trying others with the
/// race) and places the decorations of the world's catalogue on it (none
/// when the catalogue is empty), falling back to the next road if they do
/// not fit. nullopt if no road passes within the attempt limit.
[[nodiscard]] std::optional<GeneratedTrack> generateTrack(int world, int track, const DecorationCatalogue& catalogue,
                                                        std::optional<int> variantOverride = std::nullopt);

}  // namespace levelgen
