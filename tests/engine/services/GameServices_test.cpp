/*
 * Runs two implementations of one services interface: a desktop one that turns every request down,
 * and a scripted one whose replies the test sets through its script field. Requests that take a
 * callback are not answered during the call; poll() delivers the answers in the order of asking.
 * The fixture's callback makers turn each answer into a short text in m_answers, so one list
 * comparison checks both outcome and order. Achievements and scores have no callback and are
 * checked through the captured log or the scripted client's records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopGameServices.h"
#include "engine/services/ScriptedGameServices.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

class GameServicesTest : public ::testing::Test {
protected:
    // The folder name carries the process id, so test processes running side by side do not share
    // files. Tests within one process reuse the path, which the destructor clears each time.
    GameServicesTest() {
        m_oldSink = eng::setLogSink([this](std::string_view line) { m_log += std::string(line) + "\n"; });
        eng::setLogQuiet(true);
        m_dir = fs::temp_directory_path() / ("skidlark-services-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    ~GameServicesTest() override {
        // The installed sink writes to m_log through this, so the old one has to be back before
        // the members are destroyed.
        eng::setLogSink(std::move(m_oldSink));
        eng::setLogQuiet(false);
        fs::remove_all(m_dir);
    }

    std::string m_log;
    eng::LogSink m_oldSink;
    fs::path m_dir;
    std::vector<std::string> m_answers;

    // The label is copied into the callback, as the callback runs later, in poll(), when the
    // caller's string may be gone.
    eng::ServicesDone okTo(const std::string& what) {
        return [this, what](bool ok) { m_answers.push_back(what + (ok ? " ok" : " failed")); };
    }
    eng::ServicesPlayerDone playerTo(const std::string& what) {
        return [this, what](std::optional<eng::ServicesPlayer> p) {
            m_answers.push_back(what + (p ? " " + p->id + "/" + p->name : " none"));
        };
    }
};

TEST_F(GameServicesTest, DesktopHasNoneAndSaysSoThroughPoll) {
    eng::DesktopGameServices services;
    EXPECT_FALSE(services.isAvailable());
    services.init(okTo("init"));
    services.signIn(true, okTo("signIn"));
    services.loadLocalPlayer(playerTo("me"));
    services.loadPlayer("g123", playerTo("op"));
    services.downloadSmallPicture("g123", m_dir / "op.png", okTo("picture"));
    services.unlockAchievement("ach-finish");
    services.submitScore("board-wins", 12);
    EXPECT_TRUE(m_answers.empty()) << "answers wait for poll";
    services.poll();
    // Five requests carried a callback, so there are five answers, in call order. A missing player
    // arrives as an empty optional, recorded as "none".
    EXPECT_THAT(m_answers, ElementsAre("init failed", "signIn failed", "me none", "op none", "picture failed"));
    EXPECT_FALSE(services.isSignedIn());
    EXPECT_FALSE(fs::exists(m_dir / "op.png"));
    EXPECT_NE(m_log.find("ach-finish"), std::string::npos);
    EXPECT_NE(m_log.find("12 for board-wins"), std::string::npos);
}

TEST_F(GameServicesTest, ScriptedClientSignsInAndFindsPlayers) {
    eng::ScriptedGameServices services;
    services.script.localPlayer = eng::ServicesPlayer{"g1", "Ann's car"};
    services.script.players["g2"] = {"g2", "Bo"};
    services.script.pictures["g2"] = "PNG bytes";

    // Signed out, lookups fail and write nothing.
    services.loadLocalPlayer(playerTo("me"));
    services.downloadSmallPicture("g2", m_dir / "op.png", okTo("picture"));
    // Asked last, so it is answered last: the two lookups before it still fail, although the same
    // poll() completes the sign-in.
    services.signIn(false, okTo("signIn"));
    EXPECT_FALSE(services.isSignedIn()) << "signed in only once the answer arrives";
    services.poll();
    EXPECT_TRUE(services.isSignedIn());
    EXPECT_FALSE(fs::exists(m_dir / "op.png"));

    services.loadLocalPlayer(playerTo("me"));
    services.loadPlayer("g2", playerTo("op"));
    services.loadPlayer("g9", playerTo("unknown"));
    services.downloadSmallPicture("g2", m_dir / "op.png", okTo("picture"));
    services.downloadSmallPicture("g9", m_dir / "other.png", okTo("no picture"));
    EXPECT_FALSE(fs::exists(m_dir / "op.png")) << "the file appears with the answer";
    services.poll();
    // The first three entries come from the first poll() and the other five from the second. The
    // unknown id g9 gives an empty player and a failed picture, without holding up its neighbours.
    EXPECT_THAT(m_answers, ElementsAre("me none", "picture failed", "signIn ok", "me g1/Ann's car", "op g2/Bo",
                                       "unknown none", "picture ok", "no picture failed"));
    EXPECT_EQ(*eng::readFile(m_dir / "op.png"), "PNG bytes");

    services.unlockAchievement("ach-win");
    services.submitScore("board-wins", 3);
    // Unlocks and scores are recorded during the call, with no poll() in between.
    EXPECT_THAT(services.unlocked(), ElementsAre("ach-win"));
    ASSERT_EQ(services.scores().size(), 1U);
    EXPECT_EQ(services.scores()[0].second, 3);
    // The first entry is the lookup made while signed out, so the call record includes requests
    // that failed.
    EXPECT_EQ(services.calls().front(), "loadLocalPlayer");
    EXPECT_EQ(services.calls().back(), "submitScore board-wins 3");
}

TEST_F(GameServicesTest, ScriptedFailuresAndChainedCalls) {
    eng::ScriptedGameServices services;
    services.script.signInSucceeds = false;
    // A callback that asks again is answered by the next poll, not this one.
    services.init([&](bool ok) {
        m_answers.push_back(ok ? "init ok" : "init failed");
        services.signIn(true, okTo("signIn"));
    });
    services.poll();
    EXPECT_THAT(m_answers, ElementsAre("init ok"));
    // The one waiting request is the sign-in queued from inside the init callback.
    EXPECT_EQ(services.waitingCount(), 1U);
    services.poll();
    EXPECT_THAT(m_answers, ElementsAre("init ok", "signIn failed"));
    EXPECT_FALSE(services.isSignedIn());

    services.script.available = false;
    services.init(okTo("init"));
    services.signIn(true, nullptr);  // an empty callback is allowed
    services.poll();
    // The sign-in without a callback adds no entry, so the init answer is still the last one.
    EXPECT_EQ(m_answers.back(), "init failed");
}

}  // namespace
