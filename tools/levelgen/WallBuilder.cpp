#include "tools/levelgen/WallBuilder.h"

#include "levels/TrackFrame.h"
#include "tools/levelgen/RoadLayout.h"
#include "tools/levelgen/TrackParams.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <numbers>

namespace levelgen {

using levels::cross;
using levels::length;
using levels::normalized;

Frame outlineFrame()
{
    // One stored unit inside the allowed -500.5..499.5, in world units.
    constexpr double lo = levels::kOutlineMin + 0.5;
    constexpr double hi = levels::kOutlineMax - 0.5;
    return {levels::outlineToWorldX(lo), levels::outlineToWorldY(lo), levels::outlineToWorldX(hi),
            levels::outlineToWorldY(hi)};
}

namespace {

/// Unit normal of segment a-b pointing to the wall side.
Vec2 wallNormal(Vec2 a, Vec2 b, bool clockwise, bool wallInside)
{
    const Vec2 d = normalized(b - a);
    // For a clockwise polygon (positive area) the inside lies to the right of
    // each side, which on a y-down screen is (-dy, dx).
    const Vec2 right{-d.y, d.x};
    return (clockwise == wallInside) ? right : right * -1.0;
}

/// Offset of every corner: along the bisector, long enough that both
/// neighbouring sides move by exactly `distance`.
std::vector<Vec2> cornerOffsets(const Polygon& edge, bool wallInside, double distance)
{
    const bool clockwise = levels::signedArea(edge) > 0;
    const std::size_t n = edge.size();
    std::vector<Vec2> offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = wallNormal(edge[(i + n - 1) % n], edge[i], clockwise, wallInside);
        const Vec2 after = wallNormal(edge[i], edge[(i + 1) % n], clockwise, wallInside);
        const Vec2 mid = normalized(before + after);
        const double stretch = std::min(2.0, 1.0 / std::max(0.5, levels::dot(mid, before)));
        offsets[i] = mid * (distance * stretch);
    }
    return offsets;
}

/// Walls are pieces inside the frame: clip nothing, just refuse pieces that leave it.
bool insideFrame(const Polygon& piece, const Frame& frame)
{
    return std::all_of(piece.begin(), piece.end(), [&](Vec2 p) {
        return p.x >= frame.minX - 1e-6 && p.x <= frame.maxX + 1e-6 && p.y >= frame.minY - 1e-6 &&
               p.y <= frame.maxY + 1e-6;
    });
}

/// The frame minus the core polygon, cut along vertical lines from the core's
/// top and bottom corners into two simple polygons.
std::vector<Polygon> outsideHalves(const Polygon& core, const Frame& frame)
{
    const std::size_t n = core.size();
    std::size_t top = 0;
    std::size_t bottom = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (core[i].y < core[top].y) {
            top = i;
        }
        if (core[i].y > core[bottom].y) {
            bottom = i;
        }
    }
    // The two chains of the core between its top and bottom corners.
    auto chain = [&](std::size_t from, std::size_t to) {
        Polygon out;
        for (std::size_t i = from;; i = (i + 1) % n) {
            out.push_back(core[i]);
            if (i == to) {
                break;
            }
        }
        return out;
    };
    Polygon down = chain(top, bottom);  // top -> bottom one way round
    Polygon up = chain(bottom, top);    // bottom -> top the other way
    auto meanX = [](const Polygon& c) {
        double sum = 0;
        for (const Vec2 p : c) {
            sum += p.x;
        }
        return sum / static_cast<double>(c.size());
    };
    const Vec2 t = core[top];
    const Vec2 b = core[bottom];
    Polygon leftChain = meanX(down) < meanX(up) ? down : up;
    Polygon rightChain = meanX(down) < meanX(up) ? up : down;
    // Left half: along the frame's left side from the top cut to the bottom
    // cut, then back up the core's left chain.
    if (leftChain.front() != b) {
        std::reverse(leftChain.begin(), leftChain.end());  // now bottom -> top
    }
    Polygon left{{t.x, frame.minY}, {frame.minX, frame.minY}, {frame.minX, frame.maxY}, {b.x, frame.maxY}};
    left.insert(left.end(), leftChain.begin(), leftChain.end());
    if (rightChain.front() != t) {
        std::reverse(rightChain.begin(), rightChain.end());  // now top -> bottom
    }
    Polygon right{{b.x, frame.maxY}, {frame.maxX, frame.maxY}, {frame.maxX, frame.minY}, {t.x, frame.minY}};
    right.insert(right.end(), rightChain.begin(), rightChain.end());
    return {cleanPolygon(left), cleanPolygon(right)};
}

Vec2 centroidOf(const Polygon& polygon)
{
    Vec2 sum;
    for (const Vec2 p : polygon) {
        sum = sum + p;
    }
    return sum * (1.0 / static_cast<double>(polygon.size()));
}

}  // namespace

std::vector<Polygon> edgeBand(const Polygon& edge, bool wallInside, double thickness)
{
    const std::vector<Vec2> offsets = cornerOffsets(edge, wallInside, thickness);
    const std::size_t n = edge.size();
    std::vector<Polygon> quads;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        Polygon quad{edge[i], edge[j], edge[j] + offsets[j], edge[i] + offsets[i]};
        if (levels::signedArea(quad) < 0) {
            std::reverse(quad.begin(), quad.end());
        }
        quads.push_back(std::move(quad));
    }
    return quads;
}

Polygon offsetEdge(const Polygon& edge, bool wallInside, double distance)
{
    const std::vector<Vec2> offsets = cornerOffsets(edge, wallInside, distance);
    Polygon out;
    for (std::size_t i = 0; i < edge.size(); ++i) {
        out.push_back(edge[i] + offsets[i]);
    }
    return out;
}

bool isCleanPiece(const Polygon& piece, double minSide, double minSine)
{
    const std::size_t n = piece.size();
    if (n < 3 || n > 8 || !levels::isStrictlyConvex(piece)) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = piece[(i + n - 1) % n];
        const Vec2 b = piece[i];
        const Vec2 c = piece[(i + 1) % n];
        if (length(c - b) < minSide) {
            return false;
        }
        if (std::abs(cross(b - a, c - b)) < minSine * length(b - a) * length(c - b)) {
            return false;
        }
    }
    return true;
}

std::optional<WallSet> buildWalls(const Polygon& inner, const Polygon& outer, const Frame& frame, int outlineCount,
                                  double splitAngle)
{
    constexpr double kMinSide = 1.5;   // world units
    constexpr double kMinSine = 2e-3;
    WallSet walls;
    walls.outlines.resize(static_cast<std::size_t>(outlineCount));

    const std::vector<Polygon> innerBand = edgeBand(inner, true, kWallBand);
    const std::vector<Polygon> outerBand = edgeBand(outer, false, kWallBand);
    for (const std::vector<Polygon>* band : std::initializer_list<const std::vector<Polygon>*>{&innerBand, &outerBand}) {
        for (const Polygon& quad : *band) {
            if (!isCleanPiece(quad, kMinSide, kMinSine) || !insideFrame(quad, frame)) {
                return std::nullopt;
            }
        }
    }
    // The fill behind the quads starts from a simplified line half way into
    // them, so it overlaps the quads and never comes near the road.
    const double tolerance = kWallBand / 2.0 - 3.0;
    const Polygon innerCore = cleanPolygon(simplifyClosed(offsetEdge(inner, true, kWallBand / 2.0), tolerance));
    const Polygon outerCore = cleanPolygon(simplifyClosed(offsetEdge(outer, false, kWallBand / 2.0), tolerance));
    if (!levels::isSimplePolygon(innerCore) || !levels::isSimplePolygon(outerCore)) {
        return std::nullopt;
    }
    std::vector<Polygon> islandFill = convexPieces(innerCore);
    std::vector<Polygon> outsideFill;
    for (const Polygon& half : outsideHalves(outerCore, frame)) {
        if (!levels::isSimplePolygon(half)) {
            return std::nullopt;
        }
        std::vector<Polygon> pieces = convexPieces(half);
        if (pieces.empty()) {
            return std::nullopt;
        }
        outsideFill.insert(outsideFill.end(), pieces.begin(), pieces.end());
    }
    if (islandFill.empty()) {
        return std::nullopt;
    }
    for (const std::vector<Polygon>* fill : std::initializer_list<const std::vector<Polygon>*>{&islandFill, &outsideFill}) {
        for (const Polygon& piece : *fill) {
            if (!isCleanPiece(piece, kMinSide, kMinSine) || !insideFrame(piece, frame)) {
                return std::nullopt;
            }
        }
    }

    auto& island = walls.outlines.front();
    island.insert(island.end(), innerBand.begin(), innerBand.end());
    island.insert(island.end(), islandFill.begin(), islandFill.end());
    // The outside goes to outlines 2.. by direction from the island's middle.
    const Vec2 middle = centroidOf(inner);
    const int groups = outlineCount - 1;
    auto groupOf = [&](const Polygon& piece) {
        const Vec2 d = centroidOf(piece) - middle;
        double a = std::atan2(d.y, d.x) - splitAngle;
        a = std::fmod(a, 2.0 * std::numbers::pi);
        if (a < 0) {
            a += 2.0 * std::numbers::pi;
        }
        const int g = static_cast<int>(a / (2.0 * std::numbers::pi) * groups);
        return 1 + std::clamp(g, 0, groups - 1);
    };
    for (const std::vector<Polygon>* list : std::initializer_list<const std::vector<Polygon>*>{&outerBand, &outsideFill}) {
        for (const Polygon& piece : *list) {
            walls.outlines[static_cast<std::size_t>(groupOf(piece))].push_back(piece);
        }
    }
    for (const auto& outline : walls.outlines) {
        if (outline.empty()) {
            return std::nullopt;
        }
    }
    walls.bands = innerBand;
    walls.bands.insert(walls.bands.end(), outerBand.begin(), outerBand.end());
    return walls;
}

}  // namespace levelgen

namespace levelgen {

std::optional<StoredOutlines> storeWalls(const WallSet& walls)
{
    // In stored units Box2D welds corners closer than 0.025 together: keep
    // every side well above that and every corner clearly turned.
    constexpr double kMinSide = 0.5;
    constexpr double kMinSine = 1e-3;
    auto round2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    StoredOutlines stored;
    for (const auto& outline : walls.outlines) {
        auto& fixtures = stored.emplace_back();
        for (const Polygon& piece : outline) {
            Polygon rounded;
            std::vector<double> flat;
            for (const Vec2 p : piece) {
                const Vec2 u{round2(levels::worldToOutlineX(p.x)), round2(levels::worldToOutlineY(p.y))};
                if (u.x < levels::kOutlineMin || u.x > levels::kOutlineMax || u.y < levels::kOutlineMin ||
                    u.y > levels::kOutlineMax) {
                    return std::nullopt;
                }
                rounded.push_back(u);
                flat.push_back(u.x);
                flat.push_back(u.y);
            }
            if (!isCleanPiece(rounded, kMinSide, kMinSine)) {
                return std::nullopt;
            }
            fixtures.push_back(std::move(flat));
        }
    }
    return stored;
}

}  // namespace levelgen
