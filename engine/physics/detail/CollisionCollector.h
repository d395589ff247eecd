#pragma once

#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/CollisionEvent.h"

namespace eng::detail {

/// Records Box2D's begin/end contact callbacks as events; nothing else may
/// run inside them, since the world is locked during a step.
class CollisionCollector final : public b2ContactListener {
public:
    explicit CollisionCollector(std::vector<CollisionEvent>& sink) : m_sink(sink) {}

    void BeginContact(b2Contact* contact) override { record(*contact, CollisionPhase::Began); }
    void EndContact(b2Contact* contact) override { record(*contact, CollisionPhase::Ended); }

private:
    void record(b2Contact& contact, CollisionPhase phase);

    std::vector<CollisionEvent>& m_sink;
};

}  // namespace eng::detail
