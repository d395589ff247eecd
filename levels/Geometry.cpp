/*
 * Plane geometry on Vec2, built up from dot and cross. Orientation signs decide whether segments
 * meet, and projection onto a segment gives distances. The polygon functions wrap from the last
 * corner to the first, so the first corner is not repeated in the list. Distances to a polygon
 * count its interior as 0.
 */
#include "levels/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace levels {

double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

double length(Vec2 a) { return std::hypot(a.x, a.y); }

Vec2 normalized(Vec2 a)
{
    const double len = length(a);
    // A zero vector comes back as zero, which avoids a division by zero.
    return len > 0.0 ? a * (1.0 / len) : Vec2{};
}

Vec2 headingVector(double headingDeg)
{
    // Taking off 90 degrees moves heading zero from +x to -y: heading 0 gives (0, -1) and heading
    // 90 gives (1, 0), up to rounding.
    const double rad = (headingDeg - 90.0) * std::numbers::pi / 180.0;
    return {std::cos(rad), std::sin(rad)};
}

double signedArea(std::span<const Vec2> polygon)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // The square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, so its signed area is +1.
        twice += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return twice / 2.0;
}

bool pointInPolygon(std::span<const Vec2> polygon, Vec2 p)
{
    bool inside = false;
    // For an empty polygon j wraps to a huge value, but the loop body never runs and the result is
    // false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        // Counts the edges that a ray from p towards +x crosses; an odd count means inside. The
        // first test drops horizontal edges, so the division by b.y - a.y never meets zero. It
        // must stay ahead of the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

double distancePointSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const double len2 = dot(ab, ab);
    // t is the projection of p along ab, 0 at a and 1 at b. Clamping picks the nearer end when p
    // lies beyond the segment, and a zero-length segment is treated as the point a.
    const double t = len2 > 0.0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return length(p - (a + ab * t));
}

namespace {

int orientation(Vec2 a, Vec2 b, Vec2 c)
{
    const double v = cross(b - a, c - a);
    // Gives 1, -1, or 0 for collinear points. The comparison is exact, with no tolerance.
    return (v > 0.0) - (v < 0.0);
}

// Only a bounding box test, so p must already be known to lie on the line through a and b.
bool onSegment(Vec2 a, Vec2 b, Vec2 p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

}  // namespace

bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    const int o1 = orientation(a, b, c);
    const int o2 = orientation(a, b, d);
    const int o3 = orientation(c, d, a);
    const int o4 = orientation(c, d, b);
    // c and d differ in side of ab, and a and b differ in side of cd. Zero differs from both
    // signs, so an end resting on the other segment can pass here too; collinear overlaps are left
    // to the test below.
    if (o1 != o2 && o3 != o4) {
        return true;
    }
    return (o1 == 0 && onSegment(a, b, c)) || (o2 == 0 && onSegment(a, b, d)) ||
           (o3 == 0 && onSegment(c, d, a)) || (o4 == 0 && onSegment(c, d, b));
}

double distanceSegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    if (segmentsIntersect(a, b, c, d)) {
        return 0.0;
    }
    // Two segments that do not meet are closest at an end of one of them, so the four end
    // distances are enough.
    return std::min({distancePointSegment(a, c, d), distancePointSegment(b, c, d),
                     distancePointSegment(c, a, b), distancePointSegment(d, a, b)});
}

double distancePointPolygon(std::span<const Vec2> polygon, Vec2 p)
{
    if (pointInPolygon(polygon, p)) {
        return 0.0;
    }
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        best = std::min(best, distancePointSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    }
    return best;
}

double distanceSegmentPolygon(std::span<const Vec2> polygon, Vec2 a, Vec2 b)
{
    // Testing the ends is enough: a segment passing right through with both ends outside meets an
    // edge, which gives 0 in the loop.
    if (pointInPolygon(polygon, a) || pointInPolygon(polygon, b)) {
        return 0.0;
    }
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        best = std::min(best, distanceSegmentSegment(a, b, polygon[i], polygon[(i + 1) % polygon.size()]));
    }
    return best;
}

bool isStrictlyConvex(std::span<const Vec2> polygon)
{
    if (polygon.size() < 3) {
        return false;
    }
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const Vec2 c = polygon[(i + 2) % polygon.size()];
        const int o = orientation(a, b, c);
        // sign is 0 only at the first corner; from then on each turn must match it.
        if (o == 0 || (sign != 0 && o != sign)) {
            return false;
        }
        sign = o;
    }
    // Equal turns at every corner still allow a star that winds twice.
    double turning = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 e1 = polygon[(i + 1) % polygon.size()] - polygon[i];
        const Vec2 e2 = polygon[(i + 2) % polygon.size()] - polygon[(i + 1) % polygon.size()];
        // Adds the signed turn at each corner. A square makes four turns of pi/2, 2 pi in all,
        // while a five-pointed star adds up to 4 pi and is refused.
        turning += std::atan2(cross(e1, e2), dot(e1, e2));
    }
    return std::abs(std::abs(turning) - 2.0 * std::numbers::pi) < 1e-6;
}

bool isSimplePolygon(std::span<const Vec2> polygon)
{
    const std::size_t n = polygon.size();
    if (n < 3) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            // Edges i and i + 1 share a corner, and so do the last and the first. Testing them
            // would report a touch for every polygon.
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) {
                continue;
            }
            if (segmentsIntersect(a, b, polygon[j], polygon[(j + 1) % n])) {
                return false;
            }
        }
    }
    return true;
}

std::vector<Vec2> pointsOf(std::span<const double> flat)
{
    std::vector<Vec2> points;
    points.reserve(flat.size() / 2);
    // An odd number at the end is dropped: five values give two points.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
        points.push_back({flat[i], flat[i + 1]});
    }
    return points;
}

}  // namespace levels
