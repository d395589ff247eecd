#pragma once

#include "tools/levelgen/RoadLayout.h"

namespace levelgen {

/// True when no two parts of the road come closer than kMinEdgeGap edge to
/// edge (the walls between them need room), apart from neighbouring stretches
/// of the same bend.
[[nodiscard]] bool roadKeepsApart(const RoadLayout& road);

/// True when both edge polylines are simple and do not touch each other.
[[nodiscard]] bool edgesAreSimple(const std::vector<Vec2>& inner, const std::vector<Vec2>& outer);

}  // namespace levelgen
