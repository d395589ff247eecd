#pragma once

#include <string>
#include <vector>

#include "engine/physics/CollisionFilter.h"

namespace eng {

/// How a body moves: static never moves, kinematic moves only by its
/// velocity, dynamic is moved by forces and contacts.
enum class BodyType { Static, Dynamic, Kinematic };

/// One fixture of a body: its shape and material.
///
/// The shape is a convex polygon when `shape` is given (a flat list x1, y1,
/// x2, y2, ... of 3 to 8 corners, in content units relative to the body's
/// position, in the display object's unrotated frame, either winding), a
/// circle centred on the body's position when `radius` is above 0, and
/// otherwise a box covering the display object at its size and scale.
struct FixtureDef {
    std::vector<float> shape;
    float radius = 0;       ///< content units
    /// kg per square metre. A dynamic body whose fixtures all have density 0
    /// counts as its BodyDef's `weightlessMass` (see Physics).
    float density = 0;
    float friction = 0.2f;  ///< 0 slides freely
    float bounce = 0;       ///< restitution: 0 no bounce, 1 fully elastic
    bool isSensor = false;  ///< reports overlaps but never pushes
    CollisionFilter filter;
};

/// What Physics::addBody builds: the body type and its fixtures. No fixture
/// at all means one default fixture (a box of the display object's size).
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    std::vector<FixtureDef> fixtures;
    /// The mass in kg of a dynamic body whose fixtures all have density 0
    /// (Box2D alone would give it none, and it would never move).
    float weightlessMass = 1;
};

/// Why a flat corner list cannot be a polygon fixture ("" when it can):
/// the rule addBody applies, for tools that check shapes ahead of time.
/// A corner may lie up to 0.15 units (Box2D's slop) outside the convex outline.
[[nodiscard]] std::string polygonProblem(const std::vector<float>& coords);

}  // namespace eng
