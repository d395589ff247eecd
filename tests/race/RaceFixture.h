/*
 * Gives race tests a complete headless game with scripted network, game services and vibration,
 * working in a temporary folder of its own. openRace() builds the game, fills the record and race
 * file from a RaceSetup and then enters the race scene, so it has to come before the helpers that
 * reach into the game or scene. From there a test steps frames with the driver, or injects
 * contacts directly, and reads the shared race state. TearDown() destroys the game and deletes the
 * folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/RecordKeys.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "app/game/Game.h"
#include "engine/core/Files.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/services/Vibration.h"
#include "engine/store/Box.h"
#include "engine/testing/Driver.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace race_testing {

/// What the record holds when a race is built.
struct RaceSetup {
    int world = 1;
    int track = 1;
    std::string gameMode = "";  ///< nitro mode
    int nitro = 3;
    bool firstGame = false;
    bool firstNos = false;
    bool soundOn = false;
    std::string raceText;       ///< "race.txt"
    bool writeRaceFile = true;  ///< false: no "race.txt" at all
    bool render = false;
};

/// A headless game on a fresh data folder showing the race scene.
class RaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests running in parallel processes out of
        // one another's folders.
        m_dataDir = std::filesystem::temp_directory_path() /
                    ("skidlark-race-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dataDir);
    }
    void TearDown() override {
        // The game goes first, so it no longer exists when its data folder is deleted.
        m_game.reset();
        std::filesystem::remove_all(m_dataDir);
    }

    // Builds a new game and returns its race scene. A second call replaces the game, so references
    // taken from the earlier one must not be used again.
    race::RaceScene& openRace(const RaceSetup& setup = {}) {
        app::GameOptions o;
        o.headless = true;
        o.render = setup.render;
        o.dataDir = m_dataDir;
        o.serverUrl = "http://127.0.0.1:9/";
        auto transport = std::make_unique<eng::FakeHttpTransport>();
        // The raw pointer is taken before ownership moves into the options, so that tests can
        // still script the fake afterwards. The services and vibration below follow the same
        // pattern.
        m_http = transport.get();
        o.transport = std::move(transport);
        auto services = std::make_unique<eng::ScriptedGameServices>();
        m_services = services.get();
        o.gameServices = std::move(services);
        auto vibration = std::make_unique<eng::ScriptedVibration>();
        m_vibration = vibration.get();
        o.vibration = std::move(vibration);
        m_game = std::make_unique<app::Game>(std::move(o));

        // The record and race file are written before the scene is entered, so the race is built
        // from the values in the setup.
        eng::Box& rec = m_game->record();
        namespace key = app::key;
        rec.set(key::UserID, 0);
        rec.set(key::World, setup.world);
        rec.set(key::Track, setup.track);
        rec.set(key::GameMode, setup.gameMode);
        rec.set(key::Nos, setup.nitro);
        rec.set(key::Coins, 0);
        rec.set(key::Car, 5);
        rec.set(key::OpCar, 9);
        rec.set(key::OpID, 42);
        rec.set(key::OpTime, "45.07");
        rec.set(key::MyTime, "00.00");
        rec.set(key::SoundOn, setup.soundOn);
        rec.set(key::VibeOn, true);
        rec.set(key::ShowAds, false);
        rec.set(key::FirstGame, setup.firstGame);
        rec.set(key::FirstNos, setup.firstNos);
        rec.set(key::Wins, 0);
        rec.set(key::WinCounter, 0);
        (void)rec.save();
        if (setup.writeRaceFile) {
            (void)eng::writeFile(m_dataDir / "documents" / "race.txt", setup.raceText);
        }
        if (setup.soundOn) {
            app::loadSounds(m_game->app());
        }

        eng::Runtime& rt = m_game->runtime();
        rt.scenes().gotoScene(app::scene::game, eng::SceneEffect::None);
        // Carries out the requested scene change at once, so current() is the race scene without a
        // frame having been stepped.
        rt.scenes().applyPending();
        m_scene = dynamic_cast<race::RaceScene*>(rt.scenes().current());
        if (m_scene == nullptr) {
            // Callers get a reference, so there is no way to go on without a scene.
            ADD_FAILURE() << "the race scene was not built";
            std::abort();
        }
        return *m_scene;
    }

    /// Runs frames up to and including the one in which the fourth light starts the race.
    void stepToStart() {
        // The limit of 600 frames is ten seconds at 60 frames a second, twice the five seconds the
        // lights need.
        ASSERT_TRUE(driver().stepUntil([this] { return m_scene->state().raceStarted; }, 10 * 60));
    }

    /// The first body of the world layer with this collision name (and number, when not 0).
    eng::Body& body(std::string_view name, int number = 0) {
        // Searches the direct children of the world layer in order and skips those without a body.
        // An unknown name or number fails the test and aborts.
        eng::Group& world = m_scene->worldLayer();
        for (std::size_t i = 0; i < world.numChildren(); ++i) {
            eng::Body* b = m_game->app().physics.bodyOf(world.child(i));
            if (b != nullptr && b->collisionName == name && (number == 0 || b->collisionNumber == number)) {
                return *b;
            }
        }
        ADD_FAILURE() << "no body " << name << " " << number;
        std::abort();
    }
    eng::Body& barrier() { return body("Barrier"); }
    /// Hands the scene's collision handler a contact, as the physics world does after a step.
    void contact(eng::Body& a, eng::Body& b, eng::CollisionPhase phase) {
        // Only the phase and the two bodies are filled in, and no physics step is run. The order
        // of a and b decides which one is self.
        eng::CollisionEvent e;
        e.phase = phase;
        e.self.body = &a;
        e.other.body = &b;
        m_scene->onCollision(e);
    }

    // These accessors dereference without a check, so they are valid only between openRace() and
    // the release of the game.
    app::Game& game() { return *m_game; }
    eng::Driver& driver() { return m_game->driver(); }
    eng::Runtime& runtime() { return m_game->runtime(); }
    race::RaceScene& scene() { return *m_scene; }
    race::RaceState& state() { return m_scene->state(); }

    std::filesystem::path m_dataDir;
    std::unique_ptr<app::Game> m_game;
    // The raw pointers here are borrowed: what they point to was handed to the game, and they
    // dangle once m_game is reset.
    race::RaceScene* m_scene = nullptr;
    eng::ScriptedGameServices* m_services = nullptr;
    eng::ScriptedVibration* m_vibration = nullptr;
    eng::FakeHttpTransport* m_http = nullptr;  ///< the game's network: answers are scripted
};

/// Where tests leave their screenshots for people to look at.
inline std::filesystem::path screenshotDir() {
    // The path is relative to the build's binary folder, and the folder is created on first use.
    // Unlike the data folder, it is not deleted after a test.
    const std::filesystem::path dir = std::filesystem::path(SKIDLARK_BIN_DIR) / ".." / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace race_testing
