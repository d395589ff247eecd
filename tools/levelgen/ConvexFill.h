#pragma once

#include "levels/Geometry.h"

#include <vector>

namespace levelgen {

using levels::Vec2;
using Polygon = std::vector<Vec2>;

/// Cuts a simple polygon into convex pieces of at most maxCorners corners that
/// together cover it exactly: ear clipping (fattest ear first), then joining
/// neighbouring triangles across their longest shared sides while the result
/// stays convex. Every piece winds the same way (positive signed area).
[[nodiscard]] std::vector<Polygon> convexPieces(const Polygon& polygon, int maxCorners = 8);

/// Douglas-Peucker simplification of a closed polyline: every dropped corner
/// lies within tolerance of the kept polyline.
[[nodiscard]] Polygon simplifyClosed(const Polygon& polygon, double tolerance);

}  // namespace levelgen
