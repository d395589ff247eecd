/*
 * Turns a road layout into the rounded checkpoint points of a lap, or nothing when the result
 * breaks a rule. Lap distances are spread evenly first, then nudged until the straight chords
 * between neighbours are similar in length, with `checkpointAt` mapping distances to points. The
 * finished chords, including the one that closes the lap, are then tested for length, direction
 * and room inside the road; a failure is reported, not repaired.
 */
#include "tools/levelgen/Checkpoints.h"

#include "tools/levelgen/TrackParams.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levelgen {

using levels::headingVector;
using levels::length;

namespace {

/// Distance to move a point at lap distance s towards the outside of its bend.
double outwardShift(const RoadLayout& road, const CentrePoint& at)
{
    const Segment& seg = road.segments[static_cast<std::size_t>(at.segment)];
    if (!seg.isArc()) {
        return 0.0;
    }
    // Where the bend starts along the lap.
    double start = 0.0;
    for (int i = 0; i < at.segment; ++i) {
        start += road.segments[static_cast<std::size_t>(i)].arcLength();
    }
    const double into = at.s - start;
    const double left = seg.arcLength() - into;
    // The shift grows over the first 50 units of the bend and fades over the last 50, so points do
    // not jump sideways where arc meets straight. With width 260 and radius 400, a point 10 units
    // in moves 35 * 0.2 = 7.
    const double ramp = std::clamp(std::min(into, left) / 50.0, 0.0, 1.0);
    const double full = std::clamp(road.width / 2.0 - 95.0, 20.0, 45.0);
    return full * ramp * (seg.radius <= 500.0 ? 1.0 : 0.6);
}

Vec2 checkpointAt(const RoadLayout& road, double s)
{
    const CentrePoint at = pointAt(road, s);
    if (at.curvature == 0.0) {
        return at.p;
    }
    const double turn = at.curvature > 0 ? 1.0 : -1.0;
    return at.p + headingVector(at.heading - 90.0 * turn) * outwardShift(road, at);
}

double wrap360(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

}  // namespace

double chordClearance(std::span<const CentrePoint> centre, double width, Vec2 a, Vec2 b)
{
    double worst = 1e9;
    for (int k = 0; k <= 20; ++k) {
        const Vec2 p = a + (b - a) * (k / 20.0);
        double nearest = 1e9;
        for (std::size_t i = 0; i < centre.size(); ++i) {
            nearest = std::min(nearest, levels::distancePointSegment(p, centre[i].p, centre[(i + 1) % centre.size()].p));
        }
        worst = std::min(worst, width / 2.0 - nearest);
    }
    return worst;
}

std::optional<std::vector<Vec2>> placeCheckpoints(const RoadLayout& road, double gridS)
{
    const double lap = road.lapLength();
    const double first = gridS + kFirstPointAhead;
    const double last = lap + gridS - kLastPointBehind;
    // A span of 5040 gives 5040 / 252 + 1 = 21 points; a span of 2000 would give 8 and is raised
    // to 13.
    const int count = std::clamp(static_cast<int>((last - first) / 252.0) + 1, 13, 28);
    std::vector<double> s(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        s[static_cast<std::size_t>(k)] = first + (last - first) * k / (count - 1);
    }
    // Even out the chords: bends shorten them, so points there spread apart.
    for (int round = 0; round < 300; ++round) {
        std::vector<double> chord(s.size() - 1);
        for (std::size_t k = 0; k + 1 < s.size(); ++k) {
            chord[k] = length(checkpointAt(road, s[k + 1]) - checkpointAt(road, s[k]));
        }
        for (std::size_t k = 1; k + 1 < s.size(); ++k) {
            // Moves the point towards its longer chord: 240 behind and 260 ahead shifts it 6
            // forward. Both end points stay fixed, and the chords were measured before this loop,
            // so the update order does not matter.
            s[k] += 0.3 * (chord[k] - chord[k - 1]);
        }
    }
    const std::vector<CentrePoint> centre = sampleCentre(road, 5.0);
    std::vector<Vec2> points;
    for (const double at : s) {
        const Vec2 p = checkpointAt(road, at);
        points.push_back({std::round(p.x), std::round(p.y)});
    }
    // Runs on the rounded points, so the checks hold for the values returned.
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Vec2 a = points[k];
        const Vec2 b = points[(k + 1) % points.size()];
        const double d = length(b - a);
        if (d < kMinChord || d > kMaxChord) {
            return std::nullopt;
        }
        // Heading 0 points to -y and 90 to +x.
        const double heading = wrap360(std::atan2(b.x - a.x, -(b.y - a.y)) * 180.0 / std::numbers::pi);
        if (std::abs(heading - 90.0) < kPlusXKeepOut) {
            return std::nullopt;
        }
        if (chordClearance(centre, road.width, a, b) < kChordEdgeRoom) {
            return std::nullopt;
        }
    }
    return points;
}

}  // namespace levelgen
