#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Sounds.h"

namespace eng {
class Box;
class Files;
class DisplayObject;
class Group;
class Runtime;
class Store;
class Audio;
class Physics;
class Http;
class GameServices;
class Vibration;
class PrimaryAdNetwork;
class VideoAdNetwork;
}  // namespace eng

namespace app {

/// The process-wide state that the scenes share besides the player record,
/// and the platform services they use. One object, passed by reference.
struct AppState {
    /// The platform services the game runs on; each outlives the state.
    struct Services {
        eng::Runtime& runtime;
        eng::Box& record;
        eng::Audio& audio;
        eng::Physics& physics;
        eng::Http& http;
        eng::Files& files;
        eng::GameServices& gameServices;
        eng::Vibration& vibration;
        eng::PrimaryAdNetwork& primaryAds;
        eng::VideoAdNetwork& videoAds;
    };
    explicit AppState(const Services& s)
        : runtime(s.runtime), record(s.record), audio(s.audio), physics(s.physics), http(s.http), files(s.files),
          gameServices(s.gameServices), vibration(s.vibration), primaryAds(s.primaryAds), videoAds(s.videoAds) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    eng::Runtime& runtime;
    eng::Box& record;  ///< the player record, box "scores"
    eng::Audio& audio;
    eng::Physics& physics;
    eng::Http& http;
    /// The documents and temporary directories.
    eng::Files& files;
    /// The game-services client (achievements, player identity).
    eng::GameServices& gameServices;
    eng::Vibration& vibration;
    eng::PrimaryAdNetwork& primaryAds;
    eng::VideoAdNetwork& videoAds;
    // Alerts join here as the engine gains them.

    /// The root group, made before any other display object of start-up; the
    /// scenes' view lies in it, the house banner above it.
    eng::Group* root = nullptr;

    bool IsAndroid = true;
    /// The current scene's back-key handler.
    std::function<void()> backFunc;
    bool CreateIt = false;
    bool CreateObjects = false;
    bool CreateRace = false;

    // Adverts.
    bool AllowMyCoins = false;
    bool ShowReward = true;
    bool AllowInitAd = true;
    eng::DisplayObject* LocalAd = nullptr;

    Sounds sounds;
    /// Race server base address, ending in "/".
    std::string serverUrl;
};

}  // namespace app
