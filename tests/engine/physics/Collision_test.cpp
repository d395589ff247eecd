/*
 * Builds small physics scenes, runs them for some frames and checks which contacts reach the
 * collision listeners, in what order and from whose point of view. Listeners on the world or on
 * single bodies note each event as it is delivered, and the assertions look at those notes
 * afterwards. The cases also cover events that are held until the next update, handlers that tear
 * down what they are being told about, collision filters, and the box a body gets when no shape is
 * given.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CollisionFilterBuilder.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

// Holds copies of names and numbers with no pointers, so a record can be checked after the handler
// has returned, whatever became of the bodies.
struct Seen {
    CollisionPhase phase;
    std::string self, other;
    int selfNumber, otherNumber;
    int selfFixture, otherFixture;
    bool selfSensor, otherSensor;
};

Seen seen(const CollisionEvent& e) {
    return {e.phase,
            e.self.body->collisionName,
            e.other.body->collisionName,
            e.self.body->collisionNumber,
            e.other.body->collisionNumber,
            e.self.fixtureIndex,
            e.other.fixtureIndex,
            e.self.isSensor,
            e.other.isSensor};
}

using Collisions = PhysicsTest;

TEST_F(Collisions, BeganAndEndedReachWorldAndBodyListenersAfterTheStep) {
    // A wall of two fixtures; the ball can only reach the second.
    Rect* wallObject = layer.newRect(0, 0, 10, 10);
    // Listed first so that the part the ball reaches has index 1. An index that was always
    // reported as 0 would then be noticed.
    FixtureDef far;
    far.shape = {500, 0, 520, 0, 520, 20};
    FixtureDef near;
    near.shape = {-50, -10, 50, -10, 50, 10, -50, 10};
    Body* wall = physics.addBody(*wallObject, BodyDef{BodyType::Static, {far, near}});
    ASSERT_NE(wall, nullptr);
    wall->collisionName = "Barrier";
    wall->collisionNumber = 7;
    FixtureDef round;
    round.radius = 10;
    Body* ball = box(0, -60, 20, 20, BodyType::Dynamic, round, "Ball");
    ball->collisionNumber = 3;
    // At 10 units a frame the ball's edge, at y -50, needs about 4 frames to reach the top of the
    // near fixture at y -10. The loop below allows 30.
    ball->setLinearVelocity(0, 600);

    std::vector<Seen> world, ballSaw, wallSaw;
    // Stays true only if a body could be created in every world event. The test bodies go to 900,
    // 900, clear of ball and wall, so they add no contacts.
    bool couldBuild = true;
    physics.setCollisionListener([&](const CollisionEvent& e) {
        world.push_back(seen(e));
        // Box2D refuses new bodies while it steps; here the step is over.
        couldBuild = couldBuild && box(900, 900, 4, 4, BodyType::Static) != nullptr;
    });
    ball->setCollisionListener([&](const CollisionEvent& e) { ballSaw.push_back(seen(e)); });
    wall->setCollisionListener([&](const CollisionEvent& e) { wallSaw.push_back(seen(e)); });

    for (int i = 0; i < 30 && world.empty(); ++i) {
        step(1);
    }
    ASSERT_EQ(world.size(), 1u);
    EXPECT_TRUE(couldBuild);
    // Sends the ball back the way it came, so the contact ends and the second event follows.
    ball->setLinearVelocity(0, -600);
    step(20);

    ASSERT_EQ(world.size(), 2u);
    ASSERT_EQ(ballSaw.size(), 2u);
    ASSERT_EQ(wallSaw.size(), 2u);
    const CollisionPhase phases[] = {CollisionPhase::Began, CollisionPhase::Ended};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ballSaw[i].phase, phases[i]);
        // Each body's own listener sees itself first, with its fixture's index.
        EXPECT_EQ(ballSaw[i].self, "Ball");
        EXPECT_EQ(ballSaw[i].selfNumber, 3);
        EXPECT_EQ(ballSaw[i].other, "Barrier");
        EXPECT_EQ(ballSaw[i].otherNumber, 7);
        EXPECT_EQ(ballSaw[i].otherFixture, 1);
        EXPECT_EQ(wallSaw[i].self, "Barrier");
        EXPECT_EQ(wallSaw[i].selfFixture, 1);
        EXPECT_EQ(wallSaw[i].other, "Ball");
        EXPECT_FALSE(wallSaw[i].selfSensor || wallSaw[i].otherSensor);
        // The world listener may get the two bodies in either order, so the check asks just that
        // exactly one of them is the ball.
        EXPECT_TRUE((world[i].self == "Ball") != (world[i].other == "Ball"));
    }
}

TEST_F(Collisions, SensorOverlapsCount) {
    struct Case {
        const char* what;
        bool gateIsSensor, moverIsSensor;
    };
    for (const Case& c : {Case{"solid through a sensor", true, false}, Case{"sensor through a solid", false, true},
                          Case{"sensor through a sensor", true, true}}) {
        SCOPED_TRACE(c.what);
        // Restarting gives each case a fresh world, without the gate and mover of the case before.
        physics.stop();
        physics.start();
        FixtureDef gateFixture;
        gateFixture.isSensor = c.gateIsSensor;
        box(0, 0, 20, 200, BodyType::Static, gateFixture, "Gate");
        FixtureDef moverFixture;
        moverFixture.isSensor = c.moverIsSensor;
        Body* mover = box(-100, 0, 10, 10, BodyType::Dynamic, moverFixture, "Mover");
        mover->setLinearVelocity(600, 0);  // 10 units a frame: through in a few frames
        std::vector<Seen> got;
        mover->setCollisionListener([&](const CollisionEvent& e) { got.push_back(seen(e)); });
        // 40 frames at 10 units carry the mover from x -100 to about 300, right through the gate
        // at -10 to 10, so the contact both begins and ends.
        step(40);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].phase, CollisionPhase::Began);
        EXPECT_EQ(got[1].phase, CollisionPhase::Ended);
        // The listener belongs to the mover, so "self" is the mover and "other" the gate.
        EXPECT_EQ(got[0].selfSensor, c.moverIsSensor);
        EXPECT_EQ(got[0].otherSensor, c.gateIsSensor);
        EXPECT_GT(mover->position().x, 100) << "a sensor never stops anything";
    }
}

TEST_F(Collisions, ContactsEndedBetweenStepsArriveWithTheNextUpdate) {
    box(0, 0, 40, 40, BodyType::Static, sensor(), "Zone");
    Body* probe = box(0, 0, 10, 10, BodyType::Dynamic, {}, "Probe");
    std::vector<Seen> got;
    physics.setCollisionListener([&](const CollisionEvent& e) { got.push_back(seen(e)); });
    step(1);
    ASSERT_EQ(got.size(), 1u);
    probe->setActive(false);  // ends the contact now, outside any step
    // The contact is over, but its event is held back, so setActive does not call a listener in
    // the middle of the caller's code.
    EXPECT_EQ(got.size(), 1u);
    step(1);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].phase, CollisionPhase::Ended);
}

// A ball lying in two overlapping walls touches both in the first step: two
// events, and the first handler tears something down.
TEST_F(Collisions, HandlersMayRemoveBodiesOrStopTheWorld) {
    // Each event goes to the world listener, then to both bodies' own: six
    // calls for two events, unless the teardown cuts them short.
    struct Case {
        const char* what;
        int calls;
    };
    // Removing the ball leaves 1 call, since it takes part in both contacts and everything still
    // waiting is dropped. Removing one wall cuts the first event short after 1 call, but the other
    // wall's event still makes its 3. With no teardown it is 2 events times 3 listeners.
    const Case cases[] = {{"remove the ball", 1}, {"ball's display object removes itself", 1},
                          {"remove the first wall", 1 + 3}, {"stop the world", 1}, {"destroy the layer", 1},
                          {"nothing", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics.stop();
        physics.start();
        layer.clear();
        // Sensor walls: nothing pushes the ball out, so nothing ends by itself.
        Body* wallA = box(-10, 0, 40, 40, BodyType::Static, sensor(), "Wall");
        Body* wallB = box(10, 0, 40, 40, BodyType::Static, sensor(), "Wall");
        Body* ball = box(0, 0, 10, 10, BodyType::Dynamic, {}, "Ball");
        int delivered = 0;
        // A std::string, so that the comparisons below look at the text and not at the addresses
        // of literals.
        const std::string what = c.what;
        physics.setCollisionListener([&](const CollisionEvent& e) {
            ++delivered;
            // The teardown happens in the first call alone; later calls are just counted. If the
            // first call came from the second wall, the counts would be the same.
            if (delivered > 1) {
                return;
            }
            EXPECT_TRUE(e.between("Ball", "Wall"));
            if (what == "remove the ball") {
                EXPECT_TRUE(physics.removeBody(*e.side("Ball")->body));
                EXPECT_TRUE(e.side("Ball")->body->isRemoved()) << "still safe to look at inside the handler";
            } else if (what == "ball's display object removes itself") {
                e.side("Ball")->body->displayObject()->removeSelf();
            } else if (what == "remove the first wall") {
                physics.removeBody(*e.side("Wall")->body);
            } else if (what == "stop the world") {
                physics.stop();
            } else if (what == "destroy the layer") {
                layer.clear();
            }
        });
        // The bodies' own listeners add to the same counter, so it covers the calls of all three
        // kinds of listener for an event.
        for (Body* b : {wallA, wallB, ball}) {
            b->setCollisionListener([&](const CollisionEvent&) { ++delivered; });
        }
        physics.update();
        EXPECT_EQ(delivered, c.calls);
        step(30);  // the ended contacts of whatever went are never handed out
        EXPECT_EQ(delivered, c.calls);
    }
}

// Filters as the builder makes them: "Car" and "OpCar" collide only with
// "Start", whose category is 1, which every default body shares.
TEST_F(Collisions, FiltersFromTheBuilderDecideWhoTouches) {
    // The names get categories 1, 2 and 4 in this order. Start's mask becomes 2 + 4 = 6, and the
    // masks of Car and OpCar become 1.
    CollisionFilterBuilder filters;
    filters.addName("Start");
    filters.addName("Car");
    filters.addName("OpCar");
    filters.collide("Car", "Start");
    filters.collide("OpCar", "Start");

    const auto withFilter = [&](const char* name) {
        FixtureDef f;
        f.filter = *filters.filter(name);
        return f;
    };
    // Everything overlaps at the origin; dynamic bodies so that every pair could touch.
    box(0, 0, 20, 20, BodyType::Dynamic, withFilter("Car"), "Car");
    box(0, 0, 20, 20, BodyType::Dynamic, withFilter("OpCar"), "OpCar");
    box(0, 0, 20, 20, BodyType::Dynamic, sensor(), "Default");
    box(0, 0, 20, 20, BodyType::Dynamic, withFilter("Start"), "Start");

    std::vector<std::pair<std::string, std::string>> touching;
    physics.setCollisionListener([&](const CollisionEvent& e) {
        if (e.phase == CollisionPhase::Began) {
            touching.emplace_back(e.self.body->collisionName, e.other.body->collisionName);
        }
    });
    // A single update is enough, since everything overlaps from the start, and it leaves no time
    // for the solid bodies to push each other apart.
    physics.update();
    const auto touched = [&](const std::string& a, const std::string& b) {
        for (const auto& [x, y] : touching) {
            if ((x == a && y == b) || (x == b && y == a)) {
                return true;
            }
        }
        return false;
    };
    struct Pair {
        const char *a, *b;
        bool touch;
    };
    // Box2D lets two fixtures touch when each one's mask holds the other's category. A default
    // body has category 1 and a full mask, so Car's mask of 1 accepts it, but Start's mask of 6
    // does not. Car and OpCar refuse each other, as 1 and 4 share no bit.
    for (const Pair& p : {Pair{"Car", "Start", true}, Pair{"OpCar", "Start", true}, Pair{"Car", "Default", true},
                          Pair{"OpCar", "Default", true}, Pair{"Car", "OpCar", false},
                          Pair{"Start", "Default", false}}) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        EXPECT_EQ(touched(p.a, p.b), p.touch);
    }
    // Exactly the four pairs expected to touch, so no pair was reported twice and no other pair
    // slipped in.
    EXPECT_EQ(touching.size(), 4u);
}

// Without a shape the body is a box covering the object as drawn, whatever its anchor.
TEST_F(Collisions, DefaultBoxCoversTheDisplayObject) {
    Rect* panel = layer.newRect(100, 100, 40, 20);
    panel->anchorX = 0;
    panel->anchorY = 0;  // covers x 100..140, y 100..120
    ASSERT_NE(physics.addBody(*panel, BodyDef{BodyType::Static, {sensor()}}), nullptr);
    struct Probe {
        float x, y;
        bool inside;
    };
    // A box wrongly centred on the anchor would cover x 80 to 120 and y 90 to 110. It would miss
    // the probe at 135, 115 and catch the one at 120, 95, so these points tell the two placements
    // apart.
    for (const Probe& p : {Probe{105, 105, true}, Probe{135, 115, true}, Probe{95, 110, false},
                           Probe{120, 95, false}, Probe{145, 110, false}, Probe{120, 125, false}}) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        // The probe is 2 units wide and each point lies at least 5 from the panel's edges, so the
        // result does not hang on rounding or on Box2D's thin margin around shapes.
        Body* probe = box(p.x, p.y, 2, 2, BodyType::Dynamic);
        int began = 0;
        probe->setCollisionListener([&](const CollisionEvent&) { ++began; });
        physics.update();
        EXPECT_EQ(began > 0, p.inside);
        physics.removeBody(*probe);
    }
}

}  // namespace
}  // namespace eng::test
