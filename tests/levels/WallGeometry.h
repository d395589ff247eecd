#pragma once

// Test helper: a track's walls in world coordinates, as the race places
// them (physicsData(3), bodies at the picture centre), with bounding boxes
// for quick distance queries.

#include "levels/Geometry.h"
#include "levels/Outline.h"
#include "levels/TrackFrame.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace levels::testing {

struct WallPiece {
    std::vector<Vec2> corners;
    Vec2 min;
    Vec2 max;
};

inline std::vector<WallPiece> worldWalls(const OutlineModule& module)
{
    std::vector<WallPiece> walls;
    for (const auto& [name, fixtures] : module.physicsData(kOutlineScale).data) {
        for (const Fixture& fixture : fixtures) {
            WallPiece piece;
            piece.min = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
            piece.max = {-piece.min.x, -piece.min.y};
            for (const Vec2 p : pointsOf(fixture.shape)) {
                const Vec2 w{p.x + kPictureCentreX, p.y + kPictureCentreY};
                piece.corners.push_back(w);
                piece.min = {std::min(piece.min.x, w.x), std::min(piece.min.y, w.y)};
                piece.max = {std::max(piece.max.x, w.x), std::max(piece.max.y, w.y)};
            }
            walls.push_back(std::move(piece));
        }
    }
    return walls;
}

/// Distance from a segment to the nearest wall, looking no further than `within`.
inline double wallDistance(const std::vector<WallPiece>& walls, Vec2 a, Vec2 b, double within = 1e9)
{
    double best = within;
    const Vec2 lo{std::min(a.x, b.x) - within, std::min(a.y, b.y) - within};
    const Vec2 hi{std::max(a.x, b.x) + within, std::max(a.y, b.y) + within};
    for (const WallPiece& w : walls) {
        if (w.max.x < lo.x || w.min.x > hi.x || w.max.y < lo.y || w.min.y > hi.y) {
            continue;
        }
        best = std::min(best, distanceSegmentPolygon(w.corners, a, b));
    }
    return best;
}

inline double wallDistance(const std::vector<WallPiece>& walls, Vec2 p, double within = 1e9)
{
    return wallDistance(walls, p, p, within);
}

/// True when p lies inside any wall piece.
inline bool insideWall(const std::vector<WallPiece>& walls, Vec2 p)
{
    for (const WallPiece& w : walls) {
        if (p.x >= w.min.x && p.x <= w.max.x && p.y >= w.min.y && p.y <= w.max.y && pointInPolygon(w.corners, p)) {
            return true;
        }
    }
    return false;
}

}  // namespace levels::testing
