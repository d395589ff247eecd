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
class Alerts;
}  // namespace eng

namespace app {

struct AdvertState;

/// The platform services the game runs on; each outlives the app state.
struct PlatformServices {
    eng::Runtime& runtime;
    eng::Box& record;  ///< the player record, box "scores"
    eng::Audio& audio;
    eng::Physics& physics;
    eng::Http& http;
    eng::Files& files;  ///< the documents and temporary directories
    eng::GameServices& gameServices;  ///< achievements and player identity
    eng::Vibration& vibration;
    eng::PrimaryAdNetwork& primaryAds;
    eng::VideoAdNetwork& videoAds;
    eng::Alerts& alerts;  ///< native-style alerts over every scene
};

/// The process-wide state that the scenes share besides the player record,
/// and the platform services they use. One object, passed by reference.
struct AppState : PlatformServices {
    explicit AppState(const PlatformServices& services) : PlatformServices(services) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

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
    /// The advert arrangement and the house banner's state (app/Adverts.h), made by start-up.
    std::shared_ptr<AdvertState> adverts;

    Sounds sounds;
    /// Race server base address, ending in "/".
    std::string serverUrl;
};

}  // namespace app
