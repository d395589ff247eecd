#pragma once

#include <span>
#include <vector>

namespace levels {

/// A point or vector in the plane (x right, y down).
struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(double s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

[[nodiscard]] double dot(Vec2 a, Vec2 b);
/// z of the 3D cross product: positive when b lies clockwise of a on screen (y down).
[[nodiscard]] double cross(Vec2 a, Vec2 b);
[[nodiscard]] double length(Vec2 a);
[[nodiscard]] Vec2 normalized(Vec2 a);
/// Unit vector of a heading in degrees: 0 points up (-y), 90 right (+x).
[[nodiscard]] Vec2 headingVector(double headingDeg);

/// Signed area (shoelace); positive for clockwise-on-screen order.
[[nodiscard]] double signedArea(std::span<const Vec2> polygon);
/// Even-odd point-in-polygon test for any simple polygon.
[[nodiscard]] bool pointInPolygon(std::span<const Vec2> polygon, Vec2 p);
/// Distance from a point to a segment.
[[nodiscard]] double distancePointSegment(Vec2 p, Vec2 a, Vec2 b);
/// True when the closed segments ab and cd share a point.
[[nodiscard]] bool segmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
/// Distance between the segments ab and cd (0 when they cross).
[[nodiscard]] double distanceSegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d);
/// Distance from a point to a polygon's area (0 inside).
[[nodiscard]] double distancePointPolygon(std::span<const Vec2> polygon, Vec2 p);
/// Distance from a segment to a polygon's area (0 when they touch or overlap).
[[nodiscard]] double distanceSegmentPolygon(std::span<const Vec2> polygon, Vec2 a, Vec2 b);
/// True for a strictly convex polygon (either winding, no repeated or
/// collinear corners).
[[nodiscard]] bool isStrictlyConvex(std::span<const Vec2> polygon);
/// True when no two edges of the closed polyline cross or touch, apart from
/// neighbours sharing their corner.
[[nodiscard]] bool isSimplePolygon(std::span<const Vec2> polygon);

/// Turns a flat list x1, y1, x2, y2 ... into points.
[[nodiscard]] std::vector<Vec2> pointsOf(std::span<const double> flat);

}  // namespace levels
