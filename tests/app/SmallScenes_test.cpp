/*
 * Drives the small in-between scenes (neterror, resetimg and restart) and the back key in a
 * headless game with simulated touches and a stepped clock. The fixture starts the game and
 * collects log lines, since some outcomes show only there, or show there when a target scene is
 * not built in. go() enters a scene directly, and stepMs() then moves time up to and past the
 * moment when the scene should act.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/AppState.h"
#include "engine/core/Log.h"
#include "engine/store/Box.h"

namespace {

class SmallScenes : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // The base SetUp() chooses the data folder that makeGame() needs. The sink is set after
        // start(), so lines from the start-up do not land in m_log.
        GameFixture::SetUp();
        makeGame();
        game().start();
        m_oldSink = eng::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink writes into this fixture, so the old one is put back before the base closes the
        // game.
        eng::setLogSink(m_oldSink);
        GameFixture::TearDown();
    }
    // gotoScene() leaves the change pending; applying it here enters the scene at once, without
    // running a frame.
    void go(const char* scene) {
        game().runtime().scenes().gotoScene(scene, eng::SceneEffect::None);
        game().runtime().scenes().applyPending();
    }
    // Matches at the start of a line only: rfind with position 0 cannot find the prefix further
    // in.
    bool logged(const std::string& prefix) const {
        for (const auto& l : m_log) {
            if (l.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

TEST_F(SmallScenes, ContinueCountsOnlyWhenReleasedInsideTheButtonBox) {
    game().record().set("errorscene", "restart");
    go("neterror");
    eng::DisplayObject* button = driver().image("images/butcontinue.png");
    ASSERT_NE(button, nullptr);
    const float x = button->x;
    const float y = button->y;

    driver().touchDown(x, y);
    EXPECT_FLOAT_EQ(button->xScale, 0.9f);
    driver().touchMove(x, y + 31);  // off: 30 up and down is the limit
    EXPECT_FLOAT_EQ(button->xScale, 1.0f);
    // The finger went down on the button but is lifted outside it, so the press is dropped and the
    // scene stays.
    driver().touchUp(x, y + 31);
    EXPECT_EQ(game().runtime().scenes().currentName(), "neterror");

    driver().touchDown(x, y);
    driver().touchMove(x + 100, y);
    // A press that left the box counts again once the finger is back inside: 79 to the side and 29
    // up or down still lie within it.
    driver().touchMove(x - 79, y + 29);  // back on before the release
    driver().touchUp(x - 79, y + 29);
    game().runtime().scenes().applyPending();
    EXPECT_EQ(game().runtime().scenes().currentName(), "restart");
    EXPECT_EQ(game().record().get("errorscene"), eng::Value("loader"));
}

TEST_F(SmallScenes, ContinueResetsTheTargetSoTheNextFailureLeadsToTheLoader) {
    game().record().set("errorscene", "menu");
    go("neterror");
    eng::DisplayObject* button = driver().image("images/butcontinue.png");
    driver().tap(button->x, button->y);
    // Continue leads to the menu (or, in a build without it, the refusal is
    // logged); either way the record says where the next failure leads.
    game().runtime().scenes().applyPending();
    const std::string& now = game().runtime().scenes().currentName();
    EXPECT_TRUE(now == "menu" || logged("Scene \"menu\" does not exist")) << now;
    EXPECT_EQ(game().record().get("errorscene"), eng::Value("loader"));
    restartGame();
    EXPECT_EQ(game().record().get("errorscene"), eng::Value("loader"));
}

TEST_F(SmallScenes, AvatarSwapWithAndWithoutTheDownloadedFile) {
    {
        // Each stream is a temporary, so the file is written and closed by the end of its
        // statement, before the scene looks for it. The contents tell later which of the two files
        // survived.
        std::ofstream(docs() / "op.png") << "old";
        std::ofstream(docs() / "optemp.png") << "new";
    }
    go("resetimg");
    // The swap is due one second after the scene begins: at 980 ms the downloaded file is still in
    // place, at 1010 ms it has become op.png.
    driver().stepMs(980);
    EXPECT_TRUE(std::filesystem::exists(docs() / "optemp.png"));
    driver().stepMs(30);
    EXPECT_FALSE(std::filesystem::exists(docs() / "optemp.png"));
    std::ifstream in(docs() / "op.png");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");
    EXPECT_TRUE(logged("File renamed"));

    m_log.clear();
    // This time no download is waiting. The old picture is removed all the same, so afterwards
    // there is none.
    go("resetimg");
    driver().stepMs(1010);
    EXPECT_TRUE(logged("File not renamed\t"));
    EXPECT_FALSE(std::filesystem::exists(docs() / "op.png"));
}

TEST_F(SmallScenes, AnAvatarSwapLeftBeforeItsSecondDoesNothingLater) {
    std::ofstream(docs() / "optemp.png") << "new";
    go("resetimg");
    driver().stepMs(500);
    go("neterror");
    // By now 2000 ms have passed since resetimg began, well past its one second. The download is
    // still there, so leaving the scene has called off the swap.
    driver().stepMs(1500);
    EXPECT_EQ(game().runtime().scenes().currentName(), "neterror");
    EXPECT_TRUE(std::filesystem::exists(docs() / "optemp.png"));
}

TEST_F(SmallScenes, RestartRebuildsTheRaceAfterTwoSeconds) {
    go("restart");
    EXPECT_NE(driver().image("images/loading.png"), nullptr);
    // Cleared so that a line found below must come from the timed change and not from entering the
    // scene.
    m_log.clear();
    driver().stepMs(1980);
    EXPECT_FALSE(logged("Scene \"game\""));
    driver().stepMs(30);
    // Either the race is built now or, in a build without it, the refusal is logged.
    const std::string& now = game().runtime().scenes().currentName();
    EXPECT_TRUE(now == "game" || logged("Scene \"game\" does not exist")) << now;
}

// The handler runs on the first press alone; repeats and the release do not call it.
TEST_F(SmallScenes, BackKeyCallsTheHandlerOnceWhileHeldAndNothingWhenEmpty) {
    int calls = 0;
    game().app().backFunc = [&] { ++calls; };
    driver().key("back", eng::KeyPhase::Down);
    driver().key("back", eng::KeyPhase::Repeat);  // held: the system repeats it, the game goes back once
    driver().key("back", eng::KeyPhase::Repeat);
    driver().key("back", eng::KeyPhase::Up);
    EXPECT_EQ(calls, 1);
    game().app().backFunc = nullptr;
    // With no handler set, back does nothing, and in particular does not ask the game to quit.
    driver().back();
    EXPECT_FALSE(game().runtime().quitRequested());
    // None of these scenes may be left with the back key.
    for (const char* scene : {"neterror", "resetimg", "restart"}) {
        go(scene);
        const std::string before = game().runtime().scenes().currentName();
        driver().back();
        game().runtime().scenes().applyPending();
        EXPECT_EQ(game().runtime().scenes().currentName(), before) << scene;
    }
}

}  // namespace
