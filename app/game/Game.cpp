#include "app/game/Game.h"

#include <cstdlib>

#include "app/RecordKeys.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/HttpTransport.h"
#include "engine/physics/Physics.h"
#include "engine/services/DesktopAdverts.h"
#include "engine/services/DesktopGameServices.h"
#include "engine/store/Store.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Alerts.h"

namespace app {

std::filesystem::path Game::defaultAssetDir() {
    if (const char* env = std::getenv("SKIDLARK_ASSET_DIR"); env != nullptr && *env != '\0') {
        return env;
    }
    return SKIDLARK_DEFAULT_ASSET_DIR;
}

std::string Game::defaultServerUrl() { return SKIDLARK_DEFAULT_SERVER_URL; }

Game::Game(GameOptions options) : m_options(std::move(options)) {
    if (m_options.assetDir.empty()) {
        m_options.assetDir = defaultAssetDir();
    }
    if (m_options.serverUrl.empty()) {
        m_options.serverUrl = defaultServerUrl();
    }
    if (m_options.dataDir.empty()) {
        m_options.dataDir = std::filesystem::current_path() / "skidlark-data";
    }
    auto files = eng::Files::create({m_options.dataDir});
    if (!files) {
        // The player's folder cannot be made: play on from a temporary one
        // rather than not at all (nothing of this session will be kept).
        eng::log("Data folder unavailable, using a temporary one: " + m_options.dataDir.string());
        m_options.dataDir = std::filesystem::temp_directory_path() / "skidlark-fallback";
        files = eng::Files::create({m_options.dataDir});
        if (!files) {
            std::abort();  // not even the temporary folder: nothing can run
        }
    }
    m_files = std::make_unique<eng::Files>(std::move(*files));

    eng::RuntimeConfig rc;
    rc.headless = m_options.headless;
    rc.render = m_options.render;
    rc.renderScale = m_options.renderScale;
    rc.assetDir = m_options.assetDir.string();
    rc.documentsDir = m_files->directory(eng::Dir::Documents).string();
    rc.temporaryDir = m_files->directory(eng::Dir::Temporary).string();
    m_runtime = std::make_unique<eng::Runtime>(rc);

    m_store = eng::Store::create({m_options.dataDir / "record.db"});
    if (m_store == nullptr) {
        // Without its record the game cannot keep anything; run on a private
        // in-temp store so the player still gets a game, and say so.
        eng::log("Player record unavailable; this session will not be kept");
        m_store = eng::Store::create({std::filesystem::temp_directory_path() / "skidlark-fallback.db"});
    }
    eng::Box* record = m_store ? m_store->open(key::kBox) : nullptr;
    if (record == nullptr) {
        std::abort();  // no store at all: nothing sensible can run
    }

    eng::AudioConfig ac;
    ac.output = m_options.headless ? eng::AudioOutput::Clocked : eng::AudioOutput::Device;
    m_audio = eng::Audio::create(ac);
    m_http = std::make_unique<eng::Http>(m_options.transport ? std::move(m_options.transport)
                                                              : eng::makeCurlTransport());
    m_physics = std::make_unique<eng::Physics>();
    m_gameServices = m_options.gameServices ? std::move(m_options.gameServices)
                                            : std::make_unique<eng::DesktopGameServices>();
    m_vibration = m_options.vibration ? std::move(m_options.vibration) : std::make_unique<eng::DesktopVibration>();
    m_primaryAds = m_options.primaryAds ? std::move(m_options.primaryAds)
                                        : std::make_unique<eng::DesktopPrimaryAdNetwork>();
    m_videoAds = m_options.videoAds ? std::move(m_options.videoAds) : std::make_unique<eng::DesktopVideoAdNetwork>();

    // Each service's answers are events of their own: a scene switch one of
    // them asks for is applied before the next service speaks.
    m_alerts = std::make_unique<eng::Alerts>(*m_runtime);

    m_runtime->addPoller([this] { m_http->poll(); });
    m_runtime->addPoller([this] { m_gameServices->poll(); });
    m_runtime->addPoller([this] { m_primaryAds->poll(); });
    m_runtime->addPoller([this] { m_videoAds->poll(); });
    m_runtime->setPhysicsHooks([this] { m_physics->update(); }, [this] { m_physics->syncDisplayObjects(); });
    m_runtime->setAudioHook([this](double nowMs) { m_audio->update(nowMs); });

    m_app = std::make_unique<AppState>(PlatformServices{*m_runtime, *record, *m_audio, *m_physics, *m_http, *m_files,
                                                          *m_gameServices, *m_vibration, *m_primaryAds,
                                                          *m_videoAds, *m_alerts});
    m_app->serverUrl = m_options.serverUrl;
    m_driver = std::make_unique<eng::Driver>(*m_runtime);
    m_driver->setAlertAnswerer([this](int button) { return m_alerts->answer(button); });
    registerScenes(*m_app);
}

Game::~Game() {
    // Scenes close over the app state and services: they go first.
    m_alerts.reset();
    m_runtime.reset();
    m_physics.reset();
}

void Game::start(const StartUpSettings& settings) { startUp(*m_app, settings); }

}  // namespace app
