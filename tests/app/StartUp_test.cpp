#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/AppState.h"
#include "engine/store/Box.h"

namespace {

class StartUpTest : public testing_support::GameFixture {};

TEST_F(StartUpTest, FirstSceneFollowsTheRecord) {
    makeGame().start();
    // A first run goes to the loader (refused in a build without it: the
    // scene manager then stays on no scene).
    EXPECT_NE(game().runtime().scenes().currentName(), "gamemode");
    EXPECT_EQ(game().record().get("GoGameMode"), eng::Value(false));

    game().record().set("UserID", 5);
    game().record().set("GoGameMode", true);
    ASSERT_TRUE(game().record().save());
    restartGame();
    game().runtime().scenes().registerScene("gamemode", [] { return std::make_unique<eng::Scene>(); });
    game().start();
    EXPECT_EQ(game().runtime().scenes().currentName(), "gamemode");
    EXPECT_EQ(game().record().get("GameMode"), eng::Value("x"));  // kept: the choice is still to make
}

TEST_F(StartUpTest, HouseBannerAndRootGroupLieInOrder) {
    makeGame().start();
    eng::Group& stage = game().runtime().stage();
    ASSERT_GE(stage.numChildren(), 2u);
    EXPECT_EQ(&stage.child(0), game().app().root);
    ASSERT_NE(game().app().LocalAd, nullptr);
    EXPECT_FLOAT_EQ(game().app().LocalAd->y, 456.0f);  // 24 above the bottom
    EXPECT_EQ(game().app().LocalAd->width(), 320.0f);
}

}  // namespace
