#pragma once

#include <functional>
#include <string_view>

namespace eng {

class Body;

enum class CollisionPhase { Began, Ended };

/// One body of a collision and the fixture that touched.
struct CollisionSide {
    Body* body = nullptr;   ///< non-owning; valid for the duration of the handler
    int fixtureIndex = 0;   ///< 0-based, in the order of the body's fixtures
    bool isSensor = false;  ///< that fixture is a sensor
};

/// Two fixtures began or ended touching (sensor overlaps included). The world
/// collects these during a step and hands them out after it, so handlers may
/// move, change or remove bodies.
struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    /// A body's own listener gets itself as `self`; the world-wide listener
    /// gets the pair in the order the physics engine reported it.
    CollisionSide self;
    CollisionSide other;

    /// Whether the two bodies carry these collision names, in either order.
    [[nodiscard]] bool between(std::string_view nameA, std::string_view nameB) const;
    /// The side whose body carries this collision name (self first), or null.
    [[nodiscard]] const CollisionSide* side(std::string_view name) const;
    /// The same event seen from the other body.
    [[nodiscard]] CollisionEvent swapped() const { return {phase, other, self}; }
};

using CollisionListener = std::function<void(const CollisionEvent&)>;

}  // namespace eng
