#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/display/Transform.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/Joint.h"

class b2World;

namespace eng {

class DisplayObject;

namespace detail {
class CollisionCollector;
}

/// The rigid-body world (Box2D underneath). The runtime owns one and calls
/// update() once a frame, then syncDisplayObjects() after the tweens.
///
/// Units: 30 content units to the metre, y down, angles in degrees clockwise;
/// a body's position is its display object's (x, y) in the object's parent
/// frame, so every body of one world should live in the same layer.
///
/// Mass rule: a dynamic body whose fixtures all have density 0 counts as its
/// BodyDef's weightless mass (1 kg unless set), with the rotational inertia
/// its shapes would have at that mass, so forces move it and welds turn it. (Box2D alone would leave it massless,
/// which makes it behave as if infinitely heavy.)
///
/// Collisions found during a step are handed out after it, in the order they
/// happened: first to the world-wide listener, then to each body's own. A
/// handler may move, change or remove any body or stop the world; events of
/// a body removed meanwhile are dropped, and a removed body is never handed
/// out.
class Physics {
public:
    static constexpr float kUnitsPerMetre = 30.0f;
    static constexpr float kStepSeconds = 1.0f / 60.0f;

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Runs the world, building it afresh if it was stopped (or never started).
    void start();
    /// Freezes the world: update() does nothing; bodies keep their state and
    /// may still be added, changed and removed.
    void pause();
    /// Destroys every body and joint; start() builds a new, empty world.
    void stop();
    [[nodiscard]] bool isRunning() const { return m_world && !m_paused; }
    /// The world exists (running or paused).
    [[nodiscard]] bool isStarted() const { return m_world != nullptr; }

    /// Metres per second², y down. Default (0, 0). Kept across stop/start.
    void setGravity(float gx, float gy);
    [[nodiscard]] Vec2 gravity() const { return m_gravity; }
    /// Solver iterations per step (default 8 velocity, 3 position).
    void setIterations(int velocityIterations, int positionIterations);
    /// Whether resting bodies may sleep (default true).
    void setSleepingAllowed(bool allowed);

    /// Gives a display object a body. Fails (null, logged, nothing built)
    /// when the world is stopped, the object already has a body, or a
    /// fixture is malformed (bad polygon, non-positive radius, zero size).
    Body* addBody(DisplayObject& object, const BodyDef& def);
    /// Destroys a body and its joints; the display object stays. Also done
    /// when the display object is destroyed. False if already removed.
    bool removeBody(Body& body);
    /// The body carried by a display object, or null.
    [[nodiscard]] Body* bodyOf(const DisplayObject& object) const;
    [[nodiscard]] std::size_t bodyCount() const { return m_bodies.size(); }

    /// Welds two bodies at an anchor point (content units, same frame as
    /// positions), keeping their present relative place and angle. Null when
    /// a body is removed, they are the same body, or the world is stopped.
    Joint* weld(Body& a, Body& b, float anchorX, float anchorY);
    bool removeJoint(Joint& joint);

    /// Fills `out` with `root` and every body welded to it, directly or
    /// through others (root first). Reuse `out` to stay allocation-free.
    void assembly(Body& root, std::vector<Body*>& out) const;
    /// Moves a whole welded assembly by an offset, so no weld pulls back.
    void translateAssembly(Body& root, float dx, float dy);
    /// Turns a whole welded assembly about root's position. Use it to
    /// unwrap a heading by ±360: every welded body shifts by the same turn,
    /// so nothing visibly turns and no weld spins its bodies round.
    /// Velocities are kept as they are.
    void rotateAssembly(Body& root, float degrees);

    /// The world-wide collision listener (empty: none).
    void setCollisionListener(CollisionListener listener);

    /// One fixed step of 1/60 s, then the collisions it produced are handed
    /// out. Display objects moved by game code since the last step carry
    /// their bodies along first. Does nothing while paused or stopped.
    void update();
    /// Puts every display object where its body is (or, if a tween moved the
    /// object since, moves the body there instead).
    void syncDisplayObjects();

private:
    friend class Body;
    friend class detail::CollisionCollector;

    void buildWorld();
    void destroyWorld();
    void dispatch();
    void deliver(const CollisionEvent& event);
    void releaseRemoved();
    void onDisplayObjectDestroyed(const DisplayObject* object);
    [[nodiscard]] Body* findBody(const DisplayObject* object) const;
    void destroyJoint(Joint& joint);

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<detail::CollisionCollector> m_collector;
    bool m_paused = false;
    Vec2 m_gravity{0, 0};
    int m_velocityIterations = 8;
    int m_positionIterations = 3;
    bool m_sleepingAllowed = true;

    std::vector<std::unique_ptr<Body>> m_bodies;
    std::vector<std::unique_ptr<Body>> m_removed;  // freed once no event can name them
    std::vector<std::unique_ptr<Joint>> m_joints;

    // Events of the step being handed out, and those raised meanwhile (or
    // between steps) that wait for the next update. Both keep their capacity.
    std::vector<CollisionEvent> m_dispatching;
    std::vector<CollisionEvent> m_pending;
    bool m_inDispatch = false;
    std::shared_ptr<CollisionListener> m_listener;
    mutable std::vector<Body*> m_scratch;
    int m_destroyHook = 0;
};

}  // namespace eng
