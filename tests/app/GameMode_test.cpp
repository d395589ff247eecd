/*
 * Checks the scene where a registered player chooses a game mode: that it comes up when the choice
 * is due, stores what was tapped and leads on to the loader. startWithChoiceDue() prepares the
 * record with one game and then starts a second on the same folder, so the scene is reached from
 * saved data as in a real start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameFixture.h"
#include "app/AppState.h"
#include "engine/audio/Audio.h"
#include "engine/store/Box.h"

namespace {

class GameMode : public testing_support::GameFixture {
protected:
    /// A registered player's start whose mode choice is still due.
    void startWithChoiceDue(bool soundOn = true) {
        makeGame();
        // A user id other than 0 marks the player as registered; it has to be saved before the
        // restart, because the second game reads the record from the data folder.
        game().record().set("UserID", 12);
        game().record().set("SoundOn", soundOn);
        ASSERT_TRUE(game().record().save());
        restartGame();
        game().start();
        ASSERT_EQ(scene(), "gamemode");
    }
    [[nodiscard]] std::string scene() { return game().runtime().scenes().currentName(); }
};

TEST_F(GameMode, EachButtonStoresItsModeAndTheChoiceIsNotShownAgain) {
    const struct {
        const char* button;
        const char* mode;
    } cases[] = {{"images/butmode1.png", ""}, {"images/butmode2.png", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        startWithChoiceDue();
        driver().back();  // the choice cannot be skipped
        EXPECT_EQ(scene(), "gamemode");

        driver().tap(*driver().image(c.button));
        EXPECT_EQ(scene(), "loader");
        EXPECT_FALSE(game().runtime().scenes().inTransition());  // no crossfade into the loader
        EXPECT_TRUE(game().app().audio.isPlaying(10));
        EXPECT_EQ(game().record().get("GameMode"), eng::Value(c.mode));
        EXPECT_EQ(game().record().get("GoGameMode"), eng::Value(false));

        restartGame();  // the choice was saved: the next start goes straight on
        game().start();
        EXPECT_EQ(scene(), "loader");
        EXPECT_EQ(game().record().get("GameMode"), eng::Value(c.mode));
        // SetUp() runs once for both cases, so the folder is cleared by hand here. Otherwise the
        // second case would find the choice already made. The game goes first, so that its store
        // is closed before the files are deleted.
        m_game.reset();
        std::filesystem::remove_all(m_dataDir);
    }
}

TEST_F(GameMode, ButtonsAreSilentWithSoundOff) {
    startWithChoiceDue(false);
    driver().tap(*driver().image("images/butmode2.png"));
    EXPECT_EQ(scene(), "loader");
    EXPECT_FALSE(game().app().audio.isPlaying(10));
}

}  // namespace
