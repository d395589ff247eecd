/*
 * Wraps a Box2D world and keeps display objects and bodies in step with each other. Each update
 * first pulls bodies to objects that game code moved, then steps, then hands out the collected
 * collisions; syncDisplayObjects() later copies the results back. Contacts queue in m_pending and
 * are swapped into m_dispatching for delivery. Removed bodies are parked in m_removed, because
 * queued events and running handlers hold plain pointers to them, and are freed once the dispatch
 * is over. Gravity, sleeping and iteration settings live outside the Box2D world and so outlast a
 * stop.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Lifetime.h"
#include "engine/physics/detail/CollisionCollector.h"
#include "engine/physics/detail/Shapes.h"
#include "engine/physics/detail/Units.h"

namespace eng {

using detail::toMetres;
using detail::toRadians;

namespace {

// Room for a busy frame's contacts; the buffers grow if ever needed and then
// keep their size, so steps stay allocation-free.
constexpr std::size_t kEventCapacity = 256;

b2BodyType toBox2d(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

// The isfinite tests also turn away infinity, which would pass the >= 0 comparison.
bool validMaterial(const FixtureDef& f) {
    return std::isfinite(f.density) && f.density >= 0 && std::isfinite(f.friction) &&
           f.friction >= 0 && std::isfinite(f.bounce) && f.bounce >= 0;
}

}  // namespace

Physics::Physics() : m_collector(std::make_unique<detail::CollisionCollector>(m_pending)) {
    // Both buffers get the room because dispatch() swaps them, so each takes its turn at
    // collecting.
    m_pending.reserve(kEventCapacity);
    m_dispatching.reserve(kEventCapacity);
    m_destroyHook = addDestroyHook([this](DisplayObject* object) { onDisplayObjectDestroyed(object); });
}

Physics::~Physics() {
    // The hook captures `this`, so it has to go before the members it would reach through
    // onDisplayObjectDestroyed().
    removeDestroyHook(m_destroyHook);
    destroyWorld();
    releaseRemoved();
}

// ---- lifecycle -------------------------------------------------------------

void Physics::start() {
    // After a pause the existing world carries on with its bodies; a new one is built only when
    // there is none.
    if (!m_world) {
        buildWorld();
    }
    m_paused = false;
}

void Physics::pause() {
    if (m_world) {
        m_paused = true;
    }
}

void Physics::stop() {
    destroyWorld();
    // When a handler stops the world, its bodies must outlive the call; dispatch() frees them at
    // its end.
    if (!m_inDispatch) {
        releaseRemoved();
    }
}

void Physics::buildWorld() {
    // A new world takes the stored settings, including those set while no world existed. Iteration
    // counts need no copying, since update() passes them to each step.
    m_world = std::make_unique<b2World>(b2Vec2(m_gravity.x, m_gravity.y));
    m_world->SetContactListener(m_collector.get());
    m_world->SetAllowSleeping(m_sleepingAllowed);
}

void Physics::destroyWorld() {
    if (!m_world) {
        return;
    }
    m_joints.clear();
    for (auto& body : m_bodies) {
        // Detach while the Box2D world still exists, then park the wrapper: a handler may hold a
        // pointer to it, and isRemoved() must still answer.
        body->detach();
        m_removed.push_back(std::move(body));
    }
    m_bodies.clear();
    // Box2D's destructor frees everything without calling back.
    m_world->SetContactListener(nullptr);
    m_world.reset();
    m_paused = false;
}

void Physics::setGravity(float gx, float gy) {
    if (!(std::isfinite(gx) && std::isfinite(gy))) {
        log("physics: ignored non-finite gravity");
        return;
    }
    m_gravity = {gx, gy};
    if (m_world) {
        m_world->SetGravity({gx, gy});
    }
}

void Physics::setIterations(int velocityIterations, int positionIterations) {
    // Counts below 1 are raised to 1, so setIterations(0, -2) gives one iteration of each kind.
    m_velocityIterations = std::max(1, velocityIterations);
    m_positionIterations = std::max(1, positionIterations);
}

void Physics::setSleepingAllowed(bool allowed) {
    m_sleepingAllowed = allowed;
    if (m_world) {
        m_world->SetAllowSleeping(allowed);
    }
}

// ---- bodies ----------------------------------------------------------------

Body* Physics::addBody(DisplayObject& object, const BodyDef& def) {
    if (!m_world) {
        log("physics: addBody before start()");
        return nullptr;
    }
    if (findBody(&object) != nullptr) {
        log("physics: addBody: display object '" + object.name + "' already has a body");
        return nullptr;
    }
    if (!(std::isfinite(object.x) && std::isfinite(object.y) && std::isfinite(object.rotation))) {
        log("physics: addBody: display object '" + object.name + "' has a non-finite position");
        return nullptr;
    }
    if (!(std::isfinite(def.weightlessMass) && def.weightlessMass > 0)) {
        log("physics: addBody: '" + object.name + "': the mass of a weightless body must be positive");
        return nullptr;
    }
    // One default FixtureDef has no corners and radius 0, which selects the box covering the
    // display object.
    static const std::vector<FixtureDef> kDefaultFixture(1);
    const std::vector<FixtureDef>& fixtures = def.fixtures.empty() ? kDefaultFixture : def.fixtures;

    // Check every fixture before building anything, so a bad one leaves no half body.
    std::vector<detail::BuiltShape> shapes;
    shapes.reserve(fixtures.size());
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        shapes.push_back(detail::buildShape(fixtures[i], object));
        std::string error = shapes.back().error;
        if (error.empty() && !validMaterial(fixtures[i])) {
            error = "density, friction and bounce must be finite and not negative";
        }
        if (!error.empty()) {
            log("physics: addBody: '" + object.name + "' fixture " + std::to_string(i) + ": " + error);
            return nullptr;
        }
    }

    b2BodyDef bd;
    bd.type = toBox2d(def.type);
    bd.position = toMetres(object.x, object.y);
    bd.angle = toRadians(object.rotation);
    b2Body* b = m_world->CreateBody(&bd);
    if (b == nullptr) {
        log("physics: addBody while the world is stepping");
        return nullptr;
    }
    std::unique_ptr<Body> body(new Body(*this, object, *b, def.type));
    // The wrapper lives on the heap, so this address stays good when the unique_ptr is moved into
    // m_bodies below and when that vector grows.
    b->GetUserData().pointer = reinterpret_cast<uintptr_t>(body.get());

    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        const FixtureDef& f = fixtures[i];
        b2FixtureDef fd;
        // CreateFixture clones the shape, so the local `shapes` need only last until the call
        // returns.
        fd.shape = &shapes[i].shape();
        fd.density = f.density;
        fd.friction = f.friction;
        fd.restitution = f.bounce;
        fd.isSensor = f.isSensor;
        fd.filter.categoryBits = f.filter.categoryBits;
        fd.filter.maskBits = f.filter.maskBits;
        fd.filter.groupIndex = f.filter.groupIndex;
        // Box2D links new fixtures at the front of its list, so list order is the reverse of the
        // definition; the stored index keeps the definition's order.
        fd.userData.pointer = i;
        b->CreateFixture(&fd);
    }
    body->m_fixtureCount = static_cast<int>(fixtures.size());
    body->m_weightlessMass = def.weightlessMass;
    // Comes after the loop and after m_weightlessMass is set: the mass rule depends on the
    // densities of all fixtures and on that mass.
    body->applyMassRule();
    m_bodies.push_back(std::move(body));
    return m_bodies.back().get();
}

bool Physics::removeBody(Body& body) {
    if (body.isRemoved() || body.m_world != this) {
        return false;
    }
    // Joints go first, since DestroyBody would destroy the attached Box2D joints itself and leave
    // the Joint wrappers pointing at freed ones. destroyJoint() takes the joint out of this list,
    // which ends the loop.
    while (!body.m_joints.empty()) {
        destroyJoint(*body.m_joints.back());
    }
    m_world->DestroyBody(body.m_body);  // its touching contacts end here
    body.detach();
    const auto it = std::find_if(m_bodies.begin(), m_bodies.end(),
                                 [&](const std::unique_ptr<Body>& b) { return b.get() == &body; });
    // The checks at the top ensure the body is in m_bodies. Ownership moves out before the erase,
    // which would otherwise delete the body.
    m_removed.push_back(std::move(*it));
    m_bodies.erase(it);
    // A handler running now may still look at the body: free it after the dispatch.
    if (!m_inDispatch) {
        // This frees the body, so the reference must not be used from here on.
        releaseRemoved();
    }
    return true;
}

Body* Physics::bodyOf(const DisplayObject& object) const { return findBody(&object); }

// A linear scan over live bodies; removed ones have already left m_bodies.
Body* Physics::findBody(const DisplayObject* object) const {
    for (const auto& body : m_bodies) {
        if (body->m_object == object) {
            return body.get();
        }
    }
    return nullptr;
}

void Physics::onDisplayObjectDestroyed(const DisplayObject* object) {
    if (Body* body = findBody(object)) {
        removeBody(*body);
    }
}

void Physics::releaseRemoved() {
    if (m_removed.empty()) {
        return;
    }
    // Drop queued events before freeing the bodies: the test reads through their body pointers,
    // and an event left behind would dangle. Events in m_dispatching are not filtered here, which
    // is why removeBody() and stop() hold off during a dispatch.
    std::erase_if(m_pending, [](const CollisionEvent& e) {
        return e.self.body->isRemoved() || e.other.body->isRemoved();
    });
    m_removed.clear();
}

// ---- welds -----------------------------------------------------------------

Joint* Physics::weld(Body& a, Body& b, float anchorX, float anchorY) {
    if (!m_world || a.isRemoved() || b.isRemoved() || a.m_world != this || b.m_world != this || &a == &b ||
        !(std::isfinite(anchorX) && std::isfinite(anchorY))) {
        log("physics: weld needs two different live bodies of this world and a finite anchor");
        return nullptr;
    }
    // Objects placed since the last step: weld them where they stand.
    for (Body* body : {&a, &b}) {
        body->followIfMoved();
    }
    b2WeldJointDef jd;
    // Initialize() derives the local anchors and the relative angle from where the bodies are now,
    // so they must already have followed their objects. The definition's defaults also keep the
    // two welded bodies from colliding with each other.
    jd.Initialize(a.m_body, b.m_body, toMetres(anchorX, anchorY));
    b2Joint* j = m_world->CreateJoint(&jd);
    m_joints.push_back(std::unique_ptr<Joint>(new Joint(*j, a, b)));
    Joint* joint = m_joints.back().get();
    a.m_joints.push_back(joint);
    b.m_joints.push_back(joint);
    return joint;
}

bool Physics::removeJoint(Joint& joint) {
    // Compares addresses without reading the joint, so one from another world just yields false.
    const bool ours = std::any_of(m_joints.begin(), m_joints.end(),
                                  [&](const std::unique_ptr<Joint>& j) { return j.get() == &joint; });
    if (ours) {
        destroyJoint(joint);
    }
    return ours;
}

// Erasing from m_joints deletes the Joint, so it comes last, after its Box2D joint and both bodies
// have been read from it.
void Physics::destroyJoint(Joint& joint) {
    m_world->DestroyJoint(joint.m_joint);
    for (Body* body : {joint.m_a, joint.m_b}) {
        std::erase(body->m_joints, &joint);
    }
    std::erase_if(m_joints, [&](const std::unique_ptr<Joint>& j) { return j.get() == &joint; });
}

void Physics::assembly(Body& root, std::vector<Body*>& out) const {
    out.clear();
    out.push_back(&root);
    // `out` serves as both the queue and the visited list, so loops of welds end. For A welded to
    // B and B to C, it grows from A to A, B to A, B, C. Indexing is needed because push_back may
    // reallocate.
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (const Joint* joint : out[i]->m_joints) {
            Body* next = &joint->other(*out[i]);
            if (std::find(out.begin(), out.end(), next) == out.end()) {
                out.push_back(next);
            }
        }
    }
}

void Physics::translateAssembly(Body& root, float dx, float dy) {
    if (root.isRemoved() || !(std::isfinite(dx) && std::isfinite(dy))) {
        return;
    }
    assembly(root, m_scratch);
    for (Body* body : m_scratch) {
        // Takes in a pending move of the display object first, so the offset is added to where the
        // object stands rather than to the body's older place.
        body->followIfMoved();
        const Vec2 p = body->position();
        body->teleport(p.x + dx, p.y + dy, body->angle());
    }
}

void Physics::rotateAssembly(Body& root, float degrees) {
    if (root.isRemoved() || !std::isfinite(degrees)) {
        return;
    }
    assembly(root, m_scratch);
    // All bodies catch up before the pivot is read, so the turn starts from one consistent layout.
    for (Body* body : m_scratch) {
        body->followIfMoved();
    }
    // Whole turns leave every position exactly where it was.
    const float turn = toRadians(std::fmod(degrees, 360.0f));
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const Vec2 pivot = root.position();
    for (Body* body : m_scratch) {
        Vec2 p = body->position();
        if (turn != 0) {
            const float rx = p.x - pivot.x;
            const float ry = p.y - pivot.y;
            // With y down this turns clockwise: at 90 degrees, an offset of (10, 0) becomes (0,
            // 10), from right of the pivot to below it.
            p = {pivot.x + c * rx - s * ry, pivot.y + s * rx + c * ry};
        }
        body->teleport(p.x, p.y, body->angle() + degrees);
    }
}

// ---- stepping and collisions -----------------------------------------------

void Physics::setCollisionListener(CollisionListener listener) {
    // An empty function is stored as null, so deliver() skips it instead of calling it.
    m_listener = listener ? std::make_shared<CollisionListener>(std::move(listener)) : nullptr;
}

void Physics::update() {
    if (!isRunning()) {
        return;
    }
    // A nested step would swap the event buffers while dispatch() is still walking through them.
    if (m_inDispatch) {
        log("physics: update() from a collision handler ignored");
        return;
    }
    for (const auto& body : m_bodies) {
        // Without this, the step would start from the old place of an object that game code has
        // moved.
        body->followIfMoved();
    }
    m_world->Step(kStepSeconds, m_velocityIterations, m_positionIterations);
    dispatch();
}

void Physics::dispatch() {
    // Events that handlers cause (a body turned inactive, say) land in
    // m_pending and go out with the next step's.
    m_dispatching.swap(m_pending);
    m_inDispatch = true;
    for (std::size_t i = 0; i < m_dispatching.size(); ++i) {
        deliver(m_dispatching[i]);
    }
    // Leaves the buffer empty for the next swap. The flag is lowered before releaseRemoved(), when
    // no handler can still be using the parked bodies.
    m_dispatching.clear();
    m_inDispatch = false;
    releaseRemoved();
}

void Physics::deliver(const CollisionEvent& event) {
    // Checked again after each listener, since any of them may remove a body or stop the world.
    // Reading a removed body works here because its wrapper is kept until the dispatch ends.
    const auto alive = [&] { return !event.self.body->isRemoved() && !event.other.body->isRemoved(); };
    // Each call holds its own reference, so a handler may replace itself.
    if (!alive()) {
        return;
    }
    if (const auto keep = m_listener) {
        (*keep)(event);
        if (!alive()) {
            return;
        }
    }
    if (const auto keep = event.self.body->m_listener) {
        (*keep)(event);
        if (!alive()) {
            return;
        }
    }
    if (const auto keep = event.other.body->m_listener) {
        (*keep)(event.swapped());
    }
}

void Physics::syncDisplayObjects() {
    for (const auto& body : m_bodies) {
        // A move made since the last match wins over the simulation: if a tween shifted the object
        // after the step, the body jumps there and that step's motion is not shown.
        if (body->displayObjectMoved()) {
            body->followDisplayObject();
        } else {
            body->moveDisplayObject();
        }
    }
}

}  // namespace eng
