/*
 * Opens race scenes in a running game and checks what they hold and how they change as frames
 * pass. A test usually fills a RaceSetup, calls openRace, then steps the driver frame by frame and
 * adds touches, reading the results back from the scene, its state, the physics and the audio.
 * Anything about driving has to come after stepToStart, since the throttle touch is given once the
 * race has begun. Loops that need several races drop m_game at the end of a round so that the next
 * openRace starts afresh. The start grid is tested as plain geometry, and the last test lets bots
 * drive and takes pictures from a per-frame callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "app/commands/RaceCommand.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"

namespace {

using race_testing::RaceFixture;
using race_testing::RaceSetup;

TEST_F(RaceFixture, GridBeforeTheLights) {
    RaceSetup setup;
    setup.render = true;
    openRace(setup);
    driver().step(30);
    ASSERT_TRUE(driver().screenshot((race_testing::screenshotDir() / "race_grid.png").string()));
}

TEST(StartGrid, SlotsLieAcrossTheHeadingWithTheLineAndLightsAhead) {
    const race::StartGrid up = race::StartGrid::of(100, 200, 0);
    EXPECT_FLOAT_EQ(up.slot1.x, 70);
    EXPECT_FLOAT_EQ(up.slot1.y, 200);
    EXPECT_FLOAT_EQ(up.slot2.x, 130);
    EXPECT_FLOAT_EQ(up.startLine.y, 150);
    EXPECT_FLOAT_EQ(up.startLineRotation, 90);
    EXPECT_FLOAT_EQ(up.lights.y, 30);
    EXPECT_FLOAT_EQ(up.lightsRotation, 0);

    // A quarter turn makes "ahead" the +x direction: the line moves to 100 + 50 = 150 and the
    // lights to 100 + 170 = 270, while the slots spread along y.
    const race::StartGrid right = race::StartGrid::of(100, 200, 90);
    EXPECT_FLOAT_EQ(right.slot1.x, 100);
    EXPECT_FLOAT_EQ(right.slot1.y, 170);
    EXPECT_FLOAT_EQ(right.slot2.y, 230);  // above each other
    EXPECT_FLOAT_EQ(right.startLine.x, 150);
    EXPECT_FLOAT_EQ(right.startLine.y, 200);
    EXPECT_FLOAT_EQ(right.startLineRotation, 0);  // upright
    EXPECT_FLOAT_EQ(right.lights.x, 270);
    EXPECT_FLOAT_EQ(right.lightsRotation, 90);
}

TEST_F(RaceFixture, BuildPutsEverythingInItsLayerAndPlace) {
    openRace();
    race::RaceScene& s = scene();
    const levels::TrackData& track = s.track();
    // Root, bottom to top: zoom (world inside), HUD, rows, touch area, overlay.
    eng::Group& root = s.view();
    ASSERT_EQ(root.numChildren(), 5u);
    EXPECT_EQ(&root.child(0), &s.zoomLayer());
    EXPECT_EQ(&root.child(1), &s.hudLayer());
    EXPECT_EQ(&root.child(2), &s.rowsLayer());
    EXPECT_EQ(&root.child(3), static_cast<eng::DisplayObject*>(&s.touchArea()));
    EXPECT_FLOAT_EQ(s.zoomLayer().xScale, 0.65f);
    // The offset keeps the point (160, 240) fixed under the 0.65 scale: 160 - 160 * 0.65 = 56 and
    // 240 - 240 * 0.65 = 84.
    EXPECT_FLOAT_EQ(s.zoomLayer().x, 56);
    EXPECT_FLOAT_EQ(s.zoomLayer().y, 84);
    EXPECT_FLOAT_EQ(s.touchArea().y, 360);
    EXPECT_FLOAT_EQ(s.touchArea().alpha, 0.01f);

    // The camera puts slot 1 at the zoom layer's centre.
    EXPECT_FLOAT_EQ(s.worldLayer().x, 160 - s.grid().slot1.x);
    EXPECT_FLOAT_EQ(s.worldLayer().y, 240 - s.grid().slot1.y);
    // Ground at the bottom, the player's car on top.
    eng::Group& world = s.worldLayer();
    // Child order is drawing order, so the index checks here are checks of what covers what.
    EXPECT_EQ(world.child(0).width(), 5000);
    EXPECT_EQ(&world.child(world.numChildren() - 1), s.playerCar().picture);

    EXPECT_EQ(driver().findByImage("images/skidmark.png").size(), 80u);
    EXPECT_EQ(driver().findByImage("images/smoke.png").size(), 30u);
    const auto puffs = driver().findByImage("fire.png");
    // The image alone does not tell these puffs apart, so the ones 5 wide are counted.
    EXPECT_EQ(std::count_if(puffs.begin(), puffs.end(), [](const eng::DisplayObject* p) { return p->width() == 5; }),
              10);
    int walls = 0;
    int zones = 0;
    for (std::size_t i = 0; i < world.numChildren(); ++i) {
        // Children without a physics body give null and are skipped; the names on the bodies tell
        // walls from checkpoint zones.
        if (eng::Body* b = game().app().physics.bodyOf(world.child(i))) {
            walls += b->collisionName == "Barrier" ? 1 : 0;
            zones += b->collisionName == "CheckPoint" ? 1 : 0;
        }
    }
    EXPECT_EQ(walls, track.Outlines);
    EXPECT_EQ(zones, track.NoPoint);

    // Both cars on slot 1, the ghost invisible; its grid image on slot 2.
    EXPECT_NEAR(s.playerCar().enginePosition().x, s.grid().slot1.x, 1e-3);
    EXPECT_NEAR(s.ghostCar().enginePosition().y, s.grid().slot1.y, 1e-3);
    EXPECT_EQ(s.ghostCar().picture->alpha, 0);
    EXPECT_EQ(s.ghostCar().picture->imagePath(), "images/car9.png");
    EXPECT_EQ(s.playerCar().picture->imagePath(), "images/car5.png");
    EXPECT_FLOAT_EQ(s.gridGhost().x, s.grid().slot2.x);
    EXPECT_EQ(s.gridGhost().alpha, 1);
    // The record now names the race's opponent.
    EXPECT_EQ(game().record().get(app::key::CurOpID), game().record().get(app::key::OpID));
}

TEST_F(RaceFixture, TheHudFollowsTheGameMode) {
    struct Case {
        const char* mode;
        bool firstNos;
        float coinY;
        bool nitroShown;
        const char* hint;
    };
    const Case cases[] = {{"", true, 15, true, "images/instructions2.png"},
                          {"x", true, 25, false, "images/xinstructions2.png"},
                          {"", false, 15, true, "images/instructions2.png"}};
    for (const Case& c : cases) {
        RaceSetup setup;
        setup.gameMode = c.mode;
        setup.firstNos = c.firstNos;
        openRace(setup);
        const race::Hud& hud = scene().hud();
        EXPECT_FLOAT_EQ(hud.coinIcon->y, c.coinY) << "mode \"" << c.mode << "\"";
        EXPECT_EQ(hud.coinIcon->alpha, 0);
        // Either way of hiding the icon is accepted: transparent, or moved to x 320 or beyond.
        EXPECT_EQ(hud.nitroIcon->alpha > 0 && hud.nitroIcon->x < 320, c.nitroShown);
        EXPECT_EQ(hud.nitroCount->text(), "3/5");
        EXPECT_EQ(hud.nitroHint->imagePath(), c.hint);
        EXPECT_EQ(hud.nitroHint->alpha, c.firstNos ? 1 : 0);
        stepToStart();
        EXPECT_EQ(hud.nitroHint->alpha, c.firstNos ? 1 : 0);  // seen until the start
        // The 600 ms leave the hint time to fade once the race has started.
        driver().stepMs(600);
        EXPECT_EQ(hud.nitroHint->alpha, 0);
        // Ends this race before the next case; the hud reference above is not used past this
        // point.
        m_game.reset();
    }
}

TEST_F(RaceFixture, TheEngineSoundPlaysOnlyWithSoundOnAndRisesWithTheThrottle) {
    for (const bool soundOn : {true, false}) {
        RaceSetup setup;
        setup.soundOn = soundOn;
        openRace(setup);
        eng::Audio& audio = game().app().audio;
        EXPECT_EQ(audio.isPlaying(1), soundOn);
        stepToStart();
        driver().touchDown(160, 400);
        driver().step(30);
        EXPECT_EQ(audio.pitch(1) > 1.3f, soundOn);
        // The throttle adds 0.015 a frame, so 30 frames give 1.45, above the 1.3 asked of the
        // channel. The state follows the throttle with sound off too; just the audible pitch
        // depends on the setting.
        EXPECT_NEAR(state().enginePitch, 1 + 30 * 0.015f, 1e-3);
        m_game.reset();
    }
}

TEST_F(RaceFixture, TheCarsPassThroughEachOtherEvenWhenTheGhostIsSolid) {
    // The player's car moves the same with a solid ghost lying on it as with
    // the ghost far away.
    std::vector<eng::Vec2> paths[2];
    for (const bool overlap : {false, true}) {
        openRace();
        stepToStart();
        race::CarAssembly& ghost = scene().ghostCar();
        ghost.carBody->setSensor(false);  // as after the ghost's run has ended
        const eng::Vec2 player = scene().playerCar().enginePosition();
        const eng::Vec2 g = ghost.enginePosition();
        // An offset of (8, -5) leaves the two cars lying on each other, while 400 to the side is
        // well clear.
        const eng::Vec2 to = overlap ? eng::Vec2{player.x + 8, player.y - 5} : eng::Vec2{player.x + 400, player.y};
        // The ghost is moved as a whole by the difference between target and present position, so
        // its parts keep their places relative to each other.
        game().app().physics.translateAssembly(*ghost.engineBody, to.x - g.x, to.y - g.y);
        driver().touchDown(160, 400);
        for (int frame = 0; frame < 30; ++frame) {
            driver().step();
            paths[overlap ? 1 : 0].push_back(scene().playerCar().enginePosition());
        }
        m_game.reset();
    }
    for (std::size_t i = 0; i < paths[0].size(); ++i) {
        // Float equality on every frame, not just at the end, lets even a slight push from a
        // contact show, and names the first frame where it happens.
        ASSERT_FLOAT_EQ(paths[1][i].x, paths[0][i].x) << "frame " << i;
        ASSERT_FLOAT_EQ(paths[1][i].y, paths[0][i].y) << "frame " << i;
    }
}

TEST_F(RaceFixture, AMissingOpponentRunIsLoggedAndTheRaceGoesOn) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so the old sink has to be back in place
    // before this test returns.
    const eng::LogSink old = eng::setLogSink([&lines](std::string_view l) { lines.emplace_back(l); });
    RaceSetup setup;
    setup.writeRaceFile = false;
    openRace(setup);
    eng::setLogSink(old);
    const bool logged = std::any_of(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("File error: ", 0) == 0; });
    EXPECT_TRUE(logged);
    stepToStart();
    driver().touchDown(160, 400);
    driver().step(120);
    // Negative y is up the screen: after 120 frames of throttle the car is really driving, with no
    // ghost run to follow.
    EXPECT_LT(scene().playerCar().engineBody->linearVelocity().y, -10);
}

// Compares the objects' own x and y, which is a true distance only when both have the same parent.
float distance(const eng::DisplayObject& a, const eng::DisplayObject& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(RaceScreens, ABendWithTheGhostAndSkidMarksWithSparks) {
    eng::setLogQuiet(true);
    // The ghost: the bot's run of the same track, braking for the bends; a
    // car held flat out then races it and slides into the walls, with sparks.
    app::BotRace ghostRun;
    ghostRun.world = 3;
    ghostRun.track = 2;
    ghostRun.policy = race::BotPolicy::Driver;
    const auto ghost = app::driveBotRace(ghostRun);
    ASSERT_TRUE(ghost && !ghost->run.empty());

    // Copying the first race keeps world and track the same, without which the ghost's run would
    // not fit the walls.
    app::BotRace race = ghostRun;
    race.policy = race::BotPolicy::Dumb;
    race.ghost = ghost->run;
    race.render = true;
    bool bendShot = false;
    bool sparkShot = false;
    int skidFrames = 0;
    race.onFrame = [&](app::Game& game, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        const bool skidding = std::abs(s.turnCounter) > 30;
        // A total over the race, not a streak, so the spark picture waits until more than 20
        // frames have been spent skidding.
        skidFrames += skidding ? 1 : 0;
        const float toGhost = distance(*scene.playerCar().picture, *scene.ghostCar().picture);
        // Between 50 and 150 apart the cars are clear of each other yet close enough to share the
        // picture.
        if (!bendShot && frame > 120 && skidding && toGhost > 50 && toGhost < 150) {
            // The flag takes the screenshot's own result, so a failed one is tried again on the
            // next frame that fits.
            bendShot = game.runtime().screenshot((race_testing::screenshotDir() / "race_bend_ghost.png").string());
            EXPECT_GT(scene.ghostCar().picture->alpha, 0.45f);  // the ghost shows, half see-through or more
        }
        if (!sparkShot && scene.playerSpark().alpha == 1 && skidFrames > 20 && skidding) {
            sparkShot = game.runtime().screenshot((race_testing::screenshotDir() / "race_skids_sparks.png").string());
        }
    };
    // Ends the race once both pictures exist; if one is missing the race runs on and the checks
    // below fail.
    race.stopWhen = [&](const race::RaceScene&) { return bendShot && sparkShot; };
    ASSERT_TRUE(app::driveBotRace(race).has_value());
    EXPECT_TRUE(bendShot);
    EXPECT_TRUE(sparkShot);
}

}  // namespace
