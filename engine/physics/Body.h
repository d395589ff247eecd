#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CollisionEvent.h"

class b2Body;

namespace eng {

class DisplayObject;
class Joint;
class Physics;

/// A rigid body carried by a display object. Made by Physics::addBody and
/// owned by the world; game code keeps plain, non-owning pointers, valid
/// until the body is removed (removeBody, the display object's destruction,
/// or Physics::stop).
///
/// Positions are content units in the display object's parent frame (the
/// object's x, y), angles degrees clockwise (the object's rotation),
/// velocities units per second and degrees per second. Forces (newtons),
/// impulses (newton seconds), torques (newton metres) and masses (kg) are
/// the physics engine's own, at 30 content units to the metre.
///
/// A body whose world was stopped or that was removed answers with zeros and
/// ignores every change.
class Body {
public:
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    /// Free labels handed to collision handlers ("Car", checkpoint 3, ...).
    std::string collisionName;
    int collisionNumber = 0;

    /// The carrying display object (null once the body is removed).
    [[nodiscard]] DisplayObject* displayObject() const { return m_object; }
    [[nodiscard]] BodyType type() const { return m_type; }
    [[nodiscard]] bool isRemoved() const { return m_body == nullptr; }
    [[nodiscard]] int fixtureCount() const { return m_fixtureCount; }

    [[nodiscard]] Vec2 position() const;
    /// Teleports the body (velocity kept) and its display object.
    void setPosition(float x, float y);
    [[nodiscard]] float angle() const;  ///< degrees clockwise, not wrapped
    /// Turns the body in place (angular velocity kept) and its display object.
    void setAngle(float degrees);

    [[nodiscard]] Vec2 linearVelocity() const;
    void setLinearVelocity(float vx, float vy);
    [[nodiscard]] float angularVelocity() const;  ///< degrees per second, clockwise
    void setAngularVelocity(float degreesPerSec);

    /// A force at a point (same frame as position()); wakes the body.
    void applyForce(float fx, float fy, float atX, float atY);
    /// A force at the centre of mass; wakes the body.
    void applyForceToCenter(float fx, float fy);
    void applyLinearImpulse(float ix, float iy, float atX, float atY);
    void applyTorque(float torque);  ///< newton metres, clockwise positive

    [[nodiscard]] float linearDamping() const;
    void setLinearDamping(float damping);  ///< 1 / seconds
    [[nodiscard]] float angularDamping() const;
    void setAngularDamping(float damping);

    [[nodiscard]] bool isFixedRotation() const;
    /// Contacts and joints never turn a fixed-rotation body; setAngle still does.
    void setFixedRotation(bool fixed);
    [[nodiscard]] bool isBullet() const;
    void setBullet(bool bullet);
    /// True when every fixture is a sensor.
    [[nodiscard]] bool isSensor() const;
    void setSensor(bool sensor);  ///< all fixtures
    [[nodiscard]] bool isAwake() const;
    void setAwake(bool awake);
    /// An inactive body takes no part in the simulation (its contacts end).
    [[nodiscard]] bool isActive() const;
    void setActive(bool active);

    [[nodiscard]] float mass() const;  ///< kg
    /// Rotational inertia about the centre of mass, kg m².
    [[nodiscard]] float inertia() const;

    /// Collisions of this body, with itself as `self`, after each step.
    void setCollisionListener(CollisionListener listener);

private:
    friend class Physics;
    Body(Physics& world, DisplayObject& object, b2Body& body, BodyType type);

    /// The display object moved since it last matched the body (game code or
    /// a tween set its x, y or rotation).
    [[nodiscard]] bool displayObjectMoved() const;
    /// Moves the body to where its display object stands.
    void followDisplayObject();
    void followIfMoved();
    /// Puts the display object where the body is.
    void moveDisplayObject();
    void teleport(float x, float y, float degrees);
    /// Box2D forgets the unit mass of density-0 bodies whenever it recomputes mass.
    void applyMassRule();
    void detach();

    Physics* m_world;
    DisplayObject* m_object;
    b2Body* m_body;
    BodyType m_type;
    int m_fixtureCount = 0;
    float m_weightlessMass = 1;

    // Last values given to or read from the display object, to notice moves.
    float m_shownX = 0, m_shownY = 0, m_shownRotation = 0;
    // What was last set, exactly, while the engine still holds the same
    // (converted) value: reading back a teleport then gives the same numbers.
    float m_setX = 0, m_setY = 0, m_setDegrees = 0;
    float m_setMetresX = 0, m_setMetresY = 0, m_setRadians = 0;

    std::vector<Joint*> m_joints;
    std::shared_ptr<CollisionListener> m_listener;  // shared: survives replacement mid-call
};

}  // namespace eng
