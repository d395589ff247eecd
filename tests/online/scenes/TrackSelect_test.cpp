/*
 * Plays the track selection screen in a headless game against a race server on loopback, and
 * checks the positions it shows, the track it hands to the menu and the ways out of it. A test
 * calls makeGame() first, then prepares the record and opens the scene, which asks the server for
 * the player's positions. A tapped track goes out as one download request, and its answer is read
 * back from the record and from race.txt.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Group.h"
#include "online/TrackSelectScene.h"
#include "tests/online/scenes/OnlineSceneFixture.h"

namespace {

using online::TrackSelectScene;

class TrackSelect : public testing_support::OnlineScene {
protected:
    // Turns a 1-based world and track into an index, so the badges have to be found in board
    // order, nine to a world: world 3 track 5 is (3 - 1) * 9 + 5 - 1 = 22. An index past the end
    // throws from at().
    eng::DisplayObject& badge(int world, int track) {
        return *driver().findByImage("images/raced.png").at(static_cast<std::size_t>((world - 1) * 9 + track - 1));
    }
    eng::Group& button(const std::string& name) { return *dynamic_cast<eng::Group*>(driver().findByName(name).at(0)); }
    // Reads the button's last child, so the position label has to stay last in the group.
    std::string badgeText(int world, int track) {
        eng::Group& b = button("Track" + std::to_string(world) + "-" + std::to_string(track));
        return b.child(b.numChildren() - 1).textContent();
    }
    /// Taps a track button on its disc (a group's own anchor is no point on screen).
    void tapTrack(const std::string& name) { driver().tap(button(name).child(0)); }
    // The run text race.txt must hold for a board. The house time is the same everywhere, so the
    // second argument is what varies: 12 for world 1 track 2.
    [[nodiscard]] std::string houseRun(int world, int track) const {
        return testing_support::makeRunText(kHouseTime, world * 10 + track);
    }
};

TEST(TrackSelectRules, PositionTexts) {
    EXPECT_EQ(TrackSelectScene::positionText(1), "1");
    EXPECT_EQ(TrackSelectScene::positionText(9999), "9999");
    EXPECT_EQ(TrackSelectScene::positionText(10000), "> 9999");
}

TEST_F(TrackSelect, FeaturedTrackAndPositionsOnlyWhereThePlayerHasARun) {
    makeGame();
    record().set("TrackOfTheDay", 7);
    open("selecttrack");
    // Track of the Day 7 is world 2, track 2.
    EXPECT_EQ(button("TrackOfTheDay").child(1).imagePath(), "images/world2/map2.png");
    // A hidden badge proves nothing while the answer is still on its way, so the checks wait for
    // it first.
    ASSERT_TRUE(runUntilAnswered());
    driver().stepMs(300);
    EXPECT_EQ(driver().findByImage("images/raced.png").size(), 45u);
    for (eng::DisplayObject* b : driver().findByImage("images/raced.png")) {
        EXPECT_EQ(b->alpha, 0.0f);
    }
    EXPECT_EQ(driver().findByImage("images/your.png").at(0)->alpha, 0.0f);
    // open() empties m_sent before it switches scenes, so entry 0 is the first request of this
    // opening.
    ASSERT_GE(m_sent.size(), 1u);
    EXPECT_EQ(sentScript(0), "getpos.php");
    EXPECT_EQ(m_sent[0].body, "userid=" + myId() + "&gamemode=x&key=" + keyText());

    // First on world 1 track 1, second behind the house run on world 3 track 5.
    ASSERT_TRUE(m_remote->upload(*m_me, "x", 1, 1, kHouseTime - 100));
    // The lower time ranks first: 4221 above beats the house's 4321, while 4421 here comes second.
    // Both uploads use the test's own client, so they leave no trace in m_sent.
    ASSERT_TRUE(m_remote->upload(*m_me, "x", 3, 5, kHouseTime + 100));
    open("selecttrack");
    ASSERT_TRUE(runUntilAnswered());
    driver().stepMs(300);
    EXPECT_EQ(badge(1, 1).alpha, 1.0f);
    EXPECT_EQ(badge(1, 1).xScale, 1.0f);
    EXPECT_EQ(badgeText(1, 1), "1");
    EXPECT_EQ(badge(3, 5).alpha, 1.0f);
    EXPECT_EQ(badgeText(3, 5), "2");
    // A board without a run keeps its placeholder text as well as its hidden badge.
    EXPECT_EQ(badge(1, 2).alpha, 0.0f);
    EXPECT_EQ(badgeText(1, 2), "...");
    EXPECT_EQ(driver().findByImage("images/your.png").at(0)->alpha, 1.0f);
}

TEST_F(TrackSelect, ChoosingATrackFetchesItsOpponentAndReturnsToTheMenuWithIt) {
    struct Case {
        const char* button;
        bool trackOfTheDay;
    };
    const Case cases[] = {
        {"TrackOfTheDay", true},
        {"Track1-2", false},  // the Track of the Day, picked from its world's panel
        {"RandomTrack", false},
    };
    makeGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        record().set("TrackOfTheDay", 6);
        // World, track and flag start out different from what the fixed choices must store, so a
        // value left over from before cannot pass for a new one.
        record().set("World", 5);
        record().set("Track", 9);
        record().set("IsTOD", !c.trackOfTheDay);
        open("selecttrack");
        ASSERT_TRUE(runUntilAnswered());
        // Drops the positions request, so that the count below covers the download alone.
        m_sent.clear();
        tapTrack(c.button);
        // The selection gives way to the chosen track; the back key waits.
        EXPECT_FALSE(driver().findByName("TrackList").at(0)->isShown());
        EXPECT_TRUE(driver().findByName("TrackLoading").at(0)->isShown());
        driver().back();
        ASSERT_TRUE(runUntilScene("menu"));

        ASSERT_EQ(m_sent.size(), 1u);
        EXPECT_EQ(sentScript(0), "xdownload.php");
        // The random track is not known beforehand, so the board is read from the request. sscanf
        // ignores whatever follows the two numbers; rebuilding the body from them checks the rest.
        int world = 0;
        int track = 0;
        const std::string tail = "&userid=" + myId() + "&key=" + keyText();
        ASSERT_EQ(std::sscanf(m_sent[0].body.c_str(), "world=%d&track=%d", &world, &track), 2) << m_sent[0].body;
        EXPECT_EQ(m_sent[0].body, "world=" + std::to_string(world) + "&track=" + std::to_string(track) + tail);
        if (c.trackOfTheDay || std::string(c.button) == "Track1-2") {
            EXPECT_EQ(world, 1);
            EXPECT_EQ(track, 2);
        }
        EXPECT_EQ(record().get("World"), eng::Value(world));
        EXPECT_EQ(record().get("Track"), eng::Value(track));
        // The flag follows the button and not the board: Track1-2 is the same board as the Track
        // of the Day here, yet stores false.
        EXPECT_EQ(record().get("IsTOD"), eng::Value(c.trackOfTheDay));
        // The house run's 4321 hundredths, written as seconds.
        EXPECT_EQ(record().get("OpTime"), eng::Value("43.21"));
        EXPECT_EQ(document("race.txt"), houseRun(world, track));
    }
}

TEST_F(TrackSelect, FailedFetchLeadsToTheErrorScreenAndKeepsTheTrack) {
    // Only the game is pointed at the dead address. The player is still registered on the
    // fixture's server, so the record holds a real id and key.
    makeGame("http://127.0.0.1:9/");
    record().set("World", 4);
    record().set("Track", 3);
    record().set("IsTOD", true);
    open("selecttrack");
    ASSERT_TRUE(runUntilAnswered());
    driver().stepMs(300);
    EXPECT_EQ(badge(1, 1).alpha, 0.0f);  // no positions, nothing said
    tapTrack("Track1-1");
    ASSERT_TRUE(runUntilScene("neterror"));
    EXPECT_EQ(record().get("errorscene"), eng::Value("menu"));
    // The tap was on world 1 track 1; the old choice survives because the new one is stored only
    // with a fetched opponent.
    EXPECT_EQ(record().get("World"), eng::Value(4));
    EXPECT_EQ(record().get("Track"), eng::Value(3));
    EXPECT_EQ(record().get("IsTOD"), eng::Value(true));
}

TEST_F(TrackSelect, BackButtonAndBackKeyLeadToTheMenu) {
    makeGame();
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        record().set("World", 4);
        open("selecttrack");
        if (key) {
            driver().back();
        } else {
            tapImage("images/butmenu1.png");
        }
        // Leaving needs no answer from the server, so the scene is checked right after the input.
        EXPECT_EQ(scene(), "menu");
        EXPECT_EQ(record().get("World"), eng::Value(4));
    }
}

}  // namespace
