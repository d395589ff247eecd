#pragma once

#include "tools/levelgen/RoadLayout.h"

#include <optional>
#include <span>
#include <vector>

namespace levelgen {

/// Places the checkpoint points of one lap in driving order: point 1
/// kFirstPointAhead after the grid centre (at lap distance gridS), the last
/// kLastPointBehind before it, the others spread so neighbours lie about
/// equally far apart. Points sit on the centre line, moved towards the outer
/// wall in bends (where the sliding cars run), never towards the apex.
/// nullopt when a chord would leave the road or be too short or point right.
[[nodiscard]] std::optional<std::vector<Vec2>> placeCheckpoints(const RoadLayout& road, double gridS);

/// How far the chord a-b stays inside the road edges at its worst, given the
/// centre line sampled finely and the road width (negative: it leaves the road).
[[nodiscard]] double chordClearance(std::span<const CentrePoint> centre, double width, Vec2 a, Vec2 b);

inline constexpr double kMinChord = 240.0;       ///< neighbours at least this far apart
inline constexpr double kMaxChord = 1880.0;
inline constexpr double kChordEdgeRoom = 40.0;   ///< chords keep this far inside the road edges

}  // namespace levelgen
