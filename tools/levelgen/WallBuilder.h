#pragma once

#include "tools/levelgen/ConvexFill.h"

#include <optional>
#include <vector>

namespace levelgen {

/// The walls of one track in world coordinates: convex pieces of 3 to 8
/// corners grouped into outlines (outline 1 the island, the others the
/// outside, split by direction from the island).
struct WallSet {
    std::vector<std::vector<Polygon>> outlines;
    std::vector<Polygon> bands;  ///< the quads along both edges (also inside outlines)
};

/// The rectangle the walls fill, in world coordinates.
struct Frame {
    double minX, minY, maxX, maxY;
};

/// The frame the stored outline coordinates allow, kept a little inside the bounds.
[[nodiscard]] Frame outlineFrame();

/// Builds walls that block everything off the road inside the frame: one quad
/// kWallBand thick along every edge segment, the island behind the inner
/// quads and the rest of the frame behind the outer quads, cut into convex
/// pieces. nullopt when the pieces cannot be made clean (the caller draws
/// another road).
[[nodiscard]] std::optional<WallSet> buildWalls(const Polygon& inner, const Polygon& outer, const Frame& frame,
                                                int outlineCount, double splitAngle);

/// Quads of `thickness` along every segment of a closed edge, on its wall
/// side (inside the polygon when wallInside, else outside). Corner offsets run
/// along the bisectors so neighbouring quads share their sides exactly.
[[nodiscard]] std::vector<Polygon> edgeBand(const Polygon& edge, bool wallInside, double thickness);

/// The edge moved `distance` towards its wall side, corner by corner as edgeBand does.
[[nodiscard]] Polygon offsetEdge(const Polygon& edge, bool wallInside, double distance);

/// True when a piece is fit for a physics engine: strictly convex, 3..8
/// corners, no side shorter than minSide, no corner flatter than minSine.
[[nodiscard]] bool isCleanPiece(const Polygon& piece, double minSide, double minSine);

}  // namespace levelgen

namespace levelgen {

/// Wall outlines as stored: unscaled coordinates (world minus the picture
/// centre, divided by the race's scale 3), rounded to hundredths, one flat
/// list x1, y1, x2, y2 ... per fixture.
using StoredOutlines = std::vector<std::vector<std::vector<double>>>;

/// Converts walls to their stored form; nullopt if rounding spoils a piece
/// (a corner turned flat or a side too short for the physics engine).
[[nodiscard]] std::optional<StoredOutlines> storeWalls(const WallSet& walls);

}  // namespace levelgen
