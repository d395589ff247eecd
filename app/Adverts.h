#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Magnet.h"
#include "engine/core/Files.h"

namespace eng {
struct AdEvent;
struct VideoAdEvent;
}  // namespace eng

namespace app {

struct AppState;

/// Where the adverts come from: the advert networks' ids and the outside
/// services' addresses, all settings of the build.
struct AdvertSettings {
    std::string primaryAppId;
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string videoGameId;
    std::string consentUrl;  ///< GET, answers a JSON object
    std::string houseAdUrl;  ///< base address of the house-advert service, ends in "/"
    /// A store page is this followed by the app's identifier (Android's form).
    std::string storePagePrefix;
    /// The same for other platforms' store.
    std::string otherStorePagePrefix;

    /// The build's values. An address the build leaves empty lies under the
    /// race server's base address, so a desktop build talks only to it.
    [[nodiscard]] static AdvertSettings fromBuild(const std::string& serverUrl);
};

/// The game's name as the house-advert service knows it.
inline constexpr const char* kHouseGameName = "skidlark";

/// Which networks serve which kind of advert.
enum class Arrangement {
    Primary,  ///< the primary network, the video network as the interstitials' fallback
    House,    ///< the house banner and the video network only
};

/// What the consent answer file says.
enum class ConsentVerdict {
    House,       ///< "is_request_in_eea_or_unknown" is true or "true"
    Primary,     ///< anything else, an answer that is no JSON object included
    Unreadable,  ///< the file could not be read
};
[[nodiscard]] ConsentVerdict readConsent(const eng::FileContents& file);

/// An app identifier that may go into a store address or a file name: letters,
/// digits, '.', '_' and '-' only, at most 200 of them.
[[nodiscard]] bool isStoreId(std::string_view id);

/// The adverts' own state for the process; start-up makes it.
struct AdvertState {
    explicit AdvertState(AdvertSettings s, Magnet m) : settings(std::move(s)), magnet(m) {}
    AdvertSettings settings;
    Magnet magnet;  ///< places the house banner
    Arrangement arrangement = Arrangement::Primary;
    bool primaryStarted = false;
    bool houseBannerReady = false;
    std::string advertisedApp;  ///< from the house-advert answer; empty until then
};

/// Start-up's advert start: the advert fields, both networks' clients, the
/// house banner placed at the bottom, the consent lookup and the video
/// network. Nothing waits for an answer.
void startAdverts(AppState& app, AdvertSettings settings);

/// Shows an advert of a kind: "banner", "rewardedVideo", anything else an
/// interstitial. A kind with nothing loaded shows nothing.
void showAd(AppState& app, std::string_view kind);
/// Hides the banner of the arrangement in use.
void HideAds(AppState& app);

/// The primary network's events.
void adListener(AppState& app, const eng::AdEvent& event);
/// The video network's events: a video watched to its end sets AllowMyCoins.
void videoAdListener(AppState& app, const eng::VideoAdEvent& event);

/// Puts the house banner back 4 units above the bottom of the visible screen.
void realignHouseBanner(AppState& app);

}  // namespace app
