/*
 * Turns a road made of straights and arcs into points. Each segment's start pose is found by
 * walking the segments before it, and the centre-line and edge functions then work out their
 * points from those poses. Headings are in degrees and grow clockwise, so adding 90 points to the
 * right of travel. Nothing is cached: each query walks the whole road again.
 */
#include "tools/levelgen/RoadLayout.h"

#include "tools/levelgen/TrackParams.h"

#include <cmath>
#include <numbers>

namespace levelgen {

using levels::headingVector;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

/// Start point and heading of every segment.
struct SegmentStart {
    Vec2 p;
    double heading;
    double s;
};

// The centre lies at a right angle to the heading, on the side the road turns towards.
Vec2 arcCentre(Vec2 p, double heading, const Segment& seg)
{
    const double side = seg.turnDeg > 0 ? 90.0 : -90.0;
    return p + headingVector(heading + side) * seg.radius;
}

/// Point and heading a distance d into a segment.
CentrePoint along(const Segment& seg, const SegmentStart& from, double d)
{
    CentrePoint out;
    if (!seg.isArc()) {
        out.p = from.p + headingVector(from.heading) * d;
        out.heading = from.heading;
        return out;
    }
    const double sign = seg.turnDeg > 0 ? 1.0 : -1.0;
    const Vec2 c = arcCentre(from.p, from.heading, seg);
    // Arc length over radius is the angle in radians, turned into degrees here: d = 157.08 on
    // radius 100 is 90 degrees, negative for a left turn.
    const double turned = sign * d / seg.radius / kDegToRad;
    out.heading = from.heading + turned;
    out.p = c + headingVector(out.heading - 90.0 * sign) * seg.radius;
    out.curvature = sign / seg.radius;
    return out;
}

// Each segment starts in the pose where the one before ends. The last end pose is dropped, so
// whether the loop closes is not checked here.
std::vector<SegmentStart> segmentStarts(const RoadLayout& road)
{
    std::vector<SegmentStart> starts;
    SegmentStart at{road.start, road.startHeading, 0.0};
    for (const Segment& seg : road.segments) {
        starts.push_back(at);
        const CentrePoint end = along(seg, at, seg.arcLength());
        at = {end.p, end.heading, at.s + seg.arcLength()};
    }
    return starts;
}

}  // namespace

double Segment::arcLength() const { return isArc() ? radius * std::abs(turnDeg) * kDegToRad : length; }

double RoadLayout::lapLength() const
{
    double sum = 0.0;
    for (const Segment& seg : segments) {
        sum += seg.arcLength();
    }
    return sum;
}

int RoadLayout::turnDirection() const
{
    double turn = 0.0;
    for (const Segment& seg : segments) {
        turn += seg.turnDeg;
    }
    // A closed loop that does not cross itself turns by +360 or -360 in all, so the sign is
    // enough.
    return turn >= 0 ? 1 : -1;
}

CentrePoint pointAt(const RoadLayout& road, double s)
{
    const double lap = road.lapLength();
    s = std::fmod(s, lap);
    // fmod keeps the sign of s: on a lap of 5000, s = -100 stays -100 and becomes 4900 here.
    if (s < 0) {
        s += lap;
    }
    const std::vector<SegmentStart> starts = segmentStarts(road);
    for (std::size_t i = 0; i < road.segments.size(); ++i) {
        const double len = road.segments[i].arcLength();
        // The last segment takes whatever is left, so rounding in the summed lengths cannot push s
        // past the end of the road.
        if (s <= starts[i].s + len || i + 1 == road.segments.size()) {
            CentrePoint out = along(road.segments[i], starts[i], s - starts[i].s);
            out.s = s;
            out.segment = static_cast<int>(i);
            return out;
        }
    }
    return {};
}

std::vector<CentrePoint> sampleCentre(const RoadLayout& road, double step)
{
    std::vector<CentrePoint> points;
    const std::vector<SegmentStart> starts = segmentStarts(road);
    for (std::size_t i = 0; i < road.segments.size(); ++i) {
        const double len = road.segments[i].arcLength();
        // Rounding up keeps the spacing at or below step: a length of 95 with step 10 gives 10
        // pieces of 9.5. The segment's end is left out because the next segment starts there.
        const int n = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int k = 0; k < n; ++k) {
            const double d = len * k / n;
            CentrePoint p = along(road.segments[i], starts[i], d);
            p.s = starts[i].s + d;
            p.segment = static_cast<int>(i);
            points.push_back(p);
        }
    }
    return points;
}

std::vector<Vec2> edgePolyline(const RoadLayout& road, int side)
{
    const double half = road.width / 2.0;
    std::vector<Vec2> edge;
    const std::vector<SegmentStart> starts = segmentStarts(road);
    for (std::size_t i = 0; i < road.segments.size(); ++i) {
        const Segment& seg = road.segments[i];
        const SegmentStart& from = starts[i];
        if (!seg.isArc()) {
            // A straight adds only its first corner; the next segment's first point ends it.
            edge.push_back(from.p + headingVector(from.heading + 90.0 * side) * half);
            continue;
        }
        const int turn = seg.turnDeg > 0 ? 1 : -1;
        const Vec2 c = arcCentre(from.p, from.heading, seg);
        // Direction from the arc's centre to its start point; adding the signed turn to it sweeps
        // along the bend.
        const double radial0 = from.heading - 90.0 * turn;
        const double theta = seg.turnDeg;
        if (side == turn) {
            // The edge on the inside of the bend: corners on the circle, so
            // the chords bulge into the wall, never into the road.
            const double r = seg.radius - half;
            // A chord over angle t strays r(1 - cos(t/2)) from its circle; solving for t gives the
            // widest step allowed. With r = 100 and an allowance of 1 that is 16.2 degrees, so a
            // 90 degree bend takes 6 chords. The bend's radius must exceed half the road width, or
            // r is not positive.
            const double maxStep = 2.0 * std::acos(1.0 - kEdgeSagitta / r) / kDegToRad;
            const int n = std::max(1, static_cast<int>(std::ceil(std::abs(theta) / maxStep)));
            for (int k = 0; k < n; ++k) {
                edge.push_back(c + headingVector(radial0 + theta * k / n) * r);
            }
        } else {
            // The edge on the outside of the bend: a polygon drawn round the
            // circle, its sides touching it, so again the road keeps its width.
            const double r = seg.radius + half;
            // A polygon drawn round the circle has its corners at r / cos(t/2); this is the t that
            // puts them kEdgeSagitta outside.
            const double maxStep = 2.0 * std::acos(r / (r + kEdgeSagitta)) / kDegToRad;
            const int n = std::max(1, static_cast<int>(std::ceil(std::abs(theta) / maxStep)));
            const double step = theta / n;
            const double corner = r / std::cos(std::abs(step) / 2.0 * kDegToRad);
            // Point where the bend begins. After a straight it lies on the straight's own line,
            // and cleanPolygon drops it.
            edge.push_back(c + headingVector(radial0) * r);
            for (int k = 1; k <= n; ++k) {
                // The sides touch the circle at the step borders, so the corners fall halfway
                // between: 90 degrees in 3 steps puts them at 15, 45 and 75.
                edge.push_back(c + headingVector(radial0 + step * (k - 0.5)) * corner);
            }
        }
    }
    return cleanPolygon(std::move(edge));
}

std::vector<Vec2> cleanPolygon(std::vector<Vec2> polygon, double minSine)
{
    bool changed = true;
    // Passes repeat until one removes nothing, since taking out a corner changes the angle at its
    // neighbours and the loop steps past the corner that moves into its place. Removal stops at
    // three corners.
    while (changed && polygon.size() > 3) {
        changed = false;
        for (std::size_t i = 0; i < polygon.size() && polygon.size() > 3; ++i) {
            const std::size_t n = polygon.size();
            const Vec2 a = polygon[(i + n - 1) % n];
            const Vec2 b = polygon[i];
            const Vec2 c = polygon[(i + 1) % n];
            const double lab = levels::length(b - a);
            const double lbc = levels::length(c - b);
            const bool repeated = lab < 1e-6;
            // The cross product over both lengths is the sine of the turn at b. The positive dot
            // product spares a spike that doubles back, whose sine is near zero too.
            const bool straight = lab > 0 && lbc > 0 && std::abs(levels::cross(b - a, c - b)) < minSine * lab * lbc &&
                                  levels::dot(b - a, c - b) > 0;
            if (repeated || straight) {
                polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return polygon;
}

}  // namespace levelgen
