#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

using MassRule = PhysicsTest;

// A 30 × 30 box is one metre square; a radius of 30 units is one metre.
TEST_F(MassRule, MassAndInertiaPerBodyKind) {
    struct Case {
        const char* what;
        BodyType type;
        float density;
        float radius;
        float mass;
        float inertia;  // about the centre of mass
    };
    const Case cases[] = {
        {"dynamic box without density counts as 1 kg", BodyType::Dynamic, 0, 0, 1, 1.0f / 6},
        {"dynamic box keeps its density's mass", BodyType::Dynamic, 2, 0, 2, 2.0f / 6},
        {"dynamic circle without density counts as 1 kg", BodyType::Dynamic, 0, 30, 1, 0.5f},
        {"static body has no mass", BodyType::Static, 0, 0, 0, 0},
        {"kinematic body has no mass", BodyType::Kinematic, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureDef f;
        f.density = c.density;
        f.radius = c.radius;
        Body* b = box(0, 0, 30, 30, c.type, f);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->mass(), c.mass, 1e-5);
        EXPECT_NEAR(b->inertia(), c.inertia, 1e-5);
    }
}

TEST_F(MassRule, AWeightlessBodyCanBeGivenAnotherMass) {
    Rect* r = layer.newRect(0, 0, 30, 30);
    BodyDef def;
    def.fixtures.resize(1);
    def.weightlessMass = 0.15f;
    Body* b = physics.addBody(*r, def);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->mass(), 0.15f, 1e-6);
    EXPECT_NEAR(b->inertia(), 0.15f / 6, 1e-6);
    b->setFixedRotation(true);
    b->setFixedRotation(false);
    EXPECT_NEAR(b->mass(), 0.15f, 1e-6);

    for (const float bad : {0.0f, -1.0f, std::nanf("")}) {
        def.weightlessMass = bad;
        EXPECT_EQ(physics.addBody(*layer.newRect(0, 0, 30, 30), def), nullptr) << bad;
    }
}

TEST_F(MassRule, SurvivesFixedRotationChanges) {
    Body* b = box(0, 0, 30, 30, BodyType::Dynamic);
    b->setFixedRotation(true);
    EXPECT_NEAR(b->mass(), 1, 1e-6);
    EXPECT_EQ(b->inertia(), 0);
    b->setFixedRotation(false);
    EXPECT_NEAR(b->mass(), 1, 1e-6);
    EXPECT_NEAR(b->inertia(), 1.0f / 6, 1e-5);
}

// Six 1 kg parts welded to a light engine, pushed by 5 N on a 3/s-damped
// engine, reach about 23 units/s after 1 s and 208 after 10 s.
TEST_F(MassRule, WeldedAssemblyReachesMeasuredSpeeds) {
    const Car car = Car::build(*this, 0, 0);
    float total = car.engine->mass() + car.hull->mass();
    for (const Body* s : car.sensors) {
        total += s->mass();
    }
    EXPECT_NEAR(total, 6.06f, 0.005f);

    car.engine->setLinearDamping(3);
    float speedAt1s = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        car.drive(5);
        step(1);
        if (frame == 60) {
            speedAt1s = length(car.engine->linearVelocity());
        }
    }
    EXPECT_NEAR(speedAt1s, 23, 1.5);
    EXPECT_NEAR(length(car.engine->linearVelocity()), 208, 6);
    // The whole assembly moves as one, up the screen (heading 0).
    EXPECT_NEAR(length(car.hull->linearVelocity()), length(car.engine->linearVelocity()), 0.5);
    EXPECT_LT(car.hull->position().y, -1000);
}

// The engine alone is steered (fixed rotation, angle set each frame); the
// hull and its side sensors must turn with it through the welds.
TEST_F(MassRule, WeldedSensorsStayOnTheSidesThroughATurn) {
    const Car car = Car::build(*this, 0, 0);
    car.engine->setLinearDamping(3);
    for (int frame = 0; frame < 240; ++frame) {
        if (car.engine->angle() < 90) {
            car.engine->setAngle(car.engine->angle() + 3);
        }
        car.drive(5);
        step(1);
    }
    EXPECT_NEAR(car.engine->angle(), 90, 1e-4);
    EXPECT_NEAR(car.hull->angle(), 90, 0.5);
    for (std::size_t i = 0; i < car.sensors.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Vec2 want = car.expectedSensorPosition(i);
        const Vec2 got = car.sensors[i]->position();
        EXPECT_NEAR(got.x, want.x, 0.5);
        EXPECT_NEAR(got.y, want.y, 0.5);
        EXPECT_NEAR(angleGap(car.sensors[i]->angle(), 90), 0, 0.5);
    }
    // Heading right: the left sensor is now above the hull, the right one below.
    EXPECT_LT(car.sensors[0]->position().y, car.hull->position().y - 11);
    EXPECT_GT(car.sensors[1]->position().y, car.hull->position().y + 11);
    // And the display objects show it.
    EXPECT_EQ(car.sensors[0]->displayObject()->y, car.sensors[0]->position().y);
    EXPECT_NEAR(car.hull->displayObject()->rotation, car.hull->angle(), 1e-4);
}

}  // namespace
}  // namespace eng::test
