/*
 * Starts the advert sources, decides which one serves each kind of advert, and shows or hides
 * adverts on request. startAdverts must come first, because it makes the AdvertState that the
 * callbacks here share. The consent download then leads through onConsentAnswer to either the
 * primary network or the house banner, while the video network starts without waiting for that
 * answer. showAd and HideAds read the resulting arrangement at each call, and adListener keeps the
 * primary network's adverts loaded. The callbacks hold the AppState by reference, so it must
 * outlive them.
 */
#include "app/Adverts.h"

#include <nlohmann/json.hpp>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Split.h"
#include "engine/display/Shapes.h"
#include "engine/net/Http.h"
#include "engine/services/Adverts.h"
#include "engine/store/Box.h"
#include "engine/ui/OpenAddress.h"

namespace app {
namespace {

constexpr float kBannerWidth = 320;
constexpr float kBannerHeight = 40;
constexpr float kBannerMargin = 4;
constexpr double kBannerAfterLoadMs = 1000;
constexpr const char* kConsentFile = "is_eu.json";
constexpr const char* kBannerFile = "banner.png";
constexpr const char* kConsentField = "is_request_in_eea_or_unknown";
// Stands between the image address and the app identifier in the house service's answer.
constexpr std::string_view kHouseSeparator = "<SPLIT>";

// Joins without adding a slash, so serverUrl must end in "/". The first character of set is read
// at once, so an unset build value must be an empty string and not null.
std::string under(const std::string& serverUrl, const char* set, const char* path) {
    return *set != '\0' ? std::string(set) : serverUrl + path;
}

// A record without the key counts as wanting adverts.
bool showsAds(const AppState& app) { return app.record.getBool(key::ShowAds).value_or(true); }

void startPrimary(AppState& app) {
    AdvertState& s = *app.adverts;
    eng::PrimaryAdConfig config;
    config.appId = s.settings.primaryAppId;
    config.testMode = false;
    // Means that init was called, not that it succeeded. It is set beforehand so that an event
    // delivered during init already finds it true.
    s.primaryStarted = true;
    app.primaryAds.init(config, [&app](const eng::AdEvent& e) { adListener(app, e); });
}

void downloadHouseBanner(AppState& app, const std::string& imageUrl) {
    const auto file = app.files.path(kBannerFile, eng::Dir::Temporary);
    if (!file) {
        return;
    }
    eng::HttpRequest get;
    get.url = imageUrl;
    // The image goes to a file first, and the banner changes only after a good answer. On failure
    // it stays transparent and houseBannerReady stays false, so taps do nothing.
    app.http.download(std::move(get), *file, [&app](const eng::HttpResponse& r) {
        if (r.isError || r.status >= 400) {
            eng::log("Network error - download failed: " + (r.isError ? r.errorText : std::to_string(r.status)));
            return;
        }
        if (app.LocalAd == nullptr) {
            return;
        }
        // The cast relies on LocalAd being the eng::Rect that createHouseBanner stored. Putting
        // another kind of display object there would make this undefined behaviour.
        auto& banner = static_cast<eng::Rect&>(*app.LocalAd);
        banner.setStrokeColor(1, 1, 1);
        banner.strokeWidth = 2;
        banner.setFillImage(kBannerFile, eng::BaseDir::Temporary);
        app.adverts->houseBannerReady = true;
    });
}

void requestHouseBanner(AppState& app) {
    eng::HttpRequest get;
    get.url = app.adverts->settings.houseAdUrl + "localad.asp?game=" + kHouseGameName;
    app.http.request(std::move(get), [&app](const eng::HttpResponse& r) {
        // A server's error page is no advert either.
        if (r.isError || r.status >= 400) {
            eng::log("RESPONSE: " + (r.isError ? r.errorText : r.body));
            return;
        }
        // An answer "pic<SPLIT>com.some.game" gives "pic" as the image address and "com.some.game"
        // as the app. Without the separator the picture is still fetched, but the banner has no
        // page to open.
        const std::vector<std::string> pieces = eng::split(r.body, kHouseSeparator);
        if (pieces.size() > 1) {
            // The identifier is later appended to a store address, so it is checked before it is
            // kept. A refused one leaves advertisedApp as it was, and the image is downloaded all
            // the same.
            if (isStoreId(pieces[1])) {
                app.adverts->advertisedApp = pieces[1];
            } else {
                eng::log("House advert: app identifier refused: " + pieces[1].substr(0, 80));
            }
        }
        downloadHouseBanner(app, pieces[0]);
    });
}

void onConsentAnswer(AppState& app, const eng::HttpResponse& r) {
    if (r.isError) {
        eng::log("GDPR", "Network error - IP lookup failed");
        startPrimary(app);
        return;
    }
    eng::log("GDPR", "IP lookup file downloaded");
    // The answer is taken from the downloaded file, not from the response body, so the name and
    // directory must match those in startConsentLookup.
    switch (readConsent(app.files.read(kConsentFile, eng::Dir::Documents))) {
    case ConsentVerdict::House:
        // Set before the request, so showAd and HideAds already act on the house banner while its
        // image is on the way.
        app.adverts->arrangement = Arrangement::House;
        requestHouseBanner(app);
        break;
    case ConsentVerdict::Primary:
        startPrimary(app);
        break;
    case ConsentVerdict::Unreadable:
        // Without an answer neither arrangement is safe to assume for the
        // primary network: only the video network serves in this process.
        eng::log("GDPR", "IP lookup file unreadable");
        break;
    }
}

void startConsentLookup(AppState& app) {
    const auto file = app.files.path(kConsentFile, eng::Dir::Documents);
    // Without a path there is no lookup, so neither the primary network nor the house request
    // starts. The arrangement stays Primary with primaryStarted false, which leaves showAd only
    // the video network's interstitials.
    if (!file) {
        return;
    }
    eng::HttpRequest get;
    get.url = app.adverts->settings.consentUrl;
    app.http.download(std::move(get), *file, [&app](const eng::HttpResponse& r) { onConsentAnswer(app, r); });
}

void createHouseBanner(AppState& app) {
    // The y of 0 is a placeholder; realignHouseBanner sets the real one below.
    eng::Rect* banner = app.runtime.stage().newRect(eng::Runtime::kContentWidth / 2, 0, kBannerWidth, kBannerHeight);
    // Fully transparent until downloadHouseBanner gives it an image. This is separate from alpha,
    // which showAd and HideAds use to switch the whole object.
    banner->setFillColor(0, 0, 0, 0);
    banner->strokeWidth = 0;
    banner->name = "LocalAd";
    if (!showsAds(app)) {
        banner->alpha = 0;
    }
    // The tap also reaches whatever lies beneath: it is not consumed.
    banner->onTap = [&app](const eng::TapEvent&) {
        const AdvertState& s = *app.adverts;
        // Both parts are needed: the image can arrive without a valid identifier, and the
        // identifier is known before the image has been downloaded.
        if (s.houseBannerReady && !s.advertisedApp.empty()) {
            (void)eng::openAddress(s.settings.storePagePrefix + s.advertisedApp, app.runtime.config().headless);
        }
        return false;
    };
    // Must be stored before the realign call, which finds the banner through this field and does
    // nothing while it is null.
    app.LocalAd = banner;
    realignHouseBanner(app);
}

}  // namespace

AdvertSettings AdvertSettings::fromBuild(const std::string& serverUrl) {
    AdvertSettings s;
    s.primaryAppId = SKIDLARK_AD_APP_ID;
    s.bannerUnitId = SKIDLARK_AD_BANNER_ID;
    s.interstitialUnitId = SKIDLARK_AD_INTERSTITIAL_ID;
    s.rewardedUnitId = SKIDLARK_AD_REWARDED_ID;
    s.videoGameId = SKIDLARK_VIDEO_AD_GAME_ID;
    // Only these two addresses fall back to the race server; the other values are taken as the
    // build gives them.
    s.consentUrl = under(serverUrl, SKIDLARK_CONSENT_URL, "consent/lookup.json");
    s.houseAdUrl = under(serverUrl, SKIDLARK_HOUSE_AD_URL, "house/");
    s.storePagePrefix = SKIDLARK_STORE_PAGE_PREFIX;
    s.otherStorePagePrefix = SKIDLARK_OTHER_STORE_PAGE_PREFIX;
    return s;
}

ConsentVerdict readConsent(const eng::FileContents& file) {
    if (!file) {
        return ConsentVerdict::Unreadable;
    }
    // With exceptions switched off, malformed text yields a discarded value, which the next check
    // catches, instead of throwing.
    const nlohmann::json answer = nlohmann::json::parse(*file, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        return ConsentVerdict::Primary;
    }
    const auto field = answer.find(kConsentField);
    if (field == answer.end()) {
        return ConsentVerdict::Primary;
    }
    // The type is tested before each get, because get throws on a mismatch. Only true and the
    // exact text "true" count: "True" or the number 1 gives Primary.
    const bool isTrue = (field->is_boolean() && field->get<bool>()) ||
                        (field->is_string() && field->get<std::string>() == "true");
    return isTrue ? ConsentVerdict::House : ConsentVerdict::Primary;
}

bool isStoreId(std::string_view id) {
    if (id.empty() || id.size() > 200) {
        return false;
    }
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    // Both consist of permitted characters and pass the loop, but in a path they mean a directory
    // and not a name.
    return id != "." && id != "..";
}

void startAdverts(AppState& app, AdvertSettings settings) {
    // 1.
    app.AllowInitAd = true;
    app.ShowReward = true;
    // Made before the steps below, since the banner's placement, the consent lookup and the video
    // start all read it.
    app.adverts = std::make_shared<AdvertState>(std::move(settings), Magnet(app.runtime.stage()));
    // 2. The clients exist already; each is started below, when its turn comes.
    // 3, 4. The engine letterboxes one fixed content area, so there is no
    // resize to follow: the banner is placed once.
    createHouseBanner(app);
    // 5.
    startConsentLookup(app);
    // 6.
    app.videoAds.init(app.adverts->settings.videoGameId,
                      [&app](const eng::VideoAdEvent& e) { videoAdListener(app, e); });
}

// Computes y afresh rather than shifting it, so repeated calls do not add up. Before startAdverts
// it does nothing.
void realignHouseBanner(AppState& app) {
    if (app.LocalAd != nullptr && app.adverts) {
        app.adverts->magnet.bottom(*app.LocalAd, kBannerMargin);
    }
}

void showAd(AppState& app, std::string_view kind) {
    if (!app.adverts) {
        return;
    }
    const AdvertState& s = *app.adverts;
    // Primary is also the arrangement before the consent answer arrives, so the flag is needed to
    // keep show from reaching a network that has not been started.
    const bool primary = s.arrangement == Arrangement::Primary && s.primaryStarted;
    if (kind == "banner") {
        if (s.arrangement == Arrangement::House) {
            if (app.LocalAd != nullptr) {
                app.LocalAd->alpha = 1;
            }
        } else if (primary) {
            app.primaryAds.show(eng::AdKind::Banner);
        }
        return;
    }
    // The house arrangement takes rewarded videos from the video network. Under Primary there is
    // no such fallback.
    if (kind == "rewardedVideo") {
        if (s.arrangement == Arrangement::House) {
            if (app.videoAds.isLoaded("rewardedVideo")) {
                app.videoAds.show("rewardedVideo");
            }
        } else if (primary) {
            app.primaryAds.show(eng::AdKind::RewardedVideo);
        }
        return;
    }
    // The video network steps in whenever the primary one cannot serve: under House, before it has
    // started, or with no interstitial loaded.
    if (primary && app.primaryAds.isLoaded(eng::AdKind::Interstitial)) {
        app.primaryAds.show(eng::AdKind::Interstitial);
    } else if (app.videoAds.isLoaded("video")) {
        app.videoAds.show("video");
    }
}

void HideAds(AppState& app) {
    if (!app.adverts) {
        return;
    }
    // Hiding the house banner only changes its alpha, so its image and position are kept for the
    // next showAd.
    if (app.adverts->arrangement == Arrangement::House) {
        if (app.LocalAd != nullptr) {
            app.LocalAd->alpha = 0;
        }
    } else if (app.adverts->primaryStarted) {
        app.primaryAds.hideBanner();
    }
}

void adListener(AppState& app, const eng::AdEvent& event) {
    const AdvertSettings& s = app.adverts->settings;
    switch (event.phase) {
    case eng::AdPhase::Init:
        // Loading begins here and not in startPrimary, because the network reports Init first.
        app.primaryAds.load(eng::AdKind::Banner, s.bannerUnitId, true);
        app.primaryAds.load(eng::AdKind::RewardedVideo, s.rewardedUnitId, true);
        app.primaryAds.load(eng::AdKind::Interstitial, s.interstitialUnitId, true);
        break;
    case eng::AdPhase::Loaded:
        if (event.kind == eng::AdKind::Banner && showsAds(app) && app.AllowInitAd) {
            // The delayed call goes through showAd, so the arrangement is looked at again when the
            // timer fires.
            app.runtime.timers().performWithDelay(kBannerAfterLoadMs, [&app] { showAd(app, "banner"); });
        } else if (event.kind == eng::AdKind::RewardedVideo) {
            app.ShowReward = true;
        }
        break;
    case eng::AdPhase::Failed:
        break;
    case eng::AdPhase::Closed:
        // The next full-screen advert loads as soon as one is gone.
        if (event.kind == eng::AdKind::Interstitial) {
            app.primaryAds.load(eng::AdKind::Interstitial, s.interstitialUnitId, true);
        } else if (event.kind == eng::AdKind::RewardedVideo) {
            app.primaryAds.load(eng::AdKind::RewardedVideo, s.rewardedUnitId, true);
        }
        break;
    case eng::AdPhase::Reward:
        // Set by the reward event and not by Closed, so closing a video does not by itself grant
        // anything.
        app.AllowMyCoins = true;
        break;
    }
}

void videoAdListener(AppState& app, const eng::VideoAdEvent& event) {
    if (event.phase == eng::VideoAdPhase::Init) {
        eng::log("Video adverts: " + event.provider);
    } else if (event.phase == eng::VideoAdPhase::Completed) {
        // Any video, the interstitial one too: the menu pays only for a video it asked for.
        app.AllowMyCoins = true;
    }
}

}  // namespace app
