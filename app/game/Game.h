#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppState.h"
#include "app/StartUp.h"
#include "engine/net/HttpTransport.h"
#include "engine/services/Adverts.h"
#include "engine/services/GameServices.h"
#include "engine/services/Vibration.h"

namespace eng {
class Audio;
class Box;
class Driver;
class Files;
class Alerts;
class Http;
class Physics;
class Runtime;
class Store;
}  // namespace eng

namespace app {

/// How the game is put together.
struct GameOptions {
    bool headless = true;
    bool render = true;        ///< draw frames (headless: offscreen)
    int renderScale = 2;       ///< target pixels per content unit
    std::filesystem::path dataDir;   ///< the player's data: record, documents, temporary files
    std::filesystem::path assetDir;  ///< empty: the build's asset folder
    std::string serverUrl;           ///< empty: the build's race server address
    /// The network; null for the real one (libcurl).
    std::unique_ptr<eng::HttpTransport> transport;
    /// Platform services; null for the desktop's own (game services
    /// unavailable, adverts that only log). Tests pass scriptable doubles.
    std::unique_ptr<eng::GameServices> gameServices;
    std::unique_ptr<eng::Vibration> vibration;
    std::unique_ptr<eng::PrimaryAdNetwork> primaryAds;
    std::unique_ptr<eng::VideoAdNetwork> videoAds;
};

/// The whole game: the runtime with every platform service, the app-wide
/// state over the player record, and every scene registered by name. Made
/// once per process (tests make one per test).
class Game {
public:
    explicit Game(GameOptions options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Runs the start-up sequence, which ends on the first scene.
    void start(const StartUpSettings& settings = {});

    [[nodiscard]] AppState& app() { return *m_app; }
    [[nodiscard]] eng::Runtime& runtime() { return *m_runtime; }
    [[nodiscard]] eng::Driver& driver() { return *m_driver; }
    [[nodiscard]] eng::Box& record() { return m_app->record; }
    [[nodiscard]] eng::Store& store() { return *m_store; }

    /// The build's defaults.
    [[nodiscard]] static std::filesystem::path defaultAssetDir();
    [[nodiscard]] static std::string defaultServerUrl();

private:
    GameOptions m_options;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<eng::Store> m_store;
    std::unique_ptr<eng::Audio> m_audio;
    std::unique_ptr<eng::Http> m_http;
    std::unique_ptr<eng::Physics> m_physics;
    std::unique_ptr<eng::Files> m_files;
    std::unique_ptr<eng::GameServices> m_gameServices;
    std::unique_ptr<eng::Vibration> m_vibration;
    std::unique_ptr<eng::PrimaryAdNetwork> m_primaryAds;
    std::unique_ptr<eng::VideoAdNetwork> m_videoAds;
    std::unique_ptr<eng::Alerts> m_alerts;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<eng::Driver> m_driver;
};

/// Registers every scene of the game by its name.
void registerScenes(AppState& app);

}  // namespace app
