/*
 * Checks how a race advances: the frame-counted timer, the start lights, the checkpoint order and
 * the crossings that lead to the finish. The plain tests call the rule functions on a bare state,
 * while the fixture tests open a real scene, step it to the start and hand it contacts as if cars
 * had touched sensors. Player and ghost keep separate checkpoint and crossing counts, and the
 * result depends on both. Most expected times follow from counting frames from the start frame,
 * which is itself race frame 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "race/Progress.h"

namespace {

using race::RaceState;
using race_testing::RaceFixture;
using race_testing::RaceSetup;

// ---- the race timer -------------------------------------------------------------

TEST(RaceTimer, CountsTwoTwoOneHundredthsAndStopsAtSixtySeconds) {
    RaceState s;
    struct Mark {
        int frame;
        const char* text;
    };
    // Three frames add 2, 2 and 1 hundredths, so 60 frames make 100. Frame 2703 is 901 full
    // cycles, or 4505 hundredths, shown as 45.05. Frame 3599 is 1199 cycles plus 2 and 2, or 5999.
    const Mark marks[] = {{1, "00.02"}, {2, "00.04"}, {3, "00.05"}, {4, "00.07"}, {59, "00.99"},
                          {60, "01.00"}, {61, "01.02"}, {2703, "45.05"}, {3599, "59.99"}};
    int frame = 0;
    // The state and frame count carry over from mark to mark, so the marks must be in rising
    // order.
    for (const Mark& m : marks) {
        while (frame < m.frame) {
            ASSERT_FALSE(race::tickRaceTimer(s)) << frame;
            ++frame;
        }
        EXPECT_EQ(race::timeText(s.seconds, s.hundredths), m.text) << "frame " << m.frame;
    }
    EXPECT_TRUE(race::tickRaceTimer(s));  // frame 3600
    EXPECT_EQ(race::timeText(s.seconds, s.hundredths), "60.00");
    // Ticking past the limit is allowed and leaves the time at 60.00.
    for (int i = 0; i < 200; ++i) {
        race::tickRaceTimer(s);
    }
    EXPECT_EQ(race::timeText(s.seconds, s.hundredths), "60.00");
    EXPECT_EQ(s.tickPhase, 4);
}

// Both parts are padded with a zero to two digits. The separator is a dot unless another is
// passed, as the HUD's colon is.
TEST(RaceTimer, TimeTextHasTwoDigitsEachSide) {
    EXPECT_EQ(race::timeText(45, 7), "45.07");
    EXPECT_EQ(race::timeText(5, 10, ':'), "05:10");
}

TEST_F(RaceFixture, TheHudTimerShowsTheFirstFramesAndTurnsRedAtTheLimit) {
    openRace();
    const eng::Text& timer = *scene().hud().timer;
    EXPECT_EQ(timer.text(), "TIME: 00:00");
    stepToStart();  // the frame of the fourth light is the first race frame
    EXPECT_EQ(timer.text(), "TIME: 00:02");
    driver().step(2);
    EXPECT_EQ(timer.text(), "TIME: 00:05");
    // One start frame, 2 and then 57 make 60 race frames, which is one second.
    driver().step(57);
    EXPECT_EQ(timer.text(), "TIME: 01:00");
    // Park the car so the race cannot end, and run to the limit.
    state().player.crossings = 2;
    // Sixty frames are already done, so this lands on frame 3600, where the timer stops and its
    // text turns red.
    driver().step(3600 - 60);
    EXPECT_EQ(timer.text(), "TIME: 60:00");
    EXPECT_FLOAT_EQ(timer.style().color.g, 0);
    EXPECT_FLOAT_EQ(timer.style().color.r, 1);
    driver().step(100);
    EXPECT_EQ(timer.text(), "TIME: 60:00");
}

// ---- the start --------------------------------------------------------------------

TEST_F(RaceFixture, FourLightsASecondApartStartTheRaceFiveSecondsAfterTheBuild) {
    openRace();
    // Until the race starts the two buttons are parked far off screen, out of reach of a touch.
    // The start brings them to x 20 and 300.
    EXPECT_LT(scene().hud().pauseButton->x, -9000);
    EXPECT_LT(scene().hud().restartButton->x, -9000);
    const double built = runtime().nowMs();
    eng::Sprite& lights = scene().startLights();
    std::vector<double> lightAtMs;  // when each light first shows, from the build
    std::string shown;
    // The 6000 ms bound ends the loop if the race fails to start, and the checks below then report
    // it.
    while (!state().raceStarted && runtime().nowMs() - built < 6000) {
        driver().step();
        // A light is noted when a new sequence name becomes visible, so the many frames a light
        // stays on give one entry.
        if (lights.alpha > 0 && lights.sequence() != shown) {
            shown = lights.sequence();
            lightAtMs.push_back(runtime().nowMs() - built);
        }
    }
    ASSERT_EQ(lightAtMs.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        // The lights are due at 2000, 3000, 4000 and 5000 ms. The tolerance of 17 ms is about one
        // frame at 60 frames a second.
        EXPECT_NEAR(lightAtMs[n], 2000.0 + 1000.0 * static_cast<double>(n), 17) << "light " << n + 1;
    }
    EXPECT_EQ(shown, "4");
    EXPECT_TRUE(state().raceStarted);
    EXPECT_FLOAT_EQ(scene().hud().pauseButton->x, 20);
    EXPECT_FLOAT_EQ(scene().hud().restartButton->x, 300);
    EXPECT_FLOAT_EQ(scene().zoomLayer().xScale, 0.8f);
    driver().stepMs(600);  // the lights fade out 300 ms later, over 250 ms
    EXPECT_EQ(lights.alpha, 0);
}

TEST_F(RaceFixture, HoldingFromBeforeTheLightsPullsAwayOnTheFirstRaceFrame) {
    openRace();
    driver().touchDown(160, 400);
    // Stops about 100 ms before the fourth light: the finger is already down, yet the car must
    // still stand.
    driver().stepUntil([this] { return runtime().nowMs() > 4900; }, 400);
    EXPECT_FALSE(state().raceStarted);
    EXPECT_EQ(scene().playerCar().engineBody->linearVelocity().y, 0);
    stepToStart();
    // All of the first race frame ran: timer, drive, recording, ghost.
    EXPECT_EQ(scene().hud().timer->text(), "TIME: 00:02");
    EXPECT_LT(scene().playerCar().engineBody->linearVelocity().y, 0);  // facing up
    EXPECT_EQ(state().recordedX.size(), 1u);
    EXPECT_EQ(scene().stats().raceFrames, 1);
}

// ---- checkpoints and crossings --------------------------------------------------------

TEST(Checkpoints, OnlyTheNextOneCountsAndTheLastLeadsToTheFirst) {
    struct Case {
        int next;
        int touched;
        int after;
    };
    // With 14 checkpoints, touching 14 when it is next leads back to 1. Touching a checkpoint out
    // of turn, such as 6 when 5 is next, leaves the target alone.
    const Case cases[] = {
        {1, 1, 2}, {1, 2, 1}, {3, 2, 3}, {14, 14, 1}, {14, 1, 14}, {5, 6, 5},
    };
    for (const Case& c : cases) {
        race::CarState car;
        car.nextCheckpoint = c.next;
        race::passCheckpoint(car, c.touched, 14);
        EXPECT_EQ(car.nextCheckpoint, c.after) << "next " << c.next << " touched " << c.touched;
    }
}

TEST_F(RaceFixture, CheckpointSensorsMoveEachCarsTargetOnItsOwn) {
    openRace();
    stepToStart();
    eng::Body* zone1 = &body("CheckPoint", 1);
    eng::Body* zone2 = &body("CheckPoint", 2);
    eng::Body& player = *scene().playerCar().carBody;
    eng::Body& ghost = *scene().ghostCar().carBody;
    contact(player, *zone2, eng::CollisionPhase::Began);  // missed 1: nothing
    EXPECT_EQ(state().player.nextCheckpoint, 1);
    // Here the zone comes first and the car second, the reverse of the contact above: the handler
    // must cope with either order.
    contact(*zone1, player, eng::CollisionPhase::Began);
    EXPECT_EQ(state().player.nextCheckpoint, 2);
    EXPECT_EQ(state().ghost.nextCheckpoint, 1);
    contact(ghost, *zone1, eng::CollisionPhase::Began);
    EXPECT_EQ(state().ghost.nextCheckpoint, 2);
    contact(player, *zone2, eng::CollisionPhase::Ended);  // an end changes nothing
    EXPECT_EQ(state().player.nextCheckpoint, 2);
}

TEST_F(RaceFixture, TheSecondCrossingShowsTheFinalLapBannerOnce) {
    openRace();
    stepToStart();
    eng::Body& car = *scene().playerCar().carBody;
    eng::Image& banner = scene().finalLapBanner();
    // The first crossing begins the first lap, so no banner may appear.
    contact(car, body("Start"), eng::CollisionPhase::Began);
    driver().stepMs(500);
    EXPECT_EQ(banner.alpha, 0);
    contact(car, body("Start"), eng::CollisionPhase::Began);
    // After 520 ms the banner is fully faded in, and about 2070 ms after the crossing it is gone
    // again.
    driver().stepMs(520);
    EXPECT_EQ(banner.alpha, 1);
    EXPECT_NEAR(banner.xScale, 0.75, 1e-3);
    driver().stepMs(1550);
    EXPECT_EQ(banner.alpha, 0);
    EXPECT_EQ(state().player.crossings, 2);
    ASSERT_TRUE(state().finishVelocity.has_value());
}

TEST_F(RaceFixture, TheFinishIsAWinOnlyBeforeTheGhostsThirdCrossing) {
    struct Case {
        int ghostCrossings;
        int winsBefore;
        bool signedIn;
        bool won;
        std::vector<std::string> unlocked;
    };
    namespace a = race::achievement;
    // The win being scored is counted before the marks are checked: 9 earlier wins make 10, and 99
    // make 100 and unlock the lower marks too. Signed out, the win still goes into the record, but
    // nothing is unlocked or submitted.
    const Case cases[] = {
        {2, 0, true, true, {a::kFinisher, a::kFirstWin}},
        {3, 0, true, false, {a::kFinisher}},
        {0, 9, true, true, {a::kFinisher, a::kFirstWin, a::kTenWins}},
        {0, 99, true, true, {a::kFinisher, a::kFirstWin, a::kTenWins, a::kFiftyWins, a::kHundredWins}},
        {0, 0, false, true, {}},
    };
    for (const Case& c : cases) {
        openRace();
        m_services->script.signedIn = c.signedIn;
        game().record().set(app::key::Wins, c.winsBefore);
        stepToStart();
        // Setting both counts directly puts the player one contact away from the third crossing,
        // which ends the race.
        state().ghost.crossings = c.ghostCrossings;
        state().player.crossings = 2;
        const int winCounter = state().winCounter;
        contact(*scene().playerCar().carBody, body("Start"), eng::CollisionPhase::Began);
        EXPECT_TRUE(state().finished());
        EXPECT_EQ(m_services->unlocked(), c.unlocked) << "ghost " << c.ghostCrossings << " wins " << c.winsBefore;
        // A missing key reads as -1, which matches none of the expected counts.
        const double wins = game().record().getNumber(app::key::Wins).value_or(-1);
        EXPECT_EQ(wins, c.winsBefore + (c.won ? 1 : 0));
        EXPECT_EQ(state().winCounter, winCounter + (c.won ? 1 : 0));
        const bool submitted = !m_services->scores().empty();
        EXPECT_EQ(submitted, c.won && c.signedIn);
        // Destroys the old game before the next openRace(), which would otherwise build the new
        // one while the old still lives.
        m_game.reset();
    }
}

TEST_F(RaceFixture, TheGhostsFourthCrossingEndsItsPlayback) {
    RaceSetup setup;
    setup.raceText = "-530,-530,x400,399,x0,-100";
    openRace(setup);
    stepToStart();
    eng::Body& ghost = *scene().ghostCar().carBody;
    // Three crossings leave the player's count at 0. The fourth switches the playback to Free.
    for (int n = 1; n <= 3; ++n) {
        contact(ghost, body("Start"), eng::CollisionPhase::Began);
    }
    EXPECT_EQ(state().ghost.crossings, 3);
    EXPECT_EQ(state().player.crossings, 0);
    contact(ghost, body("Start"), eng::CollisionPhase::Began);
    EXPECT_EQ(state().playback, race::Playback::Free);
}

}  // namespace
