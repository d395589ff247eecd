/*
 * Finds a track by trial: each attempt draws a road and is dropped at the first test it fails,
 * from spacing and edges through frame, grid and checkpoints to walls and sea. Survivors are
 * collected until the wanted variant and some spares exist, and the first one that takes its
 * decorations is returned. Each attempt has a seed of its own made from world, track and attempt
 * number, so its draws do not depend on what other attempts or tracks used up.
 */
#include "tools/levelgen/TrackGenerator.h"

#include "levels/TrackFrame.h"
#include "levels/WorldTheme.h"
#include "tools/levelgen/Checkpoints.h"
#include "tools/levelgen/RoadCheck.h"
#include "tools/levelgen/RoadPlanner.h"
#include "tools/levelgen/TrackParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levelgen {

namespace {

constexpr int kMaxAttempts = 6000;
constexpr int kMirrorAfter = 3000;  ///< attempts in the track's own direction before trying it mirrored

// Ranges the start grid and the checkpoints keep to (world units).
constexpr double kCarMinX = -1162, kCarMaxX = 1430, kCarMinY = -920, kCarMaxY = 1532;
constexpr double kPointMinX = -1156, kPointMaxX = 1468, kPointMinY = -1056, kPointMaxY = 1531;
constexpr double kFrameMargin = 140.0;  ///< the outside walls keep at least this thick

// Starts inside out, so the first point added sets both corners. It means nothing until then.
struct Box {
    Vec2 min{1e18, 1e18};
    Vec2 max{-1e18, -1e18};
    void add(Vec2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

void translate(std::vector<Vec2>& points, Vec2 by)
{
    for (Vec2& p : points) {
        p = p + by;
    }
}

/// Where world 3's sea goes for a track: along the top or the right of the
/// picture, clear of the road by its stroke and a margin, as close as allowed.
std::optional<levels::SeaPlacement> placeSea(const std::vector<Vec2>& outer, Random& random)
{
    const bool top = random.chance(0.5);
    // Rounded to whole degrees because the placement stores an int; the geometry below then uses
    // the same angle as the stored one.
    const double rotation = std::round(random.range(-20.0, 20.0));
    const double a = rotation * std::numbers::pi / 180.0;
    // Without rotation this is (0, 1) for a sea along the top, as y grows downwards, and (-1, 0)
    // for one on the right.
    const Vec2 across = top ? Vec2{-std::sin(a), std::cos(a)} : Vec2{-std::cos(a), -std::sin(a)};  // sea -> land
    // The square's land-side border must stay short of every road point by
    // half the stroke plus a margin.
    const double clearance = levels::kSeaSize / 2.0 + levels::kSeaStrokeWidth / 2.0 + kWallBand + 60.0;
    const Vec2 centre{levels::kPictureCentreX, levels::kPictureCentreY};
    double nearest = 1e18;
    for (const Vec2 p : outer) {
        // The smallest projection belongs to the road point furthest towards the sea.
        nearest = std::min(nearest, levels::dot(p - centre, across));
    }
    // Puts the centre `clearance` beyond that point on the sea side. If nearest is -900 and
    // clearance 3000, the centre lies 3900 from the picture's centre.
    const Vec2 c = centre - across * (clearance - nearest);
    const levels::SeaPlacement sea{static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)),
                                   static_cast<int>(rotation)};
    // Tested on the rounded coordinates, the ones that get stored. A miss makes the caller go on
    // to its next attempt.
    const bool inRange = sea.x >= 160 && sea.x <= 3860 && sea.y >= -3360 && sea.y <= 1240;
    return inRange ? std::optional(sea) : std::nullopt;
}

}  // namespace

std::optional<GeneratedTrack> generateTrack(int world, int track, const DecorationCatalogue& catalogue,
                                            std::optional<int> variantOverride)
{
    const TrackParams params = trackParams(world, track);
    const Frame frame = outlineFrame();
    // A negative variant counts as 0.
    const int variant = std::max(0, variantOverride.value_or(params.variant));
    // Variants count from 0, so variant 2 needs three roads; the spares stand in when decorations
    // do not fit.
    const int wanted = variant + 1 + kSpareRoads;
    std::vector<GeneratedTrack> candidates;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        // A fresh generator for each attempt: how many draws a failed attempt used cannot affect
        // the next one.
        Random random(seedOf(static_cast<std::uint64_t>(world), static_cast<std::uint64_t>(track),
                             static_cast<std::uint64_t>(attempt)));
        const int direction = attempt <= kMirrorAfter ? params.direction : -params.direction;
        std::optional<RoadLayout> layout = planRoad(params, direction, random);
        if (!layout || !roadKeepsApart(*layout)) {
            continue;
        }
        const int side = layout->turnDirection();  // the island lies on this side
        // Edges are named by the island, not by left and right: on a clockwise lap the inner edge
        // is the right one, on a mirrored lap the left.
        std::vector<Vec2> inner = edgePolyline(*layout, side);
        std::vector<Vec2> outer = edgePolyline(*layout, -side);
        if (!edgesAreSimple(inner, outer)) {
            continue;
        }
        // Centre the road in the picture, off centre by a little; world 3
        // keeps to the bottom left, away from its sea.
        Box box;
        for (const Vec2 p : outer) {
            box.add(p);
        }
        Vec2 shift = Vec2{levels::kPictureCentreX, levels::kPictureCentreY} - (box.min + box.max) * 0.5;
        shift = shift + Vec2{random.range(-160.0, 160.0), random.range(-160.0, 160.0)};
        if (world == levels::kSeaWorld) {
            shift = shift + Vec2{-260.0, 260.0};
        }
        // The layout, both edges and the box must all take this same shift, since the checks below
        // mix them.
        shift = {std::round(shift.x), std::round(shift.y)};
        layout->start = layout->start + shift;
        translate(inner, shift);
        translate(outer, shift);
        box.min = box.min + shift;
        box.max = box.max + shift;
        // Every side needs room for the wall band and the frame margin beyond the road's outer
        // edge.
        if (box.min.x - kWallBand - kFrameMargin < frame.minX || box.max.x + kWallBand + kFrameMargin > frame.maxX ||
            box.min.y - kWallBand - kFrameMargin < frame.minY || box.max.y + kWallBand + kFrameMargin > frame.maxY) {
            continue;
        }
        const CentrePoint grid = pointAt(*layout, kGridOffset);
        // Rounded before the range test, so the test sees exactly the position stored as CarX and
        // CarY.
        const Vec2 car{std::round(grid.p.x), std::round(grid.p.y)};
        if (car.x < kCarMinX || car.x > kCarMaxX || car.y < kCarMinY || car.y > kCarMaxY) {
            continue;
        }
        const std::optional<std::vector<Vec2>> points = placeCheckpoints(*layout, kGridOffset);
        if (!points) {
            continue;
        }
        const bool pointsInRange = std::all_of(points->begin(), points->end(), [](Vec2 p) {
            return p.x >= kPointMinX && p.x <= kPointMaxX && p.y >= kPointMinY && p.y <= kPointMaxY;
        });
        if (!pointsInRange) {
            continue;
        }
        // This draw comes after the two for the shift and before those of placeSea; changing that
        // order changes the tracks a seed gives.
        std::optional<WallSet> walls = buildWalls(inner, outer, frame, params.outlines, random.range(0.0, 6.28));
        if (!walls) {
            continue;
        }
        std::optional<StoredOutlines> stored = storeWalls(*walls);
        if (!stored) {
            continue;
        }
        std::optional<levels::SeaPlacement> sea;
        std::optional<SeaArea> seaArea;
        if (world == levels::kSeaWorld) {
            sea = placeSea(outer, random);
            if (!sea) {
                continue;
            }
            // Built from the rounded placement, so decorations are tested against the same square
            // that is stored.
            seaArea = SeaArea{{static_cast<double>(sea->x), static_cast<double>(sea->y)},
                              static_cast<double>(sea->rotation)};
        }
        GeneratedTrack out;
        out.world = world;
        out.track = track;
        // Kept because the attempt number seeds the decorations further down.
        out.attempts = attempt;
        out.seaArea = seaArea;
        levels::TrackData& data = out.data;
        data.Outlines = params.outlines;
        data.CarX = static_cast<int>(car.x);
        data.CarY = static_cast<int>(car.y);
        data.CarR = params.carR;
        for (const Vec2 p : *points) {
            data.PointX.push_back(static_cast<int>(p.x));
            data.PointY.push_back(static_cast<int>(p.y));
        }
        data.NoPoint = static_cast<int>(points->size());
        // The moves come last, after all reads of these locals; the next attempt makes its own.
        out.layout = std::move(*layout);
        out.inner = std::move(inner);
        out.outer = std::move(outer);
        out.walls = std::move(*walls);
        out.stored = std::move(*stored);
        out.sea = sea;
        candidates.push_back(std::move(out));
        if (static_cast<int>(candidates.size()) >= wanted) {
            break;
        }
    }
    // The track's variant first, then the others in case its decorations
    // do not fit.
    if (!candidates.empty()) {
        // When too few roads were found, the last one stands in: variant 4 with two candidates
        // picks index 1.
        const auto first = candidates.begin() + std::min(variant, static_cast<int>(candidates.size()) - 1);
        // Brings the chosen road to the front and keeps the others in order: A B C D with variant
        // 2 becomes C A B D.
        std::rotate(candidates.begin(), first, first + 1);
    }
    for (GeneratedTrack& candidate : candidates) {
        // With no catalogue the chosen road is returned at once, its object lists left empty.
        if (catalogue.empty()) {
            return std::move(candidate);
        }
        // The fourth value sets this seed apart from the road's, which has 0 there. The
        // decorations therefore do not depend on how many draws the road took.
        Random random(seedOf(static_cast<std::uint64_t>(world), static_cast<std::uint64_t>(track),
                             static_cast<std::uint64_t>(candidate.attempts), 0xDEC0));
        // Holds references to the candidate's layout and inner edge, so the candidate must stay in
        // place while decorations are placed.
        const DecorationSite site{candidate.layout, candidate.inner, candidate.seaArea};
        const auto placed = placeDecorations(catalogue, params.decorations, site, random);
        if (!placed) {
            continue;
        }
        levels::TrackData& data = candidate.data;
        // The three lists run in parallel and keep the placer's drawing order.
        for (const PlacedDecoration& d : *placed) {
            data.Object.push_back(d.frame);
            data.ObjectX.push_back(d.x);
            data.ObjectY.push_back(d.y);
        }
        data.NoObject = static_cast<int>(placed->size());
        return std::move(candidate);
    }
    // Reached when no attempt passed every test, or when none of the candidates had room for its
    // decorations.
    return std::nullopt;
}

}  // namespace levelgen
