/*
 * Plays the server's list of apps and their icons to the "more" screen and checks the grid, the
 * error text, the kept pictures and the banner. A test opens the screen, answers the list address,
 * then answers the icon addresses the screen asks for, and steps time so the icons appear. The
 * helpers build the list records and picture headers and read back the icons with their positions.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "app/Adverts.h"
#include "engine/display/Image.h"
#include "engine/ui/ScrollView.h"
#include "menus/MoreScene.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The 24 bytes of a PNG header declaring a size, which is all the screen reads of an icon.
std::string pngHeader(int w, int h) {
    // The length is given because the text contains zero bytes; without it the string would end at
    // the first one. These 16 bytes and two sizes of four bytes make up the 24.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int v : {w, h}) {
        // Highest byte first, as PNG stores numbers: 180 becomes 00 00 00 B4.
        for (int shift = 24; shift >= 0; shift -= 8) {
            s.push_back(static_cast<char>((v >> shift) & 0xff));
        }
    }
    return s;
}

class More : public testing_support::CollectionFixture {
protected:
    // Built from the same settings and server as the game uses, so the address follows the build's
    // own.
    std::string listUrl() { return app::AdvertSettings::fromBuild(kServer).houseAdUrl + "android.asp?SHOWTYPE=2"; }
    /// One record: picture address, unused, Android id, other id.
    static std::string entry(const std::string& name) {
        return "http://icons.test/" + name + ".png<SPLIT>" + name + "<SPLIT>com.maker." + name + "<SPLIT>ios" + name +
               "<SPLAT>";
    }
    // Gives name and position as "a@60,65", with fractions cut off. The order is that of the
    // names, not of the screen, so the positions are what shows the layout. Icons not yet on
    // display are simply missing.
    std::vector<std::string> icons() {
        std::vector<std::string> out;
        for (const char* n : {"a", "b", "c", "d", "e"}) {
            for (eng::DisplayObject* o : driver().findByName(std::string("moreIcon:com.maker.") + n)) {
                out.push_back(std::string(n) + "@" + std::to_string(static_cast<int>(o->x)) + "," +
                              std::to_string(static_cast<int>(o->y)));
            }
        }
        return out;
    }
    void answerIcons(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            m_http->answer(std::string("http://icons.test/") + n + ".png", pngHeader(180, 180));
        }
    }
};

TEST_F(More, IconsFillTheGridInOrderAndOpenTheirStorePage) {
    go("more");
    // The last record has no closing separator: it is lost.
    m_http->answer(listUrl(), entry("a") + entry("b") + entry("c") + entry("d") + "http://icons.test/e.png<SPLIT>e"
                                                                                  "<SPLIT>com.maker.e<SPLIT>iose");
    answerIcons({"a", "b", "c", "d"});
    driver().stepMs(700);
    // Columns are 100 apart and rows 120: the fourth icon returns to x 60 at y 65 + 120 = 185.
    EXPECT_THAT(icons(), ElementsAre("a@60,65", "b@160,65", "c@260,65", "d@60,185"));
    EXPECT_EQ(m_http->lastSentTo("http://icons.test/e.png"), nullptr);
    EXPECT_EQ(driver().image("images/loadingsmall.png"), nullptr);

    eng::DisplayObject* a = driver().findByName("moreIcon:com.maker.a").front();
    EXPECT_FLOAT_EQ(a->xScale, 0.5f);
    EXPECT_FLOAT_EQ(a->alpha, 1.0f);
    driver().tap(*a);
    EXPECT_TRUE(logged("https://play.google.com/store/apps/details?id=com.maker.a"));
}

TEST_F(More, ThirdIconGrowsTheListToTheNextRow) {
    go("more");
    m_http->answer(listUrl(), entry("a") + entry("b") + entry("c"));
    answerIcons({"a", "b"});
    driver().stepMs(100);
    auto* list = static_cast<eng::ScrollView*>(driver().findByName("moreList").front());
    // Two icons leave the first row of three unfinished, and the height is still 300.
    EXPECT_FLOAT_EQ(list->scrollHeight(), 300.0f);
    answerIcons({"c"});
    driver().stepMs(100);
    EXPECT_FLOAT_EQ(list->scrollHeight(), 185.0f);  // the next row's y
}

TEST_F(More, AnswersWithoutAListShowTheErrorText) {
    struct Case {
        const char* what;
        bool fail;
        std::string body;
        int status;
    };
    // The body of the last case is a good list, so only the status of 500 can bring up the error.
    // The second case has a field separator but no record separator.
    for (const Case& c : {Case{"no connection", true, "", 0}, Case{"no separator", false, "http://x/a.png<SPLIT>", 200},
                          Case{"server error", false, entry("a"), 500}}) {
        SCOPED_TRACE(c.what);
        go("more");
        if (c.fail) {
            m_http->fail(listUrl());
        } else {
            m_http->answer(listUrl(), c.body, c.status);
        }
        driver().step(2);
        EXPECT_NE(driver().text(menus::MoreScene::kErrorText), nullptr);
        EXPECT_FALSE(driver().findByName("moreList").front()->hitTest(160, 240));  // moved off the screen
        EXPECT_THAT(icons(), IsEmpty());
    }
}

TEST_F(More, ASecondVisitUsesTheKeptPicturesAndABrokenOneIsNotKept) {
    go("more");
    m_http->answer(listUrl(), entry("a") + entry("b"));
    m_http->answer("http://icons.test/a.png", pngHeader(180, 180));
    m_http->answer("http://icons.test/b.png", "<html>not found</html>", 404);
    driver().stepMs(700);
    EXPECT_THAT(icons(), ElementsAre("a@60,65"));

    go("more");
    m_http->answer(listUrl(), entry("a") + entry("b"));
    // Counted after the list is answered but before the next step, so the difference is exactly
    // the icon requests that step sends.
    const std::size_t before = m_http->sent().size();
    driver().step(2);
    ASSERT_EQ(m_http->sent().size(), before + 1);  // b is fetched again, a is not
    EXPECT_EQ(m_http->sent().back().request.url, "http://icons.test/b.png");
    driver().stepMs(1100);
    // The new request for b has no answer yet, so only the kept picture of a is shown.
    EXPECT_THAT(icons(), ElementsAre("a@60,65"));
}

TEST_F(More, StoreIdsThatCouldNameOtherFilesAreLeftOut) {
    go("more");
    m_http->answer(listUrl(), "http://icons.test/x.png<SPLIT>x<SPLIT>../../record<SPLIT>y<SPLAT>" + entry("a"));
    answerIcons({"a"});
    driver().stepMs(700);
    // The whole record is dropped: its picture is not requested, and it leaves no gap, so the icon
    // after it takes the first place.
    EXPECT_EQ(m_http->lastSentTo("http://icons.test/x.png"), nullptr);
    EXPECT_THAT(icons(), ElementsAre("a@60,65"));
}

TEST_F(More, ClosingCancelsDownloadsThenShowsTheBannerOnTheWayToTheMenu) {
    // The primary arrangement, started: the banner is the primary network's.
    m_http->answer(app::AdvertSettings::fromBuild(kServer).consentUrl, R"({"is_request_in_eea_or_unknown":false})");
    driver().stepMs(1500);  // past the banner shown by itself once loaded
    // The first round ends with the banner on display in the menu, so the second also shows that
    // it is hidden on entry when ShowAds is off.
    for (const bool showAds : {true, false}) {
        SCOPED_TRACE(showAds);
        record().set("ShowAds", showAds);
        go("more");
        EXPECT_EQ(m_primary->calls().back(), "hideBanner");
        m_http->answer(listUrl(), entry("a"));
        driver().step(2);  // a's download is in flight
        driver().back();
        // The unanswered request for a's icon is withdrawn at once, while the screen itself stays
        // a little longer behind the loading picture.
        EXPECT_EQ(m_http->waitingCount(), 0U);
        EXPECT_NE(driver().image("images/loadingsmall.png"), nullptr);
        driver().stepMs(50);
        EXPECT_EQ(scene(), "more");
        ASSERT_TRUE(reach("menu"));
        // With adverts off the last call is still a hideBanner: going back to the menu did not ask
        // for the banner.
        EXPECT_EQ(m_primary->calls().back(), showAds ? "show banner" : "hideBanner");
    }
}

}  // namespace
