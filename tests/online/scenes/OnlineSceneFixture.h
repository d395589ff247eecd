#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game/Game.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/net/CurlTransport.h"
#include "engine/store/Box.h"
#include "engine/testing/Driver.h"
#include "tests/server/support/Game.h"
#include "tests/server/support/TestServer.h"

namespace testing_support {

/// The real network; every request sent is kept for the test to read.
class SentRequests final : public eng::HttpTransport {
public:
    explicit SentRequests(std::vector<eng::HttpRequest>& sent) : m_inner(eng::makeCurlTransport()), m_sent(sent) {}
    void start(eng::RequestId id, const eng::HttpRequest& request) override {
        m_sent.push_back(request);
        m_inner->start(id, request);
    }
    void cancel(eng::RequestId id) override { m_inner->cancel(id); }
    void poll(std::vector<eng::TransportEvent>& events) override { m_inner->poll(events); }

private:
    std::unique_ptr<eng::HttpTransport> m_inner;
    std::vector<eng::HttpRequest>& m_sent;
};

/// A race server on loopback with house runs on every board, and a headless
/// game on a fresh data folder whose player is registered on that server.
class OnlineScene : public ::testing::Test {
protected:
    static constexpr int kHouseTime = 4321;

    void SetUp() override {
        std::string why;
        m_db = TestDatabase::make(Backend::Sqlite, why);
        ASSERT_NE(m_db, nullptr) << why;
        writeSeedFolder(m_seed.path(), kHouseTime);
        auto running = startServer(testConfig(m_db->target(), m_seed.path()), why);
        ASSERT_TRUE(running) << why;
        m_server = std::move(*running);
        m_url = "http://127.0.0.1:" + std::to_string(m_server.app->port()) + "/";
        m_remote = std::make_unique<Game>(*m_server.client);
    }
    void TearDown() override {
        m_game.reset();
        if (m_server.app) {
            m_server.app->stop();
        }
    }

    /// A started game whose player is `me` (registered here unless given).
    app::Game& makeGame(std::string url = {}) {
        m_game.reset();
        m_sent.clear();
        app::GameOptions o;
        o.render = false;
        o.dataDir = m_data.path();
        o.serverUrl = url.empty() ? m_url : url;
        o.transport = std::make_unique<SentRequests>(m_sent);
        m_game = std::make_unique<app::Game>(std::move(o));
        app::StartUpSettings settings;
        settings.seed = 7;
        m_game->start(settings);
        if (!m_me) {
            m_me = m_remote->registerPlayer("Dana");
        }
        EXPECT_TRUE(m_me);
        eng::Box& r = record();
        r.set("UserID", m_me->id.userId);
        r.set("UserKey", m_me->id.key);
        r.set("UserName", m_me->name);
        r.set("myURI", 5);
        EXPECT_TRUE(r.save());
        return *m_game;
    }
    /// Shows a scene at once, as the menu's buttons lead to it.
    void open(const std::string& scene) {
        m_sent.clear();
        m_game->runtime().scenes().gotoScene(scene, eng::SceneEffect::None);
        m_game->runtime().scenes().applyPending();
        ASSERT_EQ(this->scene(), scene);
    }
    /// Runs frames, giving the server time to answer, until `done` holds.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) {
                return true;
            }
            driver().step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    /// Runs until `name` is the scene and the switch to it is over.
    bool runUntilScene(const std::string& name) {
        return runUntil([&] { return scene() == name && !m_game->runtime().scenes().inTransition(); });
    }
    /// Runs until every request sent so far has its answer, then a frame more.
    bool runUntilAnswered() {
        const bool done = runUntil([&] { return m_game->app().http.pendingCount() == 0; });
        driver().step();
        return done;
    }
    /// A player of the server with a run of `hundredths` on a board of the no-nitro pool.
    GamePlayer rival(const std::string& name, int world, int track, int hundredths, long long wins = 0) {
        auto p = m_remote->registerPlayer(name);
        EXPECT_TRUE(p) << name;
        // The server counts a win only for a race it handed an opponent for.
        for (long long race = 0; race < wins; ++race) {
            EXPECT_TRUE(m_remote->download(*p, "x", world, track)) << name;
        }
        EXPECT_TRUE(m_remote->upload(*p, "x", world, track, hundredths, wins)) << name;
        return *p;
    }

    [[nodiscard]] std::string scene() const { return m_game->runtime().scenes().currentName(); }
    eng::Box& record() { return m_game->record(); }
    eng::Driver& driver() { return m_game->driver(); }
    [[nodiscard]] std::string sentScript(std::size_t i) const {
        const std::string& url = m_sent.at(i).url;
        return url.substr(url.rfind('/') + 1);
    }
    [[nodiscard]] std::string keyText() const { return m_me->id.key; }
    [[nodiscard]] std::string myId() const { return std::to_string(m_me->id.userId); }
    [[nodiscard]] std::string document(const char* name) const {
        std::ifstream in(std::filesystem::path(m_data.path()) / "documents" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void tapImage(const std::string& image) {
        eng::DisplayObject* o = driver().image(image);
        ASSERT_NE(o, nullptr) << image;
        driver().tap(*o);
    }

    TempFolder m_seed;
    TempFolder m_data;
    std::unique_ptr<TestDatabase> m_db;
    RunningServer m_server;
    std::string m_url;
    std::unique_ptr<Game> m_remote;
    std::optional<GamePlayer> m_me;
    std::vector<eng::HttpRequest> m_sent;
    std::unique_ptr<app::Game> m_game;
};

}  // namespace testing_support
