/*
 * Starts a complete headless game whose network, game services and adverts are scripted, so a test
 * decides each answer and can read what was sent. The game owns these parts, while the fixture
 * keeps plain pointers to them that last until the next makeGame(). A test usually sets the
 * record, opens a screen with go(), acts through the driver and waits with reach(). Log lines are
 * collected for the whole test, across restarts of the game.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/services/ScriptedAdverts.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/store/Box.h"
#include "engine/testing/Driver.h"

namespace testing_support {

/// A headless game over a scripted network and scripted services, with a
/// registered player, for the collection screens.
class CollectionFixture : public ::testing::Test {
protected:
    // Base of the server addresses, so a test can spell out the full address it expects a request
    // to go to.
    static constexpr const char* kServer = "http://race.test/";

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("skidlark-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dataDir);
        // Set before the game is made, so the lines it logs while starting are kept as well.
        m_oldSink = eng::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
        makeGame();
    }
    void TearDown() override {
        m_game.reset();
        // The sink holds a pointer to this fixture, so it has to be replaced before the fixture is
        // gone, but only after the game, which may still log while closing.
        eng::setLogSink(m_oldSink);
        std::filesystem::remove_all(m_dataDir);
    }

    /// A game on this test's data folder (the second one of a test sees the first one's files).
    void makeGame() {
        m_game.reset();
        auto http = std::make_unique<eng::FakeHttpTransport>();
        auto services = std::make_unique<eng::ScriptedGameServices>();
        auto primary = std::make_unique<eng::ScriptedPrimaryAdNetwork>();
        auto video = std::make_unique<eng::ScriptedVideoAdNetwork>();
        // Taken before the owners are moved into the options. Moving a unique_ptr leaves the
        // object where it is, so the addresses remain valid.
        m_http = http.get();
        m_services = services.get();
        m_primary = primary.get();
        m_video = video.get();
        app::GameOptions o;
        o.headless = true;
        o.render = false;
        o.dataDir = m_dataDir;
        o.serverUrl = kServer;
        o.transport = std::move(http);
        o.gameServices = std::move(services);
        o.primaryAds = std::move(primary);
        o.videoAds = std::move(video);
        m_game = std::make_unique<app::Game>(std::move(o));
        app::StartUpSettings s;
        s.seed = 5;
        m_game->start(s);
        // Set after start(), so the player is registered whatever the data folder held.
        eng::Box& r = record();
        r.set("UserID", 42);
        r.set("UserKey", "k42");
        r.set("UserName", "Tester");
    }

    eng::Box& record() { return m_game->record(); }
    eng::Driver& driver() { return m_game->driver(); }
    app::AppState& app() { return m_game->app(); }

    /// Exactly these cars are owned.
    void own(std::initializer_list<int> cars) {
        // Clears the full range of cars first, since the record may still hold those of an earlier
        // case.
        for (int car = 1; car <= 102; ++car) {
            record().set("Car" + std::to_string(car), false);
        }
        for (int car : cars) {
            record().set("Car" + std::to_string(car), true);
        }
    }
    void go(const char* scene) {
        m_game->runtime().scenes().gotoScene(scene, eng::SceneEffect::None);
        m_game->runtime().scenes().applyPending();
    }
    [[nodiscard]] std::string scene() const { return m_game->runtime().scenes().currentName(); }
    /// Steps until the scene is `name` and its crossfade has ended.
    bool reach(const std::string& name, int maxFrames = 600) {
        return driver().stepUntil(
            [&] { return scene() == name && !m_game->runtime().scenes().inTransition(); }, maxFrames);
    }
    // Finds the text anywhere within a line, among all lines since the test began.
    [[nodiscard]] bool logged(const std::string& line) const {
        for (const auto& l : m_log) {
            if (l.find(line) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    /// Requests sent to this address so far.
    [[nodiscard]] std::vector<std::string> bodiesSentTo(const std::string& url) const {
        std::vector<std::string> out;
        for (const auto& s : m_http->sent()) {
            // The whole address has to match, including any query. Bodies come back in the order
            // they were sent.
            if (s.request.url == url) {
                out.push_back(s.request.body);
            }
        }
        return out;
    }

    std::filesystem::path m_dataDir;
    std::unique_ptr<app::Game> m_game;
    // Not owned: these point into the current game and change with each makeGame().
    eng::FakeHttpTransport* m_http = nullptr;
    eng::ScriptedGameServices* m_services = nullptr;
    eng::ScriptedPrimaryAdNetwork* m_primary = nullptr;
    eng::ScriptedVideoAdNetwork* m_video = nullptr;
    std::vector<std::string> m_log;
    eng::LogSink m_oldSink;
};

}  // namespace testing_support
