#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "RaceFixture.h"
#include "engine/core/Random.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "race/Driving.h"
#include "race/RunBounds.h"

namespace {

using race::RaceState;
using race_testing::RaceFixture;
using race_testing::RaceSetup;

// ---- steering rules --------------------------------------------------------------

TEST(Steering, TargetHeadingPointsAtTheMarker) {
    struct Case {
        eng::Vec2 marker;
        int heading;
    };
    const Case cases[] = {
        {{0, -100}, 0},      // straight up
        {{100, 0}, 90},      // right
        {{-100, 0}, -90},    // left
        {{0, 100}, -180},    // down
        {{-1, -100}, 0},     // 89.4 degrees rounds up to 90
        {{1, -100}, 1},      // 90.6 rounds up to 91
        {{100, -1}, 90},     // just above the right: 179.4 rounds up to 180
        {{100, 1}, -269},    // just below it: the other end of atan2's range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(race::targetHeading({0, 0}, c.marker), c.heading) << c.marker.x << "," << c.marker.y;
    }
}

TEST(Steering, UnwrapTestsRunInOrderOnEachOthersResult) {
    struct Case {
        float r;
        int target;
        float unwrapped;
    };
    const Case cases[] = {
        {-200, 90, 160},    // h > 0, r < -180: |360 - |r||
        {-181, 10, 179},
        {-200, 0, -200},    // h = 0 is not above 0
        {10, -200, -350},   // h < -180, r > 0
        {190, -10, -170},   // h < 0, r > 180
        {190, -200, -170},  // the second test fires; the third then sees -170
        {200, -269, -160},
        {170, 90, 170},     // nothing to unwrap
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(race::unwrapHeading(c.r, c.target), c.unwrapped) << c.r << " toward " << c.target;
    }
}

TEST(Steering, StepsThreeDegreesAndSettlesJustBelowTheTarget) {
    struct Case {
        float r;
        int target;
        float stepped;
    };
    const Case cases[] = {
        {0, 10, 3}, {10, 0, 7}, {8, 10, 8}, {12, 10, 9}, {10, 10, 10}, {-267, -269, -270},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(race::stepHeading(c.r, c.target), c.stepped) << c.r << " toward " << c.target;
    }
}

TEST_F(RaceFixture, UnwrappingEveryFrameTurnsNothingOfTheCar) {
    // A marker exactly to the right flips the target between 90 and -269
    // each frame, and the heading with it by 360 degrees.
    RaceSetup setup;
    setup.world = 1;
    setup.track = 2;  // starts facing right
    openRace(setup);
    ASSERT_EQ(scene().grid().heading, 90);
    stepToStart();
    race::CarAssembly& car = scene().playerCar();
    eng::DisplayObject& marker = scene().checkpointMarker(state().player.nextCheckpoint);
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        const eng::Vec2 e = car.enginePosition();
        marker.x = e.x + 300;
        marker.y = e.y + (frame % 2 == 0 ? 1.0f : -1.0f);
        driver().step();
        lowest = std::min(lowest, car.heading());
        highest = std::max(highest, car.heading());

        const float bodyTurn = std::remainder(car.carBody->angle() - car.heading(), 360.0f);
        ASSERT_NEAR(bodyTurn, 0, 1.0) << "frame " << frame;
        ASSERT_LT(std::fabs(car.carBody->angularVelocity()), 30.0f) << "frame " << frame;
        // The left side sensor stays 12 units to the left of the heading.
        const double rad = (car.heading() - 90.0) * 3.14159265358979 / 180.0;
        const eng::Vec2 left{static_cast<float>(e.x + 12 * std::sin(rad)), static_cast<float>(e.y - 12 * std::cos(rad))};
        const eng::Vec2 s = car.sensorBodies[1]->position();
        ASSERT_NEAR(s.x, left.x, 1.5) << "frame " << frame;
        ASSERT_NEAR(s.y, left.y, 1.5) << "frame " << frame;
    }
    EXPECT_LT(lowest, -180.0f);  // the heading really did jump round
    EXPECT_GT(highest, 0.0f);
}

// ---- throttle and boost ----------------------------------------------------------------

TEST_F(RaceFixture, BoostFiresPastSixtyUnitsUpAndLastsThreeSeconds) {
    openRace();
    stepToStart();
    eng::Sprite& flame = scene().nitroFlame();
    driver().touchDown(160, 400);
    EXPECT_TRUE(state().throttle);
    driver().touchMove(160, 340);  // exactly 60 up: nothing
    EXPECT_EQ(flame.alpha, 0);
    EXPECT_EQ(state().nitroCount, 3);

    driver().touchMove(160, 339);  // 61 up
    EXPECT_EQ(flame.alpha, 1);
    EXPECT_EQ(state().nitroCount, 2);
    EXPECT_EQ(scene().hud().nitroCount->text(), "2/5");
    driver().touchMove(160, 330);  // a boost runs: no second one
    EXPECT_EQ(state().nitroCount, 2);

    driver().step(179);  // 3000 ms is 180 frames
    EXPECT_EQ(flame.alpha, 1);
    driver().step(1);
    EXPECT_EQ(flame.alpha, 0);
    // The finger stayed up: its next movement fires the next boost.
    driver().touchMove(160, 331);
    EXPECT_EQ(flame.alpha, 1);
    EXPECT_EQ(state().nitroCount, 1);
    EXPECT_EQ(scene().stats().boosts, 2);
}

TEST_F(RaceFixture, NoBoostBeforeTheStartInThePlainModeOrWithoutNitro) {
    struct Case {
        const char* mode;
        int nitro;
        bool started;
    };
    const Case cases[] = {{"", 3, false}, {"x", 3, true}, {"", 0, true}};
    for (const Case& c : cases) {
        RaceSetup setup;
        setup.gameMode = c.mode;
        setup.nitro = c.nitro;
        openRace(setup);
        if (c.started) {
            stepToStart();
        }
        driver().touchDown(160, 400);
        driver().touchMove(160, 300);
        EXPECT_EQ(scene().nitroFlame().alpha, 0) << "mode \"" << c.mode << "\" nitro " << c.nitro;
        EXPECT_EQ(state().nitroCount, c.nitro);
        m_game.reset();
    }
}

TEST_F(RaceFixture, LiftingEitherOfTwoFingersLetsGoAndAMovementTakesItAgain) {
    openRace();
    stepToStart();
    driver().touchDown(100, 400, 1);
    driver().touchDown(200, 400, 2);
    driver().touchUp(100, 400, 1);
    EXPECT_FALSE(state().throttle);
    driver().touchMove(200, 405, 2);
    EXPECT_TRUE(state().throttle);
    driver().touchUp(200, 405, 2);
    EXPECT_FALSE(state().throttle);
}

// ---- wall contacts ----------------------------------------------------------------------


/// A race on an open plain: no walls, and a marker far up the start heading
/// keeps the car going straight.
class OpenRoad : public RaceFixture {
protected:
    void removeWalls() {
        eng::Group& world = scene().worldLayer();
        std::vector<eng::Body*> walls;
        for (std::size_t i = 0; i < world.numChildren(); ++i) {
            if (eng::Body* b = game().app().physics.bodyOf(world.child(i));
                b != nullptr && b->collisionName == "Barrier") {
                walls.push_back(b);
            }
        }
        for (eng::Body* b : walls) {
            game().app().physics.removeBody(*b);
        }
    }

    /// Drives `frames` frames straight on; calls `each` after every frame.
    template <typename Each>
    void driveStraight(int frames, bool throttle, Each&& each) {
        const eng::Vec2 slot = scene().grid().slot1;
        const bool right = scene().grid().heading == 90;
        for (int f = 0; f < frames; ++f) {
            state().player.nextCheckpoint = 1;
            scene().checkpointMarker(1).x = slot.x + (right ? 1e7f : 0.0f);
            scene().checkpointMarker(1).y = slot.y - (right ? 0.0f : 1e7f);
            state().throttle = throttle;
            driver().step(1);
            each();
        }
    }

    float speed() {
        const eng::Vec2 v = scene().playerCar().engineBody->linearVelocity();
        return std::hypot(v.x, v.y);
    }

    float straightSpeedAfter(int frames, bool throttle) {
        driveStraight(frames, throttle, [] {});
        return speed();
    }
};

// The car gets to its pace in a couple of seconds and letting go brakes hard:
// the finger's timing before a bend is what the race is about. (With the
// density-free parts at 1 kg each, or the damping on the engine alone, the
// car took half a minute to get going and coasted on when let go.)
TEST_F(OpenRoad, TheCarReachesItsPaceInSecondsAndLettingGoBrakes) {
    openRace();
    race::CarAssembly& car = scene().playerCar();
    float mass = car.engineBody->mass() + car.carBody->mass();
    for (std::size_t n = 1; n < car.sensorBodies.size(); ++n) {
        mass += car.sensorBodies[n]->mass();
    }
    EXPECT_NEAR(mass, 0.96f, 0.01f);
    EXPECT_NEAR(mass, race::bounds::kCarMass, 1e-4);  // as the run bounds reckon it

    removeWalls();
    stepToStart();
    const auto speedAfter = [&](int frames, bool throttle) { return straightSpeedAfter(frames, throttle); };
    EXPECT_NEAR(speedAfter(60, true), 112, 8);
    const float top = speedAfter(240, true);
    EXPECT_NEAR(top, 235, 12);
    // The whole assembly moves as one.
    const eng::Vec2 hull = car.carBody->linearVelocity();
    EXPECT_NEAR(std::hypot(hull.x, hull.y), top, 1);
    // A second off the throttle takes about half the speed away.
    EXPECT_NEAR(speedAfter(60, false) / top, 0.45f, 0.05f);
}

// The race server's run check reckons the car's pace from the driving
// constants: the car must never beat that reckoning, and come close to it.
TEST_F(OpenRoad, TheCarKeepsToTheReckonedRunBounds) {
    openRace();
    removeWalls();
    stepToStart();
    float gain = 0;
    float last = 0;
    const auto watch = [&] {
        gain = std::max(gain, speed() - last);
        last = speed();
    };
    const double perSecond = race::tuning::kFramesPerSecond;
    driveStraight(900, true, watch);
    const float top = speed();
    EXPECT_LE(top, race::bounds::kTopPerFrame * perSecond);
    EXPECT_GE(top, 0.98 * race::bounds::kTopPerFrame * perSecond);
    // Three boosts in a row, then the fall back to the plain pace.
    driver().touchDown(160, 400);
    for (int boost = 0; boost < 3; ++boost) {
        driver().touchMove(160, 330 - static_cast<float>(boost));
        driveStraight(180, true, watch);
    }
    const float boosted = speed();
    EXPECT_LE(boosted, race::bounds::kBoostTopPerFrame * perSecond);
    EXPECT_GE(boosted, 0.98 * race::bounds::kBoostTopPerFrame * perSecond);
    int fade = 0;
    for (; speed() > race::bounds::kTopPerFrame * race::bounds::kSpeedMargin * perSecond; ++fade) {
        driveStraight(1, true, watch);
    }
    EXPECT_LE(fade, race::bounds::boostFadeFrames());
    EXPECT_LE(gain, race::bounds::kMostGainPerFrame * perSecond * perSecond);
    std::printf("top %.1f, boosted %.1f units/s; %d frames back under the margin; most gain %.2f units/s a frame\n",
                top, boosted, fade, gain);
}

TEST_F(RaceFixture, AWallHitCostsTheDriveUntilFortyFramesOffTheWall) {
    openRace();
    stepToStart();
    eng::Body& sensor = *scene().playerCar().sensorBodies[1];
    contact(sensor, barrier(), eng::CollisionPhase::Began);
    EXPECT_FLOAT_EQ(state().player.driveForce, 1);
    driver().step(30);
    EXPECT_FLOAT_EQ(state().player.driveForce, 1);  // no regain while on the wall

    contact(barrier(), sensor, eng::CollisionPhase::Ended);
    driver().step(39);
    EXPECT_LT(state().player.driveForce, 5);
    driver().step(1);
    EXPECT_EQ(state().player.driveForce, 5.0f);
    driver().step(10);
    EXPECT_EQ(state().player.driveForce, 5.0f);
    EXPECT_EQ(scene().stats().hits, 1);
}

TEST_F(RaceFixture, TwoHitsWithin200MsMakeOneCrashAndOneScrape) {
    openRace();
    stepToStart();
    race::CarAssembly& car = scene().playerCar();
    contact(*car.sensorBodies[1], barrier(), eng::CollisionPhase::Began);
    driver().step(5);
    EXPECT_TRUE(state().scraping);
    EXPECT_FLOAT_EQ(scene().playerSpark().xScale, 0.4f);
    contact(*car.sensorBodies[2], barrier(), eng::CollisionPhase::Began);
    driver().step(1);
    // The second hit only moves the spark to its own side's corner.
    EXPECT_EQ(state().player.hitSide, 2);
    EXPECT_NEAR(scene().playerSpark().x, car.sensors[4]->x, 0.5);
    EXPECT_NEAR(scene().playerSpark().y, car.sensors[4]->y, 0.5);
    EXPECT_FLOAT_EQ(scene().playerSpark().xScale, 0.4f);
    driver().stepMs(400);
    EXPECT_EQ(scene().stats().hits, 1);
    EXPECT_EQ(m_vibration->calls(), std::vector<int>{50});
    EXPECT_TRUE(state().player.crashReady);
    EXPECT_FALSE(state().scraping);
    EXPECT_EQ(scene().playerSpark().alpha, 0);
}

TEST_F(RaceFixture, AfterTheFinishAWallHitMakesNoEffects) {
    openRace();
    stepToStart();
    state().player.crossings = 3;
    contact(*scene().playerCar().sensorBodies[1], barrier(), eng::CollisionPhase::Began);
    driver().stepMs(300);
    EXPECT_EQ(scene().stats().hits, 0);
    EXPECT_TRUE(m_vibration->calls().empty());
    EXPECT_EQ(scene().playerSpark().alpha, 0);
}

TEST_F(RaceFixture, FirstGameShowsTheHintOnAWallHitForThreeSeconds) {
    RaceSetup setup;
    setup.firstGame = true;
    openRace(setup);
    stepToStart();
    contact(*scene().playerCar().sensorBodies[2], barrier(), eng::CollisionPhase::Began);
    EXPECT_EQ(scene().hud().firstHint->alpha, 1);
    EXPECT_FLOAT_EQ(scene().hud().hintBar->alpha, 0.5f);
    driver().stepMs(2900);
    EXPECT_EQ(scene().hud().firstHint->alpha, 1);
    driver().stepMs(1200);  // then a fade of one second
    EXPECT_EQ(scene().hud().firstHint->alpha, 0);
    EXPECT_EQ(scene().hud().hintBar->alpha, 0);
}

// ---- stuck rescue -----------------------------------------------------------------------

TEST_F(RaceFixture, ACarPressedToAWallForFourSecondsGoesBackAMarker) {
    struct Case {
        int next;
        int aimsAt;  // the next checkpoint after the rescue; the car lands on the marker before it
    };
    const Case cases[] = {{1, 2}, {2, 2}, {6, 5}};
    for (const Case& c : cases) {
        openRace();
        stepToStart();
        race::CarAssembly& car = scene().playerCar();
        state().player.nextCheckpoint = c.next;
        contact(*car.carBody, barrier(), eng::CollisionPhase::Began);
        driver().stepMs(3950);
        EXPECT_EQ(scene().stats().rescues, 0);
        driver().touchDown(160, 400);
        ASSERT_TRUE(driver().stepUntil([this] { return scene().stats().rescues == 1; }, 10)) << "next " << c.next;
        EXPECT_EQ(state().player.nextCheckpoint, c.aimsAt);
        EXPECT_FALSE(state().throttle);
        const eng::DisplayObject& marker = scene().checkpointMarker(c.aimsAt - 1);
        const eng::Vec2 e = car.enginePosition();
        // Moved whole: a frame of physics later the car is on the marker,
        // not dragged back by its sensors.
        EXPECT_NEAR(e.x, marker.x, 3.0) << "next " << c.next;
        EXPECT_NEAR(e.y, marker.y, 3.0) << "next " << c.next;
        const eng::Vec2 s = car.sensorBodies[1]->position();
        EXPECT_NEAR(std::hypot(s.x - e.x, s.y - e.y), 12.0, 1.0);
        m_game.reset();
    }
}

TEST_F(RaceFixture, LeavingTheWallBeforeFourSecondsCancelsTheRescue) {
    openRace();
    stepToStart();
    eng::Body& body = *scene().playerCar().carBody;
    contact(body, barrier(), eng::CollisionPhase::Began);
    driver().stepMs(3000);
    contact(body, barrier(), eng::CollisionPhase::Ended);
    contact(body, barrier(), eng::CollisionPhase::Began);  // a new contact starts a new 4 s
    driver().stepMs(3000);
    EXPECT_EQ(scene().stats().rescues, 0);
    contact(body, barrier(), eng::CollisionPhase::Ended);
    driver().stepMs(3000);
    EXPECT_EQ(scene().stats().rescues, 0);
}

// ---- skids ---------------------------------------------------------------------------------

TEST(Skids, StartAfterThirtyOneFramesTurningOneWayAndLastTheDrawnLength) {
    RaceState s;
    eng::Random random(7);
    float heading = 0;
    auto turn = [&](float by, bool allowed = true) {
        const float before = heading;
        heading += by;
        return race::skidStep(s, before, heading, allowed, random);
    };
    for (int frame = 1; frame <= 30; ++frame) {
        ASSERT_FALSE(turn(3)) << frame;
    }
    const int length = s.skidLength;  // drawn on the last frame without a skid
    EXPECT_GE(length, 30);
    EXPECT_LE(length, 60);
    int skidding = 0;
    while (turn(3)) {
        ++skidding;
    }
    EXPECT_EQ(skidding, length);
    // The counter starts again: 30 more frames without marks.
    for (int frame = 2; frame <= 30; ++frame) {
        ASSERT_FALSE(turn(3)) << frame;
    }
    EXPECT_TRUE(turn(3));
    // A turn the other way ends the skid at once and counts from naught.
    EXPECT_FALSE(turn(-3));
    EXPECT_EQ(s.turnCounter, -1);
    // Holding the heading neither counts nor resets.
    EXPECT_FALSE(turn(0));
    EXPECT_EQ(s.turnCounter, -1);
    // After the finish nothing skids.
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_FALSE(turn(-3, false));
    }
}

}  // namespace
