/*
 * Drives the race scene through the back key, the pause panel and the HUD buttons, then looks at
 * the race state, the current scene and the stored record. Pausing has to freeze the clock and the
 * car, and resuming has to carry on from the same point. Leaving has to write the nitro count and
 * the two first-time flags to the record and stop the race's physics and timers, because the old
 * scene stays on screen during the crossfade.
 */
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Physics.h"
#include "race/Pause.h"

namespace {

using race_testing::RaceFixture;
using race_testing::RaceSetup;
namespace key = app::key;

class PauseRace : public RaceFixture {
protected:
    void back() {
        // A failed ASSERT returns from this helper and not from the calling test. It keeps an
        // empty function from being called.
        ASSERT_TRUE(game().app().backFunc);
        game().app().backFunc();  // what start-up's key handler calls on the back key
    }
    eng::DisplayObject& image(const char* path) {
        eng::DisplayObject* o = driver().image(path);
        if (o == nullptr) {
            // The helper returns a reference and has nothing to return for a missing image, so it
            // reports the path and aborts.
            ADD_FAILURE() << path << " not found";
            std::abort();
        }
        return *o;
    }
    /// The leaving keys as stored, "FirstGame" "Nos" "FirstNos".
    void expectLeft(int nitro) {
        EXPECT_EQ(game().record().getBool(key::FirstGame), false);
        EXPECT_EQ(game().record().getBool(key::FirstNos), false);
        EXPECT_EQ(game().record().getNumber(key::Nos), nitro);
    }
};

TEST_F(PauseRace, TheBackKeyPausesAndResumesOnlyWhileTheRaceRuns) {
    openRace();
    back();  // before the lights: nothing
    EXPECT_FALSE(state().paused);
    stepToStart();
    driver().touchDown(160, 400);  // throttle on
    driver().step(60);
    const int seconds = state().seconds;
    const int hundredths = state().hundredths;
    const eng::Vec2 car = scene().playerCar().enginePosition();

    back();
    EXPECT_TRUE(state().paused);
    EXPECT_FALSE(scene().handlersInstalled());
    // The touch area sits 75 units lower while paused (435 against 360 from the top) and moves
    // back on resume. The panel's images are parked beyond x 1000 when it is hidden.
    EXPECT_FLOAT_EQ(scene().touchArea().y, scene().top() + 435);
    EXPECT_NEAR(image("images/butcontinue2.png").x, 160, 0.01);
    driver().step(120);  // frozen: no time passes, the car stands
    EXPECT_EQ(state().seconds, seconds);
    EXPECT_EQ(state().hundredths, hundredths);
    EXPECT_NEAR(scene().playerCar().enginePosition().x, car.x, 0.001);
    EXPECT_NEAR(scene().playerCar().enginePosition().y, car.y, 0.001);

    back();
    EXPECT_FALSE(state().paused);
    EXPECT_TRUE(scene().handlersInstalled());
    EXPECT_FLOAT_EQ(scene().touchArea().y, scene().top() + 360);
    EXPECT_GT(image("images/butcontinue2.png").x, 1000);
    // Sixty frames are twenty timer cycles of 5 hundredths, so exactly one second is added
    // wherever in a second the pause fell.
    driver().step(60);
    EXPECT_EQ(state().seconds, seconds + 1);  // on from where it stopped
}

TEST_F(PauseRace, ThePanelsButtonsLeaveOrResumeWithoutTouchingTheThrottle) {
    const struct {
        const char* button;
        const char* scene;  ///< nullptr: the race resumes
    } cases[] = {
        {"images/butcontinue2.png", nullptr},
        {"images/butmenu1.png", app::scene::menu},
        {"images/butrestart2.png", app::scene::restart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        openRace();
        stepToStart();
        driver().tap(image("images/butpause.png"));
        ASSERT_TRUE(state().paused);
        // The record was opened with 3, so finding 1 there later shows that leaving stored the
        // count from the race state.
        state().nitroCount = 1;  // boosts used in this race stay used
        driver().tap(image(c.button));
        EXPECT_FALSE(state().throttle);
        if (c.scene == nullptr) {
            EXPECT_FALSE(state().paused);
            EXPECT_EQ(runtime().scenes().currentName(), app::scene::game);
        } else {
            EXPECT_EQ(runtime().scenes().currentName(), c.scene);
            expectLeft(1);
        }
        // Drops the game and its folder so the next case starts fresh. The framework's own call
        // after the last case then finds nothing left to remove.
        TearDown();
    }
}

TEST_F(PauseRace, TheHudRestartWorksWhilePausedAndLeadsToTheSameRace) {
    RaceSetup setup;
    // Both flags start out true, so expectLeft() proves that leaving cleared them.
    setup.firstGame = true;
    setup.firstNos = true;
    setup.nitro = 2;
    openRace(setup);
    stepToStart();
    driver().tap(image("images/butpause.png"));
    ASSERT_TRUE(state().paused);
    driver().tap(image("images/butres.png"));
    EXPECT_EQ(runtime().scenes().currentName(), app::scene::restart);
    expectLeft(2);
    EXPECT_FALSE(game().app().physics.isStarted());
    // The restart scene builds the race again after two seconds.
    driver().stepMs(2600);
    EXPECT_EQ(runtime().scenes().currentName(), app::scene::game);
}

}  // namespace

namespace {

TEST_F(PauseRace, LeavingStopsTheRacesTimersForTheCrossfadeItOutlives) {
    openRace();
    stepToStart();
    race::RaceScene& race = scene();
    // Touching the barrier starts the stuck timer, which runs 4000 ms: 3800 pass here, and the 300
    // after the tap carry it past the due time.
    contact(*race.playerCar().carBody, barrier(), eng::CollisionPhase::Began);
    driver().stepMs(3800);  // the stuck rescue is due 200 ms from now
    driver().tap(image("images/butres.png"));
    ASSERT_EQ(runtime().scenes().currentName(), app::scene::restart);
    // The reference to the old race is still good because the transition has not finished.
    ASSERT_TRUE(runtime().scenes().inTransition());
    driver().stepMs(300);  // the old race is still on screen, its world stopped
    EXPECT_EQ(race.stats().rescues, 0);
}

}  // namespace
