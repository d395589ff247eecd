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

/// Roads kept per track: the first is used, the others stand by in case
/// its decorations do not fit.
inline constexpr int kCandidates = 3;

/// Generates one track deterministically: builds roads from the track's
/// recipe until kCandidates close, keep their parts apart, fit the picture
/// and take clean walls and checkpoints, then places the decorations of the
/// world's catalogue on the first that takes them (none when the catalogue
/// is empty). nullopt if no road passes within the attempt limit.
[[nodiscard]] std::optional<GeneratedTrack> generateTrack(int world, int track, const DecorationCatalogue& catalogue);

}  // namespace levelgen
