/*
 * Checks the scripted ad networks, which play out events on demand, and the desktop ones, which
 * just write to the log. In the scripted networks, requests queue events and poll() delivers them
 * to the callback given to init(), so the tests look at state both before and after polling. Each
 * scripted object also keeps a list of the calls made to it, including those that had no effect.
 * The desktop networks must stay silent towards their callbacks and never report an ad as loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/DesktopAdverts.h"
#include "engine/services/ScriptedAdverts.h"
#include "engine/services/Vibration.h"

using ::testing::ElementsAre;

namespace {

// The kind is optional: an init event carries none and becomes plain "init", while a loaded banner
// becomes "loaded banner".
std::string describe(const eng::AdEvent& event) {
    std::string text(eng::adPhaseName(event.phase));
    if (event.kind) {
        text += " " + std::string(eng::adKindName(*event.kind));
    }
    return text;
}

TEST(Adverts, PhaseAndKindNamesAreTheNetworksOwn) {
    EXPECT_EQ(eng::adKindName(eng::AdKind::Banner), "banner");
    EXPECT_EQ(eng::adKindName(eng::AdKind::Interstitial), "interstitial");
    EXPECT_EQ(eng::adKindName(eng::AdKind::RewardedVideo), "rewardedVideo");
    const std::vector<std::string_view> phases = {
        eng::adPhaseName(eng::AdPhase::Init), eng::adPhaseName(eng::AdPhase::Loaded),
        eng::adPhaseName(eng::AdPhase::Failed), eng::adPhaseName(eng::AdPhase::Closed),
        eng::adPhaseName(eng::AdPhase::Reward)};
    EXPECT_THAT(phases, ElementsAre("init", "loaded", "failed", "closed", "reward"));
    EXPECT_EQ(eng::videoAdPhaseName(eng::VideoAdPhase::Completed), "completed");
}

TEST(Adverts, ScriptedPrimaryNetworkLoadsShowsAndRewards) {
    eng::ScriptedPrimaryAdNetwork network;
    std::vector<std::string> events;
    network.init({"app-1", false}, [&](const eng::AdEvent& e) { events.push_back(describe(e)); });
    network.load(eng::AdKind::Banner, "unit-b", true);
    network.load(eng::AdKind::Interstitial, "unit-i", true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(network.isLoaded(eng::AdKind::Banner)) << "loaded once the event arrives";
    // One poll delivers everything queued so far, in the order of the requests.
    network.poll();
    EXPECT_THAT(events, ElementsAre("init", "loaded banner", "loaded interstitial"));
    EXPECT_TRUE(network.isLoaded(eng::AdKind::Interstitial));

    network.show(eng::AdKind::Banner);
    EXPECT_TRUE(network.isBannerVisible());
    network.hideBanner();
    EXPECT_FALSE(network.isBannerVisible());
    network.show(eng::AdKind::Interstitial);
    EXPECT_FALSE(network.isLoaded(eng::AdKind::Interstitial)) << "showing uses it up";
    EXPECT_TRUE(network.isLoaded(eng::AdKind::Banner)) << "a banner stays loaded";

    // Makes the next load end in a failed event, which still arrives through poll() like a
    // successful one.
    network.script.loadsSucceed = false;
    network.load(eng::AdKind::RewardedVideo, "unit-r", true);
    network.poll();
    EXPECT_EQ(events.back(), "failed rewardedVideo");
    EXPECT_FALSE(network.isLoaded(eng::AdKind::RewardedVideo));
    network.show(eng::AdKind::RewardedVideo);  // nothing loaded: nothing happens

    // The true argument asks for a reward, and that event must come before the closing one.
    network.closeShown(eng::AdKind::RewardedVideo, true);
    network.poll();
    // Looks at the last two events only, as the earlier loads and the failure are still in the
    // list.
    EXPECT_THAT(std::vector<std::string>(events.end() - 2, events.end()),
                ElementsAre("reward rewardedVideo", "closed rewardedVideo"));
    // The show of the unloaded video is recorded although it did nothing. Polling, isLoaded() and
    // closeShown() leave no entry.
    EXPECT_THAT(network.calls(),
                ElementsAre("init app-1 live", "load banner unit-b consent", "load interstitial unit-i consent",
                            "show banner", "hideBanner", "show interstitial", "load rewardedVideo unit-r consent",
                            "show rewardedVideo"));
}

TEST(Adverts, ScriptedVideoNetworkCompletesLoadedPlacementsOnly) {
    eng::ScriptedVideoAdNetwork network;
    std::vector<std::string> events;
    network.init("game-7", [&](const eng::VideoAdEvent& e) {
        events.push_back(std::string(eng::videoAdPhaseName(e.phase)) + " " + e.placementId + " " + e.provider);
    });
    // Leaves a record in calls() but queues no event, so no "completed video" turns up below.
    network.show("video");  // not loaded
    network.setLoaded("rewardedVideo", true);
    network.poll();
    network.show("rewardedVideo");
    network.poll();
    // The two spaces in "init  scripted" surround an empty placement id, since init concerns no
    // single placement.
    EXPECT_THAT(events, ElementsAre("init  scripted", "loaded rewardedVideo scripted",
                                    "completed rewardedVideo scripted"));
    EXPECT_FALSE(network.isLoaded("video"));
    EXPECT_THAT(network.calls(), ElementsAre("init game-7", "show video", "show rewardedVideo"));
}

TEST(Adverts, DesktopNetworksAndVibrationOnlyLog) {
    std::string log;
    // Lines are joined into one string, so the checks below can search for a fragment without
    // depending on the full wording or the order.
    auto old = eng::setLogSink([&](std::string_view line) { log += std::string(line) + "\n"; });
    eng::setLogQuiet(true);
    int events = 0;
    eng::DesktopPrimaryAdNetwork primary;
    primary.init({"app-1", true}, [&](const eng::AdEvent&) { ++events; });
    primary.load(eng::AdKind::Banner, "unit-b", true);
    primary.show(eng::AdKind::Banner);
    primary.poll();
    eng::DesktopVideoAdNetwork video;
    video.init("game-7", [&](const eng::VideoAdEvent&) { ++events; });
    video.show("video");
    video.poll();
    eng::DesktopVibration vibration;
    vibration.vibrate(50);
    // Put back before log goes out of scope, because the sink writes to it by reference.
    eng::setLogSink(std::move(old));
    eng::setLogQuiet(false);

    // Both callbacks share this counter, so zero means that not even an init event was sent,
    // despite the polls.
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(primary.isLoaded(eng::AdKind::Banner));
    EXPECT_FALSE(video.isLoaded("video"));
    for (const char* said : {"app-1", "unit-b", "show banner", "game-7", "show video", "50 ms"}) {
        EXPECT_NE(log.find(said), std::string::npos) << said;
    }

    eng::ScriptedVibration scripted;
    scripted.vibrate(50);
    EXPECT_THAT(scripted.calls(), ElementsAre(50));
}

}  // namespace
