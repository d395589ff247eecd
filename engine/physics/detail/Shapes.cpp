/*
 * Turns a fixture definition into a Box2D shape, or into an error text when it cannot, and works
 * out mass data from a body's fixtures. buildShape chooses between polygon, circle and box.
 * Polygon corners go through checkCorners, which polygonProblem also runs, so a list can be tested
 * without building a shape. Corners are converted to metres before the geometry tests, because the
 * tolerances there are Box2D's own.
 */
#include "engine/physics/detail/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/display/DisplayObject.h"
#include "engine/physics/detail/Units.h"

namespace eng::detail {
namespace {

BuiltShape failure(std::string why) {
    BuiltShape s;
    s.error = std::move(why);
    return s;
}

// Twice the signed area of a closed polygon.
float doubleArea(const b2Vec2* pts, int n) {
    // Adds the cross product of each corner with the next, and the modulo closes the ring. The
    // square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2; the reverse order gives -2.
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += b2Cross(pts[i], pts[(i + 1) % n]);
    }
    return sum;
}

// Every other corner lies on the inner side of every edge (or within the
// solver's slop of it), for the winding the area gives.
bool isConvex(const b2Vec2* pts, int n, float orientation) {
    for (int i = 0; i < n; ++i) {
        const b2Vec2 a = pts[i];
        const b2Vec2 edge = pts[(i + 1) % n] - a;
        // The cross product below is the distance from the edge's line times the edge's length, so
        // the slop is scaled by that length too.
        const float tolerance = b2_linearSlop * edge.Length();
        for (int j = 0; j < n; ++j) {
            if (orientation * b2Cross(edge, pts[j] - a) < -tolerance) {
                return false;
            }
        }
    }
    return true;
}

using Corners = std::array<b2Vec2, b2_maxPolygonVertices>;

// Converts and checks a flat corner list; corners closer than Box2D's weld
// distance count as one, as Box2D will count them.
std::string checkCorners(const std::vector<float>& coords, Corners& pts, int& count) {
    count = 0;
    if (coords.size() % 2 != 0) {
        return "polygon needs x, y pairs, got " + std::to_string(coords.size()) + " numbers";
    }
    const int n = static_cast<int>(coords.size() / 2);
    // Checked before any corner is stored, so pts cannot overflow. Duplicates count here, as they
    // are only merged further down.
    if (n < 3 || n > b2_maxPolygonVertices) {
        return "polygon needs 3 to 8 corners, got " + std::to_string(n);
    }
    // NaN makes every later comparison false, so without this test it would pass both the area and
    // the convexity check.
    if (!std::all_of(coords.begin(), coords.end(), [](float v) { return std::isfinite(v); })) {
        return "polygon has a non-finite coordinate";
    }
    for (int i = 0; i < n; ++i) {
        const b2Vec2 p = toMetres(coords[2 * static_cast<std::size_t>(i)],
                                  coords[2 * static_cast<std::size_t>(i) + 1]);
        // Compares squares, so the limit is half the slop. A corner is tested against all those
        // kept so far, not just the previous one.
        const bool near = std::any_of(pts.begin(), pts.begin() + count, [&](const b2Vec2& q) {
            return b2DistanceSquared(p, q) < 0.25f * b2_linearSlop * b2_linearSlop;
        });
        if (!near) {
            pts[static_cast<std::size_t>(count++)] = p;
        }
    }
    // Merging may leave fewer than three corners: a triangle with two equal corners ends with
    // count 2 and is refused as having no area.
    const float area2 = count >= 3 ? doubleArea(pts.data(), count) : 0.0f;
    if (std::abs(area2) <= 20.0f * b2_epsilon) {
        return "polygon encloses no area";
    }
    if (!isConvex(pts.data(), count, area2 > 0 ? 1.0f : -1.0f)) {
        return "polygon is not convex";
    }
    return {};
}

BuiltShape polygonShape(const std::vector<float>& coords) {
    Corners pts{};
    int count = 0;
    std::string error = checkCorners(coords, pts, count);
    if (!error.empty()) {
        return failure(std::move(error));
    }
    BuiltShape s;
    s.kind = BuiltShape::Kind::Polygon;
    s.polygon.Set(pts.data(), count);
    return s;
}

}  // namespace

BuiltShape buildShape(const FixtureDef& def, const DisplayObject& object) {
    if (!def.shape.empty() && def.radius != 0) {
        return failure("fixture has both a polygon and a radius");
    }
    if (!def.shape.empty()) {
        return polygonShape(def.shape);
    }
    // A negative or NaN radius also differs from 0, so it is reported here instead of silently
    // becoming a box.
    if (def.radius != 0) {
        if (!(std::isfinite(def.radius) && def.radius > 0)) {
            return failure("circle radius must be positive");
        }
        BuiltShape s;
        s.kind = BuiltShape::Kind::Circle;
        s.circle.m_radius = toMetres(def.radius);
        return s;
    }
    // The box covers the object as drawn: its size times its scale, placed
    // by its anchor (mirroring flips which side of the anchor it lies on).
    const float w = object.width() * std::abs(object.xScale);
    const float h = object.height() * std::abs(object.yScale);
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)) {
        return failure("display object has no size for a box");
    }
    // The signed scale is used here, unlike in w. Width 60, anchorX 0 and xScale -1 give w = 60
    // and cx = -30, so the box spans -60 to 0.
    const float cx = (0.5f - object.anchorX) * object.width() * object.xScale;
    const float cy = (0.5f - object.anchorY) * object.height() * object.yScale;
    BuiltShape s;
    s.kind = BuiltShape::Kind::Polygon;
    // SetAsBox takes half extents, hence w / 2: 60 units become 1 m on each side of the centre.
    s.polygon.SetAsBox(toMetres(w / 2), toMetres(h / 2), toMetres(cx, cy), 0.0f);
    return s;
}

b2MassData unitMassData(const b2Body& body, float unitMass) {
    float mass = 0;
    float inertia = 0;
    b2Vec2 weighted(0, 0);
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        mass += md.mass;
        inertia += md.I;
        weighted += md.mass * md.center;
    }
    b2MassData unit;
    unit.mass = unitMass;
    if (mass > 0) {
        // Masses 1 and 3 centred at x = 0 and x = 4 give a centre of 12 / 4 = 3.
        unit.center = (1.0f / mass) * weighted;
        unit.I = unitMass * inertia / mass;  // every term is linear in density
    } else {
        // With no fixtures, or none with area, the body still gets unitMass, and the division by
        // zero is avoided.
        unit.center.SetZero();
        unit.I = 0;
    }
    return unit;
}

}  // namespace eng::detail

namespace eng {

// An empty result means the corners are usable. An empty list is a problem here, whereas
// buildShape takes it as no polygon.
std::string polygonProblem(const std::vector<float>& coords) {
    detail::Corners pts{};
    int count = 0;
    return detail::checkCorners(coords, pts, count);
}

}  // namespace eng
