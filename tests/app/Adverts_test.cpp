/*
 * Checks which advert network the game starts and shows, what a finished advert earns, and where
 * the magnet places objects. The advert tests drive a headless game: they answer its HTTP
 * requests, step the driver so that the game acts on the answers, then read the networks' recorded
 * calls, the banner and the log. An answer must come after the step that sends its request. The
 * magnet test needs no game, just a bare stage.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/Adverts.h"
#include "app/AppState.h"
#include "app/Magnet.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "tests/menus/scenes/CollectionFixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kImage = "http://img.test/banner.png";

class Adverts : public testing_support::CollectionFixture {
protected:
    app::AdvertSettings settings() { return app::AdvertSettings::fromBuild(kServer); }
    std::string houseUrl() { return settings().houseAdUrl + "localad.asp?game=skidlark"; }
    void answerConsent(const std::string& body) {
        m_http->answer(settings().consentUrl, body);
        driver().step(3);
    }
    /// The house arrangement with its banner fetched; `answer` is the house-advert service's.
    void houseBanner(const std::string& answer) {
        // The order matters: the consent answer brings about the house request, and the answer to
        // that carries the picture's address.
        answerConsent(R"({"is_request_in_eea_or_unknown":true})");
        m_http->answer(houseUrl(), answer);
        driver().step(2);
        m_http->answer(kImage, "png bytes");
        driver().step(2);
    }
    eng::Rect& banner() { return static_cast<eng::Rect&>(*app().LocalAd); }
    void tapBanner() { driver().tap(160, 456); }
    bool opened(const std::string& page) { return logged("Address to open (headless, not opened): " + page); }
};

TEST_F(Adverts, TheConsentAnswerPicksTheArrangement) {
    struct Case {
        const char* body;
        bool house;
    };
    // JSON true and the string "true" pick the house; the other bodies here, malformed ones
    // included, fall back to the primary network.
    for (const Case& c : {Case{R"({"is_request_in_eea_or_unknown":true})", true},
                          Case{R"({"is_request_in_eea_or_unknown":"true"})", true},
                          Case{R"({"is_request_in_eea_or_unknown":false})", false},
                          Case{R"({"is_request_in_eea_or_unknown":"yes"})", false}, Case{R"({})", false},
                          Case{"<html>404</html>", false}, Case{"", false}, Case{"[true]", false}}) {
        SCOPED_TRACE(c.body);
        // Each case needs a fresh game, since the expected list of calls is complete and would
        // otherwise include those of earlier cases.
        makeGame();
        answerConsent(c.body);
        if (c.house) {
            EXPECT_THAT(m_primary->calls(), IsEmpty());
            EXPECT_NE(m_http->lastSentTo(houseUrl()), nullptr);
        } else {
            EXPECT_THAT(m_primary->calls(),
                        ElementsAre("init skidlark-desktop-app live", "load banner skidlark-desktop-banner consent",
                                    "load rewardedVideo skidlark-desktop-rewarded consent",
                                    "load interstitial skidlark-desktop-interstitial consent"));
            EXPECT_EQ(m_http->lastSentTo(houseUrl()), nullptr);
        }
    }
}

TEST_F(Adverts, AnUnreachableLookupStartsThePrimaryNetworkAndAnUnreadableFileNothing) {
    m_http->fail(settings().consentUrl);
    driver().step(3);
    EXPECT_TRUE(logged("GDPR\tNetwork error - IP lookup failed"));
    EXPECT_THAT(m_primary->calls(), Contains("init skidlark-desktop-app live"));

    // A file without contents gets a verdict of its own, apart from the failed lookup above, which
    // starts the primary network.
    EXPECT_EQ(app::readConsent(eng::FileContents{std::nullopt, "is_eu.json: No such file or directory"}),
              app::ConsentVerdict::Unreadable);
    EXPECT_EQ(app::readConsent(eng::FileContents{std::string(R"({"is_request_in_eea_or_unknown":true})"), ""}),
              app::ConsentVerdict::House);
}

TEST_F(Adverts, TheHouseBannerShowsHidesAndOpensTheAdvertisedApp) {
    answerConsent(R"({"is_request_in_eea_or_unknown":true})");
    // The answer is the picture's address, the SPLIT mark and then the app identifier that ends up
    // in the store address.
    m_http->answer(houseUrl(), std::string(kImage) + "<SPLIT>com.maker.rally");
    driver().step(2);
    tapBanner();  // the picture has not arrived: nothing opens
    EXPECT_FALSE(opened("https://play.google.com/store/apps/details?id=com.maker.rally"));

    m_http->answer(kImage, "png bytes");
    driver().step(2);
    EXPECT_EQ(banner().fill.imagePath, "banner.png");
    EXPECT_FLOAT_EQ(banner().strokeWidth, 2.0f);
    app::HideAds(app());
    EXPECT_FLOAT_EQ(banner().alpha, 0.0f);
    app::showAd(app(), "banner");
    EXPECT_FLOAT_EQ(banner().alpha, 1.0f);
    tapBanner();
    EXPECT_TRUE(opened("https://play.google.com/store/apps/details?id=com.maker.rally"));

    // Full-screen adverts come from the video network alone, when it has one.
    app::showAd(app(), "interstitial");
    app::showAd(app(), "rewardedVideo");
    // The two requests above found no loaded video: they must leave no show entry in the exact
    // list below, nor be played late.
    m_video->setLoaded("video", true);
    m_video->setLoaded("rewardedVideo", true);
    app::showAd(app(), "interstitial");
    app::showAd(app(), "rewardedVideo");
    EXPECT_THAT(m_video->calls(), ElementsAre("init skidlark-desktop-video", "show video", "show rewardedVideo"));
    EXPECT_THAT(m_primary->calls(), IsEmpty());
}

TEST_F(Adverts, AHouseBannerTapOpensNothingWithoutAFitIdentifier) {
    // The identifier is absent, empty, or holds an & that would add a parameter to the store
    // address.
    for (const std::string& answer : {std::string(kImage), std::string(kImage) + "<SPLIT>",
                                     std::string(kImage) + "<SPLIT>com.maker&x=1"}) {
        SCOPED_TRACE(answer);
        makeGame();
        houseBanner(answer);
        app::showAd(app(), "banner");
        tapBanner();
        EXPECT_FALSE(logged("Address to open"));
    }
}

TEST_F(Adverts, ThePrimaryBannerShowsItselfASecondAfterLoadingOnlyWhileAdsAreOn) {
    answerConsent(R"({"is_request_in_eea_or_unknown":false})");
    // The two checks fall on either side of the one-second delay, at about 900 and 1100 ms.
    driver().stepMs(900);
    EXPECT_THAT(m_primary->calls(), ::testing::Not(Contains("show banner")));
    driver().stepMs(200);
    EXPECT_EQ(m_primary->calls().back(), "show banner");

    // Saved before makeGame so that the new game starts with adverts off. The 2000 ms below is
    // well past the delay, so a banner that is merely late would be caught.
    record().set("ShowAds", false);
    ASSERT_TRUE(record().save());
    makeGame();
    EXPECT_FLOAT_EQ(app().LocalAd->alpha, 0.0f);
    answerConsent(R"({"is_request_in_eea_or_unknown":false})");
    driver().stepMs(2000);
    EXPECT_THAT(m_primary->calls(), ::testing::Not(Contains("show banner")));
}

TEST_F(Adverts, RewardsSetTheFlagAndACompletedInterstitialVideoPaysNothing) {
    answerConsent(R"({"is_request_in_eea_or_unknown":false})");
    app::showAd(app(), "rewardedVideo");
    m_primary->closeShown(eng::AdKind::RewardedVideo, true);
    driver().step(2);
    EXPECT_TRUE(app().AllowMyCoins);
    EXPECT_EQ(m_primary->calls().back(), "load rewardedVideo skidlark-desktop-rewarded consent");

    // The primary interstitial first; once it is used up, the video network's.
    app().AllowMyCoins = false;
    // With the video ready too, the first request still goes to the primary interstitial and the
    // second falls through to the video.
    m_video->setLoaded("video", true);
    app::showAd(app(), "interstitial");
    app::showAd(app(), "interstitial");
    EXPECT_EQ(m_primary->calls().back(), "show interstitial");
    EXPECT_EQ(m_video->calls().back(), "show video");
    // A known balance makes a payment visible: the finished video sets the flag, the menu clears
    // it and Coins stays 10.
    record().set("Coins", 10);
    driver().step(2);  // the video plays to its end
    EXPECT_TRUE(app().AllowMyCoins);
    go("menu");
    driver().stepMs(1000);
    EXPECT_FALSE(app().AllowMyCoins);
    EXPECT_EQ(record().getNumber("Coins"), 10.0);
}

TEST(Magnet, PlacesByTheScreenTheParentOrAReference) {
    eng::Group stage;
    app::Magnet magnet(stage);
    eng::Rect* onStage = stage.newRect(0, 0, 320, 40);
    // The magnet sets the object's centre: y is 480 - 4 - 40 / 2 = 456. Likewise topRight gives x
    // 320 - 320 / 2 = 160 and y 2 + 40 / 2 = 22.
    magnet.bottom(*onStage, 4);
    EXPECT_FLOAT_EQ(onStage->y, 456);
    magnet.topRight(*onStage, 0, 2);
    EXPECT_FLOAT_EQ(onStage->x, 160);
    EXPECT_FLOAT_EQ(onStage->y, 22);

    // A letterboxed screen reaching 20 units beyond the content on each side.
    magnet.refresh({360, 480, -20, 0});
    // The left edge is now at -20, so x is -20 + 320 / 2 = 140.
    magnet.left(*onStage, 0);
    EXPECT_FLOAT_EQ(onStage->x, 140);

    eng::Group* panel = stage.newGroup();
    panel->newRect(0, 0, 200, 100);  // the panel spans -100..100 × -50..50
    eng::Rect* inPanel = panel->newRect(0, 0, 20, 10);
    // Inside a group the parent's bounds replace the screen's: x is -100 + 5 + 20 / 2 = -85 and y
    // is 50 - 5 - 10 / 2 = 40.
    magnet.bottomLeft(*inPanel, 5, 5);
    EXPECT_FLOAT_EQ(inPanel->x, -85);
    EXPECT_FLOAT_EQ(inPanel->y, 40);

    eng::Rect* reference = stage.newRect(100, 300, 60, 60);
    eng::Rect* label = stage.newRect(0, 0, 10, 10);
    // The label sits inside the reference's top edge, which is at 300 - 60 / 2 = 270; half the
    // label's height of 10 brings its centre to 275.
    magnet.top(*label, 0, reference);
    EXPECT_FLOAT_EQ(label->y, 275);
}

}  // namespace
