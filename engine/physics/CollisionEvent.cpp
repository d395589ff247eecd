/*
 * Matches the two bodies of a collision against names by exact, case-sensitive comparison of their
 * labels.
 */
#include "engine/physics/CollisionEvent.h"

#include "engine/physics/Body.h"

namespace eng {

bool CollisionEvent::between(std::string_view nameA, std::string_view nameB) const {
    const std::string_view s = self.body->collisionName;
    const std::string_view o = other.body->collisionName;
    return (s == nameA && o == nameB) || (s == nameB && o == nameA);
}

// The result points into this event, so it must not outlive it.
const CollisionSide* CollisionEvent::side(std::string_view name) const {
    if (self.body->collisionName == name) {
        return &self;
    }
    return other.body->collisionName == name ? &other : nullptr;
}

}  // namespace eng
