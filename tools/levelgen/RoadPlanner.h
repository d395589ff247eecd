#pragma once

#include "tools/levelgen/Random.h"
#include "tools/levelgen/RoadLayout.h"
#include "tools/levelgen/TrackParams.h"

#include <optional>
#include <span>
#include <vector>

namespace levelgen {

/// Builds one candidate road for a track from its character's recipe, run
/// clockwise (direction +1) or mirrored (-1): the corners a little varied,
/// then the straights solved so the loop closes at about the track's lap,
/// starting at the origin. nullopt when this draw does not close within the
/// track's limits; the caller draws again.
[[nodiscard]] std::optional<RoadLayout> planRoad(const TrackParams& params, int direction, Random& random);

/// Straight lengths closest to `nominal` (least squares) that are at least
/// `minimum` and move the loop by `gap` in all (each straight runs along the
/// unit vector of its heading). nullopt when no such lengths exist.
[[nodiscard]] std::optional<std::vector<double>> solveClosure(std::span<const Vec2> directions,
                                                              std::span<const double> nominal,
                                                              std::span<const double> minimum, Vec2 gap);

}  // namespace levelgen
