#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// ---- Primary network: banner, interstitial, rewarded video ------------------

/// What the primary network shows.
enum class AdKind { Banner, Interstitial, RewardedVideo };
/// "banner", "interstitial", "rewardedVideo".
[[nodiscard]] std::string_view adKindName(AdKind kind);

/// What an event of the primary network tells.
enum class AdPhase { Init, Loaded, Failed, Closed, Reward };
/// "init", "loaded", "failed", "closed", "reward".
[[nodiscard]] std::string_view adPhaseName(AdPhase phase);

/// An event of the primary network, handed to its listener.
struct AdEvent {
    AdPhase phase = AdPhase::Init;
    std::optional<AdKind> kind;  ///< none for "init"
    bool isError = false;
    std::string response;  ///< the network's own words, for the log
};

using AdListener = std::function<void(const AdEvent& event)>;

/// How the primary network is started.
struct PrimaryAdConfig {
    std::string appId;
    bool testMode = false;
};

/// The primary advert network. Events reach the listener given to init(),
/// only from poll(). DesktopPrimaryAdNetwork only logs; ScriptedPrimaryAdNetwork
/// in tests.
class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;

    virtual void init(const PrimaryAdConfig& config, AdListener listener) = 0;
    virtual void load(AdKind kind, const std::string& unitId, bool userConsent) = 0;
    [[nodiscard]] virtual bool isLoaded(AdKind kind) const = 0;
    /// Shows a loaded advert: the banner at the bottom of the screen, the
    /// others full screen. Nothing when none is loaded.
    virtual void show(AdKind kind) = 0;
    virtual void hideBanner() = 0;
    virtual void poll() = 0;
};

// ---- Video network: "video" and "rewardedVideo" placements --------------------

/// What an event of the video network tells.
enum class VideoAdPhase { Init, Loaded, Displayed, Completed, Skipped, Failed };
/// "init", "loaded", "displayed", "completed", "skipped", "failed".
[[nodiscard]] std::string_view videoAdPhaseName(VideoAdPhase phase);

/// An event of the video network, handed to its listener.
struct VideoAdEvent {
    VideoAdPhase phase = VideoAdPhase::Init;
    std::string placementId;  ///< "video" or "rewardedVideo"; empty for "init"
    std::string provider;     ///< who serves the videos, for the log
    bool isError = false;
    std::string response;
};

using VideoAdListener = std::function<void(const VideoAdEvent& event)>;

/// The video advert network. Events reach the listener given to init(), only
/// from poll(). DesktopVideoAdNetwork only logs; ScriptedVideoAdNetwork in tests.
class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;

    virtual void init(const std::string& gameId, VideoAdListener listener) = 0;
    [[nodiscard]] virtual bool isLoaded(const std::string& placementId) const = 0;
    /// Plays a loaded placement full screen; nothing when it is not loaded.
    virtual void show(const std::string& placementId) = 0;
    virtual void poll() = 0;
};

}  // namespace eng
