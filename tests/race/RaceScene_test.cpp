#include <gtest/gtest.h>

#include <cmath>

#include "RaceFixture.h"
#include "app/commands/RaceCommand.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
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

float distance(const eng::DisplayObject& a, const eng::DisplayObject& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(RaceScreens, ABendWithTheGhostAndSkidMarksWithSparks) {
    eng::setLogQuiet(true);
    // The ghost: an always-hold run of the same track; the bot then races it.
    app::BotRace ghostRun;
    ghostRun.world = 3;
    ghostRun.track = 2;
    ghostRun.policy = race::BotPolicy::Dumb;
    const auto ghost = app::driveBotRace(ghostRun);
    ASSERT_TRUE(ghost && !ghost->run.empty());

    app::BotRace race = ghostRun;
    race.policy = race::BotPolicy::Driver;
    race.ghost = ghost->run;
    race.render = true;
    bool bendShot = false;
    bool sparkShot = false;
    int skidFrames = 0;
    race.onFrame = [&](app::Game& game, race::RaceScene& scene, int frame) {
        const race::RaceState& s = scene.state();
        const bool skidding = std::abs(s.turnCounter) > 30;
        skidFrames += skidding ? 1 : 0;
        const float toGhost = distance(*scene.playerCar().picture, *scene.ghostCar().picture);
        if (!bendShot && frame > 120 && skidding && toGhost > 50 && toGhost < 150) {
            bendShot = game.runtime().screenshot((race_testing::screenshotDir() / "race_bend_ghost.png").string());
            EXPECT_GT(scene.ghostCar().picture->alpha, 0.45f);  // the ghost shows, half see-through or more
        }
        if (!sparkShot && scene.playerSpark().alpha == 1 && skidFrames > 20 && skidding) {
            sparkShot = game.runtime().screenshot((race_testing::screenshotDir() / "race_skids_sparks.png").string());
        }
    };
    race.stopWhen = [&](const race::RaceScene&) { return bendShot && sparkShot; };
    ASSERT_TRUE(app::driveBotRace(race).has_value());
    EXPECT_TRUE(bendShot);
    EXPECT_TRUE(sparkShot);
}

}  // namespace
