#include "engine/physics/detail/CollisionCollector.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace eng::detail {
namespace {

// Body pointers and fixture indices are stored in Box2D's user data by
// Physics::addBody; the game's own labels live on eng::Body.
CollisionSide sideOf(b2Fixture& fixture) {
    return {reinterpret_cast<Body*>(fixture.GetBody()->GetUserData().pointer),
            static_cast<int>(fixture.GetUserData().pointer), fixture.IsSensor()};
}

}  // namespace

void CollisionCollector::record(b2Contact& contact, CollisionPhase phase) {
    m_sink.push_back({phase, sideOf(*contact.GetFixtureA()), sideOf(*contact.GetFixtureB())});
}

}  // namespace eng::detail
