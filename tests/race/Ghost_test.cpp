/*
 * Tests the opponent's ghost car, first as pure functions and then inside a running race. The pure
 * tests feed playbackStep one call per frame and check position, interpolation and the move from
 * Playing to Ended. The race tests write a run as text, open the race on it, step past the start
 * and then look at the two things that show the ghost: a grid picture beside the path and the
 * ghost car on it. They follow the ghost through its grid phase, playback, free driving and wall
 * hits, and through runs that can't be read, where it stays parked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "RaceFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/physics/Body.h"
#include "race/Ghost.h"
#include "race/RaceState.h"
#include "race/RecordedRun.h"

namespace {

using race::Playback;
using race::RecordedRun;
using race_testing::RaceFixture;
using race_testing::RaceSetup;

/// A run whose sample k lies at (10 k, -k).
RecordedRun countingRun(int samples) {
    RecordedRun run;
    // Counts from 1 so that sample number and frame number agree up to 50: sample 50 is (500,
    // -50).
    for (int k = 1; k <= samples; ++k) {
        run.xs.push_back(10 * k);
        run.ys.push_back(-k);
    }
    return run;
}

// Alpha is the distance over 100, held between 0.3 and 1: 50 gives 0.5 and 99 gives 0.99, while 0
// is raised to 0.3 and 1000 cut to 1.
TEST(GhostFading, TurnsSeeThroughNearThePlayer) {
    const struct {
        float distance;
        float alpha;
    } cases[] = {{0, 0.3f}, {30, 0.3f}, {50, 0.5f}, {99, 0.99f}, {100, 1}, {1000, 1}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(race::ghostAlpha(c.distance), c.alpha) << c.distance;
    }
}

TEST(GhostPlayback, ShowsEachSampleOnTheFrameItWasTakenAndInterpolatesBetween) {
    const RecordedRun run = countingRun(60);
    race::RaceState state;
    // Each call moves the playback on by one frame and keeps its place in state, so the loops
    // below carry on from one another and none can be moved or run alone.
    for (int frame = 1; frame <= 49; ++frame) {
        const auto at = race::playbackStep(state, run);
        ASSERT_TRUE(at);
        EXPECT_FLOAT_EQ(at->x, 10.0f * frame) << "frame " << frame;
    }
    // Sample 50 on frame 50, then 1/4, 2/4, 3/4 of the way to 51, which shows on frame 54.
    const float expected[] = {500, 502.5f, 505, 507.5f, 510, 512.5f};
    // From sample 50 on, samples lie four frames apart: frame 51 gives 500 + 10 / 4 = 502.5, and y
    // stays at minus a tenth of x.
    for (int i = 0; i < 6; ++i) {
        const auto at = race::playbackStep(state, run);
        ASSERT_TRUE(at);
        EXPECT_FLOAT_EQ(at->x, expected[i]) << "frame " << 50 + i;
        EXPECT_FLOAT_EQ(at->y, -expected[i] / 10) << "frame " << 50 + i;
    }
    // The last sample (60) shows on frame 50 + 4 × 10 = 90; the path has run out on frame 91.
    int frame = 56;
    for (; frame <= 90; ++frame) {
        ASSERT_TRUE(race::playbackStep(state, run)) << "frame " << frame;
    }
    EXPECT_EQ(state.playback, Playback::Playing);
    // The state is still Playing after the last sample has been shown; only the call that finds no
    // more path returns nothing and sets Ended.
    EXPECT_FALSE(race::playbackStep(state, run));
    EXPECT_EQ(state.playback, Playback::Ended);
}

// Ten samples never reach the four-frame spacing, so the last one shows on frame 10 and the
// eleventh call ends the run.
TEST(GhostPlayback, AShortRunEndsWhereItsSamplesEnd) {
    const RecordedRun run = countingRun(10);
    race::RaceState state;
    for (int frame = 1; frame <= 10; ++frame) {
        ASSERT_TRUE(race::playbackStep(state, run));
    }
    EXPECT_FALSE(race::playbackStep(state, run));
    EXPECT_EQ(state.playback, Playback::Ended);
}

// ---- in the race ----------------------------------------------------------------

/// A run standing still on the start grid's first slot, then a standing start.
std::string standingRun(const race::StartGrid& grid, int samples) {
    // Positions are stored as whole numbers, so the run may lie up to half a unit off the slot on
    // each axis; the tests that compare with slot1 allow for that.
    RecordedRun run;
    for (int k = 0; k < samples; ++k) {
        run.xs.push_back(race::roundHalfUp(grid.slot1.x));
        run.ys.push_back(race::roundHalfUp(grid.slot1.y));
    }
    return race::writeRunText(run);
}

float distance(eng::Vec2 a, eng::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class GhostRace : public RaceFixture {
protected:
    // Reads the grid from the level data because the run's text has to be ready before openRace
    // builds the scene.
    race::StartGrid gridOf(int world, int track) {
        const auto data = levels::loadTrackData(world, track);
        EXPECT_TRUE(data);
        return race::StartGrid::of(data->CarX, data->CarY, data->CarR);
    }
};

TEST_F(GhostRace, SlidesOffTheSecondSlotOntoItsPathAcrossTheStartHeading) {
    // Track 1 starts facing up (slots side by side), track 2 facing right (one above the other).
    for (const int track : {1, 2}) {
        SCOPED_TRACE("track " + std::to_string(track));
        RaceSetup setup;
        setup.track = track;
        const race::StartGrid grid = gridOf(1, track);
        // 400 samples last until frame 50 + 4 × 350 = 1450, so the path can't run out during the
        // 120 frames checked here.
        setup.raceText = standingRun(grid, 400);
        openRace(setup);
        stepToStart();
        driver().step(1);
        eng::Image& gridGhost = scene().gridGhost();
        const eng::Vec2 engine = scene().ghostCar().enginePosition();
        const eng::Vec2 across = grid.heading == 90 ? eng::Vec2{0, 60} : eng::Vec2{60, 0};
        // The physics step after the display nudges the engine a little.
        EXPECT_NEAR(gridGhost.x, engine.x + across.x, 1.0);
        EXPECT_NEAR(gridGhost.y, engine.y + across.y, 1.0);
        EXPECT_GT(gridGhost.alpha, 0.0f);
        EXPECT_FLOAT_EQ(scene().ghostCar().picture->alpha, 0.0f);

        driver().step(119);  // 120 frames: the grid phase is over
        EXPECT_FLOAT_EQ(gridGhost.alpha, 0.0f);
        // On the player's own slot: as see-through as the ghost gets.
        EXPECT_FLOAT_EQ(scene().ghostCar().picture->alpha, 0.3f);
        // Closes this track's race before the next one opens; gtest calls TearDown once more after
        // the test body, so it must bear being called twice.
        TearDown();
    }
}

TEST_F(GhostRace, DrivesOnFromAStandingStartWhenItsRunEnds) {
    RaceSetup setup;
    const race::StartGrid grid = gridOf(1, 1);
    setup.raceText = standingRun(grid, 60);  // ends on frame 91
    openRace(setup);
    stepToStart();
    driver().step(91);
    // playbackStep alone stops at Ended; in the race the same frame carries on to Free, where the
    // car is driven by physics.
    EXPECT_EQ(state().playback, Playback::Free);
    const eng::Vec2 parkedAt = scene().ghostCar().enginePosition();
    EXPECT_LT(distance(parkedAt, grid.slot1), 1.0f);
    EXPECT_FALSE(scene().ghostCar().carBody->isSensor());  // solid now

    driver().step(120);
    const eng::Vec2 now = scene().ghostCar().enginePosition();
    EXPECT_GT(distance(now, parkedAt), 5.0f);
    EXPECT_FLOAT_EQ(state().ghost.driveForce, 2.5f);
}

TEST_F(GhostRace, AFurtherLapGivesTheFinishVelocityAgain) {
    RaceSetup setup;
    // Three x values, three y values, then the velocity at the finish, parted by x. Three samples
    // are used up on frame 4, so 30 frames leave the ghost well into free driving before the
    // velocity is set again.
    setup.raceText = "100,101,102,x200,201,202,x300,-400";
    openRace(setup);
    stepToStart();
    driver().step(30);
    ASSERT_EQ(state().playback, Playback::Free);
    scene().ghost()->endPlayback();  // what the ghost's fourth crossing does
    // Read with no physics step in between, so drive and damping have not yet changed the
    // velocity.
    const eng::Vec2 v = scene().ghostCar().engineBody->linearVelocity();
    EXPECT_NEAR(v.x, 300, 0.5);
    EXPECT_NEAR(v.y, -400, 0.5);
}

TEST_F(GhostRace, AWallHitTakesTheGhostsForceAndThrowsSparksOncePer200Ms) {
    RaceSetup setup;
    setup.raceText = standingRun(gridOf(1, 1), 400);
    openRace(setup);
    stepToStart();
    eng::Body& rightSide = *scene().ghostCar().sensorBodies[2];
    eng::Body& wall = *scene().playerCar().carBody;  // any other body: the scene has sorted the pair out
    // Hands the event straight to the ghost, without a real collision; self must be the ghost's
    // own sensor, since its index gives hitSide.
    auto touch = [&](eng::CollisionPhase phase) {
        eng::CollisionEvent e;
        e.phase = phase;
        e.self.body = &rightSide;
        e.other.body = &wall;
        scene().ghost()->onWallContact(e);
    };
    touch(eng::CollisionPhase::Began);
    EXPECT_EQ(state().ghost.hitSide, 2);
    EXPECT_FLOAT_EQ(state().ghost.driveForce, 1);
    EXPECT_FALSE(state().ghost.regainAllowed);
    EXPECT_FALSE(state().ghost.crashReady);
    driver().step(1);  // the crash effect runs a millisecond later, outside the contact
    EXPECT_EQ(scene().ghostSpark().sequence(), "hit2");
    EXPECT_FLOAT_EQ(scene().ghostSpark().xScale, -0.4f);  // mirrored for the right side
    touch(eng::CollisionPhase::Ended);
    EXPECT_TRUE(state().ghost.regainAllowed);
    // Together with the single frame above this passes the 200 ms during which crashReady holds
    // back a second crash.
    driver().stepMs(250);
    EXPECT_TRUE(state().ghost.crashReady);

    state().ghost.crossings = 3;  // past its finish the ghost's hits show nothing
    touch(eng::CollisionPhase::Began);
    // A hit that counted would have cleared crashReady, as the first one did.
    EXPECT_TRUE(state().ghost.crashReady);
}

TEST_F(GhostRace, AnUnreadableOpponentRunLeavesTheGhostOnItsSlotAndTheRaceGoesOn) {
    const race::StartGrid grid = gridOf(1, 1);
    const std::string valid = standingRun(grid, 100);
    // The binary text is given with its length because its leading zero byte would otherwise end
    // the string at once.
    const struct {
        const char* what;
        std::optional<std::string> text;  ///< none: no "race.txt" at all
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"garbage", std::string("<html>502 Bad Gateway</html>")},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"binary", std::string("\x00\x01x\xffx,,", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaceSetup setup;
        setup.raceText = c.text.value_or("");
        openRace(setup);
        if (!c.text) {
            // openRace has already read a file, so it is removed and the scene entered again;
            // m_scene must then be fetched anew, as the old scene has been replaced.
            std::filesystem::remove(m_dataDir / "documents" / "race.txt");
            runtime().scenes().gotoScene(app::scene::game, eng::SceneEffect::None);
            runtime().scenes().applyPending();
            m_scene = dynamic_cast<race::RaceScene*>(runtime().scenes().current());
            ASSERT_NE(m_scene, nullptr);
        }
        ASSERT_TRUE(scene().ghost()->parked());
        stepToStart();
        driver().step(600);
        // The timer gains 5 hundredths every three frames, so 600 frames make 1000 hundredths.
        EXPECT_EQ(state().seconds, 10);  // the race runs on
        EXPECT_LT(distance(scene().ghostCar().enginePosition(), grid.slot1), 1.0f);
        // A parked ghost is seen only as the grid picture on the second slot; its car waits unseen
        // on the first.
        EXPECT_NEAR(scene().gridGhost().x, grid.slot2.x, 0.01);
        EXPECT_NEAR(scene().gridGhost().y, grid.slot2.y, 0.01);
        EXPECT_GT(scene().gridGhost().alpha, 0.0f);
        EXPECT_FLOAT_EQ(scene().ghostCar().picture->alpha, 0.0f);
        EXPECT_EQ(state().ghost.crossings, 0);
        TearDown();
    }
}

}  // namespace
