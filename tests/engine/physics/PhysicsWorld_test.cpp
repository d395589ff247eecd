/*
 * Runs a physics world through its life cycle and checks the two-way link between bodies and their
 * display objects. Pose travels from body to object when syncDisplayObjects() follows update(),
 * and the other way when code has moved the object in between. Removing an object, or a group
 * holding it, also removes the bodies attached to it, while removing a body leaves the object in
 * place. Fixtures that can't be built must be turned down as a whole, with one log line and no
 * body left behind. The fixture-based tests rely on step(), which pairs each update with a sync.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

TEST(PhysicsLifecycle, StartPauseStopAndStartAfresh) {
    Group layer;
    Physics physics;
    Rect* rock = layer.newRect(0, 0, 30, 30);
    setLogQuiet(true);
    EXPECT_EQ(physics.addBody(*rock, {}), nullptr) << "no world before start()";
    setLogQuiet(false);

    physics.setGravity(0, 9.8f);
    physics.start();
    EXPECT_TRUE(physics.isRunning());
    Body* body = physics.addBody(*rock, {});
    ASSERT_NE(body, nullptr);
    for (int i = 0; i < 30; ++i) {
        // Thirty updates make half a second, so one update is 1/60 s. Speed is raised before
        // position in each step, which gives 9.8 / 3600 * (1 + 2 + ... + 30) = 1.27 m, or about 38
        // units at 30 units to the metre.
        physics.update();
    }
    physics.syncDisplayObjects();
    const float fallen = rock->y;
    EXPECT_NEAR(fallen, 38, 1);  // 9.8 m/s² for 0.5 s, stepped: 1.27 m

    physics.pause();
    EXPECT_FALSE(physics.isRunning());
    EXPECT_TRUE(physics.isStarted());
    // Taken after the pause, so the comparison below covers just the thirty paused updates.
    const Vec2 v = body->linearVelocity();
    for (int i = 0; i < 30; ++i) {
        physics.update();
    }
    physics.syncDisplayObjects();
    EXPECT_EQ(rock->y, fallen);
    EXPECT_EQ(body->linearVelocity().y, v.y) << "a paused world keeps its bodies' state";

    physics.start();
    // One step is enough to see movement: the body kept about 4.9 m/s from before the pause, which
    // is roughly 2.4 units per update.
    physics.update();
    physics.syncDisplayObjects();
    EXPECT_GT(rock->y, fallen);

    // Stopping destroys the world's bodies, so the pointer in body must not be used from here on.
    // The rectangle belongs to the layer and lives on.
    physics.stop();
    EXPECT_FALSE(physics.isStarted());
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.bodyOf(*rock), nullptr);
    physics.update();  // harmless

    physics.start();
    Body* again = physics.addBody(*rock, {});
    ASSERT_NE(again, nullptr) << "the object lost its old body with the old world";
    // The rectangle still stands where the first run left it, so the new fall is measured from
    // there and not from 0.
    const float y0 = rock->y;
    for (int i = 0; i < 10; ++i) {
        physics.update();
    }
    physics.syncDisplayObjects();
    EXPECT_GT(rock->y, y0) << "gravity is kept across stop and start";
}

using PhysicsWorld = PhysicsTest;

TEST_F(PhysicsWorld, DisplayObjectsFollowTheirBodies) {
    Body* slider = box(0, 0, 10, 10, BodyType::Dynamic);
    slider->setLinearVelocity(30, -60);
    FixtureDef spinnerFixture = sensor();
    Body* spinner = box(160, 340, 50, 50, BodyType::Kinematic, spinnerFixture);
    spinner->setAngularVelocity(100);
    // Sixty steps are one second, so each velocity reads directly as the distance or angle
    // covered. The y check also shows that this world has no gravity by default, as any would pull
    // the slider away from -60.
    step(60);
    const DisplayObject& s = *slider->displayObject();
    EXPECT_NEAR(s.x, 30, 0.1);
    EXPECT_NEAR(s.y, -60, 0.1);
    EXPECT_NEAR(spinner->displayObject()->rotation, 100, 0.1);
    EXPECT_NEAR(spinner->angularVelocity(), 100, 1e-3);
    EXPECT_EQ(spinner->displayObject()->x, 160) << "turning in place moves nothing";
}

TEST_F(PhysicsWorld, MovingTheDisplayObjectMovesTheBody) {
    Body* b = box(0, 0, 10, 10, BodyType::Dynamic);
    b->setLinearVelocity(60, 0);
    DisplayObject& o = *b->displayObject();

    // Game code places the object before the step...
    o.x = 500;
    o.y = 200;
    o.rotation = 45;
    physics.update();
    // update() takes over the object's new place first and then steps: 500 plus 60 units/s for
    // 1/60 s gives 501.
    EXPECT_NEAR(b->position().x, 501, 1e-3);
    EXPECT_NEAR(b->position().y, 200, 1e-3);
    EXPECT_NEAR(b->angle(), 45, 1e-3);
    EXPECT_NEAR(b->linearVelocity().x, 60, 1e-3) << "a teleport keeps the velocity";

    // ... or a tween moves it between the step and the sync: the object wins.
    o.x = 700;
    // The body stands at 501 after the step, but the sync must carry 700 into the body instead of
    // writing 501 over the object.
    physics.syncDisplayObjects();
    EXPECT_EQ(o.x, 700);
    EXPECT_EQ(b->position().x, 700);

    // Setting the body moves the object at once, and reads back exactly.
    b->setPosition(123.4f, 56.7f);
    b->setAngle(33.3f);
    // Compared exactly on purpose: converting units to metres and back can change the last bits of
    // a float, so the values set must be returned unrounded.
    EXPECT_EQ(o.x, 123.4f);
    EXPECT_EQ(o.rotation, 33.3f);
    EXPECT_EQ(b->position().x, 123.4f);
    EXPECT_EQ(b->position().y, 56.7f);
    EXPECT_EQ(b->angle(), 33.3f);
}

TEST_F(PhysicsWorld, DestroyedDisplayObjectsTakeTheirBodiesAlong) {
    Body* keep = box(0, 0, 10, 10, BodyType::Dynamic);
    Body* gone = box(5, 0, 10, 10, BodyType::Dynamic);
    physics.weld(*keep, *gone, 2, 0);
    Group* sub = layer.newGroup();
    for (int i = 0; i < 3; ++i) {
        physics.addBody(*sub->newRect(100.0f + 20.0f * static_cast<float>(i), 0, 10, 10), {});
    }
    ASSERT_EQ(physics.bodyCount(), 5u);

    // From here gone points to a destroyed body and must not be used. The weld has to go too, or
    // keep would still be tied to it.
    gone->displayObject()->removeSelf();
    EXPECT_EQ(physics.bodyCount(), 4u);
    std::vector<Body*> assembly;
    physics.assembly(*keep, assembly);
    EXPECT_EQ(assembly.size(), 1u) << "the weld went with the body";

    // Removing the group reaches the three rectangles inside it, so their bodies drop out without
    // being named one by one.
    sub->removeSelf();
    EXPECT_EQ(physics.bodyCount(), 1u);
    keep->setLinearVelocity(30, 0);
    step(10);  // the remaining body still steps
    // 30 units/s over 10/60 s is 5 units.
    EXPECT_NEAR(keep->position().x, 5, 0.1);
    EXPECT_TRUE(physics.removeBody(*keep));
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_NE(layer.numChildren(), 0u) << "removing a body leaves its display object";
}

TEST_F(PhysicsWorld, MalformedFixturesBuildNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<float> shape;
        float radius;
        float density;
        float w;  // display object size
    };
    const Case bad[] = {
        {"odd number of coordinates", {0, 0, 10, 0, 10}, 0, 0, 10},
        {"two corners", {0, 0, 10, 0}, 0, 0, 10},
        {"nine corners", {0, 0, 10, 0, 20, 5, 25, 15, 20, 25, 10, 30, 0, 30, -5, 20, -5, 10}, 0, 0, 10},
        {"not convex", {0, 0, 20, 0, 5, 5, 0, 20}, 0, 0, 10},
        {"a star", {0, -10, 6, 8, -9, -3, 9, -3, -6, 8}, 0, 0, 10},
        {"all on a line", {0, 0, 10, 10, 20, 20}, 0, 0, 10},
        {"corners on top of each other", {0, 0, 0.01f, 0, 0, 0.01f}, 0, 0, 10},
        {"not a number", {0, 0, nan, 0, 0, 10}, 0, 0, 10},
        {"negative radius", {}, -5, 0, 10},
        {"polygon and radius", {0, 0, 10, 0, 0, 10}, 5, 0, 10},
        {"negative density", {}, 0, -1, 10},
        {"box of a zero-size object", {}, 0, 0, 0},
    };
    std::vector<std::string> lines;
    // The sink still receives lines while the log is quiet, which lets the loop count them.
    const LogSink old = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    setLogQuiet(true);
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        FixtureDef f;
        f.shape = c.shape;
        f.radius = c.radius;
        f.density = c.density;
        lines.clear();
        // A good fixture first: a bad one after it must still leave no half-built body.
        Rect* r = layer.newRect(0, 0, c.w, c.w);
        EXPECT_EQ(physics.addBody(*r, BodyDef{BodyType::Dynamic, {FixtureDef{}, f}}), nullptr);
        EXPECT_EQ(lines.size(), 1u);
        // polygonProblem() judges corners alone, so cases that fail by radius, density or object
        // size are skipped. The triangle given together with a radius is a valid polygon by
        // itself.
        if (!c.shape.empty() && c.radius == 0) {
            EXPECT_NE(polygonProblem(c.shape), "") << "tools see the same verdict";
        }
    }
    setLogQuiet(false);
    // The sink holds a reference to the local lines vector, so it must be replaced before the test
    // returns.
    setLogSink(old);
    EXPECT_EQ(physics.bodyCount(), 0u);

    const Case good[] = {
        {"clockwise on screen", {0, 0, 10, 0, 10, 10, 0, 10}, 0, 0, 10},
        {"counter-clockwise", {0, 0, 0, 10, 10, 10, 10, 0}, 0, 0, 10},
        {"a quad with a repeated corner is a triangle", {0, 0, 10, 0, 10, 0, 0, 10}, 0, 0, 10},
        {"corners along an edge", {0, 0, 5, 0, 10, 0, 10, 10, 0, 10}, 0, 0, 10},
        {"eight corners", {-12, -14, -10, -17, -7, -20, 7, -20, 10, -17, 12, -14, 12, 20, -12, 20}, 0, 0, 10},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.what);
        FixtureDef f;
        f.shape = c.shape;
        // Both windings are accepted, and repeated or in-line corners are tolerated as long as a
        // real convex area remains.
        EXPECT_NE(box(0, 0, c.w, c.w, BodyType::Dynamic, f), nullptr);
        EXPECT_EQ(polygonProblem(c.shape), "");
    }
}

}  // namespace
}  // namespace eng::test
