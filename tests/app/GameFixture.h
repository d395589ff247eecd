#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game/Game.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Driver.h"

namespace testing_support {

/// A headless game on a fresh data folder, without drawing.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("skidlark-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dataDir);
    }
    void TearDown() override {
        m_game.reset();
        std::filesystem::remove_all(m_dataDir);
    }
    app::Game& makeGame() {
        app::GameOptions o;
        o.headless = true;
        o.render = false;
        o.dataDir = m_dataDir;
        o.serverUrl = "http://127.0.0.1:9/";
        m_game = std::make_unique<app::Game>(std::move(o));
        return *m_game;
    }
    /// Closes the game and makes a new one on the same data, as a restart does.
    app::Game& restartGame() {
        m_game.reset();
        return makeGame();
    }
    app::Game& game() { return *m_game; }
    eng::Driver& driver() { return m_game->driver(); }
    std::filesystem::path docs() const { return m_dataDir / "documents"; }

    std::filesystem::path m_dataDir;
    std::unique_ptr<app::Game> m_game;
};

}  // namespace testing_support
