/*
 * Wraps a Box2D body and keeps a display object in step with it, converting between display units
 * and degrees outside and metres and radians inside. Two sets of remembered values carry this: the
 * m_set fields pair the last placement with what Box2D stored for it, and the m_shown fields hold
 * what was last written to the object. A change made to the object directly shows up against the
 * latter and is carried to the body through teleport(). After detach(), methods that check m_body
 * return zero or false, or do nothing.
 */
#include "engine/physics/Body.h"

#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/physics/detail/Units.h"

namespace eng {

using detail::toDegrees;
using detail::toMetres;
using detail::toRadians;
using detail::toUnits;

namespace {

// Unused arguments default to 0, which is finite, so one helper serves one to four values.
bool finite(float a, float b = 0, float c = 0, float d = 0) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// NaN reaching Box2D spreads through the whole island; refuse it at the door.
bool acceptable(bool ok, const char* what) {
    if (!ok) {
        log(std::string("physics: ignored non-finite ") + what);
    }
    return ok;
}

}  // namespace

// Takes the object's placement and the body's transform as the same place, so the body must
// already stand where the object is.
Body::Body(Physics& world, DisplayObject& object, b2Body& body, BodyType type)
    : m_world(&world), m_object(&object), m_body(&body), m_type(type) {
    const b2Vec2 p = body.GetPosition();
    m_setX = object.x;
    m_setY = object.y;
    m_setDegrees = object.rotation;
    m_setMetresX = p.x;
    m_setMetresY = p.y;
    m_setRadians = body.GetAngle();
    m_shownX = object.x;
    m_shownY = object.y;
    m_shownRotation = object.rotation;
}

Body::~Body() = default;

// While the body has not moved since it was placed, this returns the very numbers given: after
// setPosition(100, 50) it gives 100 and 50, with no rounding from the trip through metres. A
// change in either coordinate makes both come from Box2D.
Vec2 Body::position() const {
    if (!m_body) {
        return {};
    }
    const b2Vec2 p = m_body->GetPosition();
    if (p.x == m_setMetresX && p.y == m_setMetresY) {
        return {m_setX, m_setY};
    }
    return {toUnits(p.x), toUnits(p.y)};
}

float Body::angle() const {
    if (!m_body) {
        return 0;
    }
    const float a = m_body->GetAngle();
    return a == m_setRadians ? m_setDegrees : toDegrees(a);
}

// Puts body and object at one place. Needs an attached body and finite values, which the callers
// check.
void Body::teleport(float x, float y, float degrees) {
    const b2Vec2 p = toMetres(x, y);
    const float a = toRadians(degrees);
    m_body->SetTransform(p, a);
    if (m_type != BodyType::Static) {
        m_body->SetAwake(true);  // a sleeping body would miss the contacts of its new place
    }
    m_setX = x;
    m_setY = y;
    m_setDegrees = degrees;
    // Read back what Box2D stored, so the exact-value shortcut stays honest.
    m_setMetresX = m_body->GetPosition().x;
    m_setMetresY = m_body->GetPosition().y;
    m_setRadians = m_body->GetAngle();
    // Must come after the m_set fields are updated, because it reads them through position() and
    // angle().
    moveDisplayObject();
}

void Body::setPosition(float x, float y) {
    if (m_body && acceptable(finite(x, y), "position")) {
        // Passing angle() back keeps the rotation exact, since an unturned body returns the
        // degrees it was given.
        teleport(x, y, angle());
    }
}

void Body::setAngle(float degrees) {
    if (m_body && acceptable(finite(degrees), "angle")) {
        const Vec2 p = position();
        teleport(p.x, p.y, degrees);
    }
}

Vec2 Body::linearVelocity() const {
    if (!m_body) {
        return {};
    }
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {toUnits(v.x), toUnits(v.y)};
}

void Body::setLinearVelocity(float vx, float vy) {
    if (m_body && acceptable(finite(vx, vy), "velocity")) {
        m_body->SetLinearVelocity(toMetres(vx, vy));
    }
}

float Body::angularVelocity() const { return m_body ? toDegrees(m_body->GetAngularVelocity()) : 0.0f; }

void Body::setAngularVelocity(float degreesPerSec) {
    if (m_body && acceptable(finite(degreesPerSec), "angular velocity")) {
        m_body->SetAngularVelocity(toRadians(degreesPerSec));
    }
}

// The force goes to Box2D unscaled, while the point of application is converted to metres. The
// final true wakes a sleeping body, which would otherwise ignore the force.
void Body::applyForce(float fx, float fy, float atX, float atY) {
    if (m_body && acceptable(finite(fx, fy, atX, atY), "force")) {
        m_body->ApplyForce({fx, fy}, toMetres(atX, atY), true);
    }
}

void Body::applyForceToCenter(float fx, float fy) {
    if (m_body && acceptable(finite(fx, fy), "force")) {
        m_body->ApplyForceToCenter({fx, fy}, true);
    }
}

void Body::applyLinearImpulse(float ix, float iy, float atX, float atY) {
    if (m_body && acceptable(finite(ix, iy, atX, atY), "impulse")) {
        m_body->ApplyLinearImpulse({ix, iy}, toMetres(atX, atY), true);
    }
}

void Body::applyTorque(float torque) {
    if (m_body && acceptable(finite(torque), "torque")) {
        m_body->ApplyTorque(torque, true);
    }
}

float Body::linearDamping() const { return m_body ? m_body->GetLinearDamping() : 0.0f; }

void Body::setLinearDamping(float damping) {
    if (m_body && acceptable(finite(damping), "damping")) {
        m_body->SetLinearDamping(damping);
    }
}

float Body::angularDamping() const { return m_body ? m_body->GetAngularDamping() : 0.0f; }

void Body::setAngularDamping(float damping) {
    if (m_body && acceptable(finite(damping), "damping")) {
        m_body->SetAngularDamping(damping);
    }
}

bool Body::isFixedRotation() const { return m_body && m_body->IsFixedRotation(); }

void Body::setFixedRotation(bool fixed) {
    if (m_body) {
        m_body->SetFixedRotation(fixed);  // recomputes mass from densities
        applyMassRule();
    }
}

bool Body::isBullet() const { return m_body && m_body->IsBullet(); }

void Body::setBullet(bool bullet) {
    if (m_body) {
        m_body->SetBullet(bullet);
    }
}

// One solid fixture is enough for false; a body with no fixtures gives true.
bool Body::isSensor() const {
    if (!m_body) {
        return false;
    }
    for (const b2Fixture* f = m_body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (!f->IsSensor()) {
            return false;
        }
    }
    return true;
}

void Body::setSensor(bool sensor) {
    if (!m_body) {
        return;
    }
    for (b2Fixture* f = m_body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        f->SetSensor(sensor);
    }
}

bool Body::isAwake() const { return m_body && m_body->IsAwake(); }

void Body::setAwake(bool awake) {
    if (m_body) {
        m_body->SetAwake(awake);
    }
}

bool Body::isActive() const { return m_body && m_body->IsEnabled(); }

void Body::setActive(bool active) {
    if (m_body) {
        m_body->SetEnabled(active);
    }
}

float Body::mass() const { return m_body ? m_body->GetMass() : 0.0f; }

float Body::inertia() const {
    if (!m_body) {
        return 0;
    }
    // Box2D reports inertia about the body origin; take it to the centre of mass.
    const b2Vec2 c = m_body->GetLocalCenter();
    // Parallel axis theorem: with inertia 5 about the origin, mass 2 and the centre at (1, 0), the
    // result is 5 - 2 * 1 = 3.
    return m_body->GetInertia() - m_body->GetMass() * b2Dot(c, c);
}

void Body::setCollisionListener(CollisionListener listener) {
    // An empty function becomes a null pointer. Setting a new listener makes a new object, so a
    // holder of the old pointer keeps the old one intact.
    m_listener = listener ? std::make_shared<CollisionListener>(std::move(listener)) : nullptr;
}

// Gives a dynamic body without mass the data from unitMassData. Other body types, and bodies that
// already have mass, are left alone, so calling it again does no harm. It must run again after
// anything that recomputes mass.
void Body::applyMassRule() {
    if (m_body->GetType() == b2_dynamicBody && m_body->GetMass() <= 0) {
        const b2MassData unit = detail::unitMassData(*m_body, m_weightlessMass);
        m_body->SetMassData(&unit);  // keeps inertia 0 for fixed rotation
    }
}

// Exact comparison is right here because the m_shown fields are copies of what was written. NaN
// differs from itself, so an object set to NaN counts as moved and followDisplayObject() puts it
// back.
bool Body::displayObjectMoved() const {
    return m_object->x != m_shownX || m_object->y != m_shownY || m_object->rotation != m_shownRotation;
}

void Body::followDisplayObject() {
    if (acceptable(finite(m_object->x, m_object->y, m_object->rotation), "display object position")) {
        teleport(m_object->x, m_object->y, m_object->rotation);
    } else {
        moveDisplayObject();  // put it back where the body is
    }
}

void Body::followIfMoved() {
    if (displayObjectMoved()) {
        followDisplayObject();
    }
}

// Writes the object and the m_shown fields together; otherwise the body's own motion would look
// like a change made to the object. All three values are overwritten.
void Body::moveDisplayObject() {
    const Vec2 p = position();
    m_object->x = m_shownX = p.x;
    m_object->y = m_shownY = p.y;
    m_object->rotation = m_shownRotation = angle();
}

// Ends the link to both the body and the object. The follow and move helpers do not check for this
// and must not be called afterwards.
void Body::detach() {
    m_body = nullptr;
    m_object = nullptr;
    m_listener.reset();
    m_joints.clear();
}

}  // namespace eng
