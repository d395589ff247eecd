#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

using Assembly = PhysicsTest;

// Largest visible turn of any welded body against the engine's heading.
float worstVisibleGap(const Car& car) {
    float worst = std::abs(angleGap(car.hull->displayObject()->rotation, car.engine->angle()));
    for (const Body* s : car.sensors) {
        worst = std::max(worst, std::abs(angleGap(s->displayObject()->rotation, car.engine->angle())));
    }
    return worst;
}

// Steering that unwraps the heading by a whole turn now and then, as a
// heading chasing a target across ±180 does.
float runUnwrapping(PhysicsTest& t, const Car& car, bool wholeAssembly) {
    car.engine->setLinearDamping(3);
    float worst = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const float heading = car.engine->angle();
        if (frame % 40 == 20) {
            const float turn = heading > 0 ? -360.0f : 360.0f;
            if (wholeAssembly) {
                t.physics.rotateAssembly(*car.engine, turn);
            } else {
                car.engine->setAngle(heading + turn);
            }
        }
        car.drive(5);
        t.step(1);
        worst = std::max(worst, worstVisibleGap(car));
    }
    return worst;
}

TEST_F(Assembly, UnwrappingTheHeadingTurnsNothingVisibly) {
    const Car car = Car::build(*this, 0, 0);
    physics.rotateAssembly(*car.engine, 170);
    step(1);
    EXPECT_LT(worstVisibleGap(car), 0.01) << "a general turn keeps the assembly together";
    for (std::size_t i = 0; i < car.sensors.size(); ++i) {
        EXPECT_NEAR(length({car.sensors[i]->position().x - car.expectedSensorPosition(i).x,
                            car.sensors[i]->position().y - car.expectedSensorPosition(i).y}),
                    0, 0.05);
    }
    EXPECT_LT(runUnwrapping(*this, car, true), 0.5);
}

// The same unwrap on the engine alone: the welds then spin the hull and the
// sensors a whole turn round, which is what rotateAssembly prevents.
TEST_F(Assembly, UnwrappingTheEngineAloneSpinsTheWeldedBodies) {
    const Car car = Car::build(*this, 0, 0);
    physics.rotateAssembly(*car.engine, 170);
    EXPECT_GT(runUnwrapping(*this, car, false), 45);
}

// A rescue that puts the car somewhere else must move every welded body,
// or the welds drag the moved ones back.
TEST_F(Assembly, TranslatingMovesTheWholeAssemblyForGood) {
    const Car car = Car::build(*this, 0, 0);
    physics.rotateAssembly(*car.engine, 90);
    std::vector<Body*> all;
    physics.assembly(*car.engine, all);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.front(), car.engine);
    std::vector<Vec2> before;
    for (const Body* b : all) {
        before.push_back(b->position());
    }
    physics.translateAssembly(*car.hull, 400, -250);
    step(60);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(all[i]->position().x, before[i].x + 400, 0.05);
        EXPECT_NEAR(all[i]->position().y, before[i].y - 250, 0.05);
        EXPECT_EQ(all[i]->displayObject()->x, all[i]->position().x);
    }
}

}  // namespace
}  // namespace eng::test
