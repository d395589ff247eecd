#pragma once

#include <optional>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/BodyDef.h"

namespace eng {
class DisplayObject;
}

namespace eng::detail {

/// A fixture's shape in Box2D form, or why it cannot be built.
struct BuiltShape {
    enum class Kind { Polygon, Circle } kind = Kind::Polygon;
    b2PolygonShape polygon;
    b2CircleShape circle;
    std::string error;  ///< empty when the shape is usable

    [[nodiscard]] const b2Shape& shape() const {
        return kind == Kind::Circle ? static_cast<const b2Shape&>(circle) : polygon;
    }
};

/// Builds the shape of a fixture def. A polygon must have 3 to 8 corners,
/// be convex (either winding) and enclose an area: Box2D would otherwise
/// quietly take the hull or swap in a 2 m box.
[[nodiscard]] BuiltShape buildShape(const FixtureDef& def, const DisplayObject& object);

/// Mass data of a body's shapes at `mass` kg in all, about the body's origin: the
/// mass rule for dynamic bodies whose fixtures have no density.
[[nodiscard]] b2MassData unitMassData(const b2Body& body, float mass);

}  // namespace eng::detail
