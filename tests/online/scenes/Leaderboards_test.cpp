/*
 * Opens the two leaderboard scenes, "leader" for one track and "leader2" for wins, against a race
 * server and reads the page back from the scroll view. A test makes the game, adds rivals, then
 * calls openAndWait, which returns after the answer and the opening scroll. Rows are found by
 * position or by the text they show, and the recorded requests and the game's record show what a
 * tap did. Row pointers belong to the page they were read from, so look them up again after
 * opening a scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/ui/ScrollView.h"
#include "online/Answers.h"
#include "online/LeaderboardScreen.h"
#include "online/Requests.h"
#include "tests/online/scenes/OnlineSceneFixture.h"

namespace {

using online::LeaderboardScreen;

class Leaderboards : public testing_support::OnlineScene {
protected:
    /// The track shown is world 1, track 1 of the no-nitro pool.
    app::Game& makeBoardGame(std::string url = {}) {
        makeGame(std::move(url));
        record().set("World", 1);
        record().set("Track", 1);
        return *m_game;
    }
    // The list has no name of its own, so it is the first unnamed object that turns out to be a
    // ScrollView. Throwing makes the test fail when the page has no list.
    eng::ScrollView& list() {
        for (eng::DisplayObject* o : driver().findByName("")) {
            if (auto* view = dynamic_cast<eng::ScrollView*>(o)) {
                return *view;
            }
        }
        throw std::runtime_error("no list");
    }
    /// The rows of the list in order, dividers and the closing row included.
    std::vector<eng::Group*> rows() {
        std::vector<eng::Group*> out;
        eng::Group& content = list().content();
        for (std::size_t i = 0; i < content.numChildren(); ++i) {
            // The index is the place in the list, not the rank, since a divider takes a place as
            // well. A child that is no group would appear as null.
            out.push_back(dynamic_cast<eng::Group*>(&content.child(i)));
        }
        return out;
    }
    /// The row that shows this text among its own.
    eng::Group* rowSaying(const std::string& text) {
        // The first row with a match wins, and part of a text is enough: "R1" would also match
        // "R10". Gives null when no row matches.
        for (eng::Group* row : rows()) {
            for (std::size_t i = 0; i < row->numChildren(); ++i) {
                if (row->child(i).textContent().find(text) != std::string::npos) {
                    return row;
                }
            }
        }
        return nullptr;
    }
    // Compares the whole path, so "images/butrace.png" does not find the own row's
    // "images/butrace2.png". Gives null when the row has no such child.
    static eng::DisplayObject* childWithImage(eng::Group& row, const std::string& image) {
        for (std::size_t i = 0; i < row.numChildren(); ++i) {
            if (row.child(i).imagePath() == image) {
                return &row.child(i);
            }
        }
        return nullptr;
    }
    using Rgb = std::array<int, 3>;
    static Rgb colour(int r, int g, int b) { return {r, g, b}; }
    // The stripe must be the row's first child and a Rect; otherwise the cast throws and the test
    // fails. Adding 0.5 rounds to nearest, so a stored 149.99 reads as 150 and not 149.
    static Rgb stripeOf(eng::Group& row) {
        const eng::Color c = dynamic_cast<eng::Rect&>(row.child(0)).fill.color;
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    // False means that no answer came in time. The extra 520 ms let the scroll finish, so contentY
    // can be compared with its final value.
    bool openAndWait(const std::string& scene) {
        open(scene);
        const bool answered = runUntilAnswered();
        driver().stepMs(520);  // the scroll to the own row or the end
        return answered;
    }
};

// The first argument is the place of the own row, 0 for none. The second counts the rows without
// the closing one: ten rows and no own row give 260, as on the first page of the next test.
TEST(LeaderboardRules, ScrollOffsets) {
    EXPECT_EQ(LeaderboardScreen::scrollOffset(3, 12), 0);    // the own row shows already
    EXPECT_EQ(LeaderboardScreen::scrollOffset(10, 12), 360);  // to the middle
    EXPECT_EQ(LeaderboardScreen::scrollOffset(0, 10), 260);   // no own row: the end
    EXPECT_EQ(LeaderboardScreen::scrollOffset(0, 4), 0);      // a short page stays at its top
}

TEST_F(Leaderboards, TrackPagesMarkTheOwnRowAndBringItOrTheTotalIntoView) {
    makeBoardGame();
    std::vector<testing_support::GamePlayer> rivals;
    // Times run from 2000 to 3150 in steps of 50, which leaves gaps where the player's own uploads
    // can land at a known rank.
    for (int i = 0; i < 24; ++i) {
        rivals.push_back(rival("R" + std::to_string(i), 1, 1, 2000 + 50 * i));
    }
    const float rowH = LeaderboardScreen::kRowHeight;

    // Not on the board: the top ten, then the total, scrolled to the end.
    ASSERT_TRUE(openAndWait("leader"));
    EXPECT_EQ(sentScript(0), "xgetraces2.php");
    EXPECT_EQ(m_sent[0].body, "world=1&track=1&userid=" + myId() + "&key=" + keyText());
    ASSERT_EQ(rows().size(), 11u);
    EXPECT_EQ(rows().back()->child(1).textContent(), "out of 25...");
    EXPECT_FLOAT_EQ(rows().back()->y, 10 * rowH);
    EXPECT_FLOAT_EQ(list().contentY(), -260);
    EXPECT_TRUE(driver().findByName("OwnRow").empty());
    EXPECT_EQ(rowSaying("R0")->child(1).textContent(), "1.");
    EXPECT_NE(rowSaying("R0\nTime: 20.00"), nullptr);

    // Rank 20: the top ten, a thin divider, the rows around the player.
    ASSERT_TRUE(m_remote->upload(*m_me, "x", 1, 1, 2925));
    ASSERT_TRUE(openAndWait("leader"));
    const auto page = rows();
    // Ten top rows, the divider, nine rows around the player and the closing row make 21. Index 11
    // holds rank 16, so rank 20 is at index 15 with four rows on either side.
    ASSERT_EQ(page.size(), 10u + 1 + 9 + 1);
    EXPECT_EQ(page[10]->name, "Divider");
    EXPECT_NE(childWithImage(*page[10], "images/line.png"), nullptr);
    EXPECT_FLOAT_EQ(page[11]->y, 10 * rowH + LeaderboardScreen::kDividerHeight);
    EXPECT_EQ(page[15]->name, "OwnRow");
    EXPECT_EQ(page[15]->child(1).textContent(), "20.");
    EXPECT_FLOAT_EQ(list().contentY(), -(16 * rowH - 240));  // its page index is 16
    EXPECT_EQ(stripeOf(*page[15]), colour(255, 0, 150));
    EXPECT_EQ(stripeOf(*page[0]), colour(0, 132, 211));  // odd and even rows alternate
    EXPECT_EQ(stripeOf(*page[1]), colour(0, 185, 255));

    // Rank 3: no divider, no scroll; the own race button does nothing.
    ASSERT_TRUE(m_remote->upload(*m_me, "x", 1, 1, 2075));
    ASSERT_TRUE(openAndWait("leader"));
    EXPECT_TRUE(driver().findByName("Divider").empty());
    EXPECT_EQ(rows()[2]->name, "OwnRow");
    EXPECT_FLOAT_EQ(list().contentY(), 0);
    eng::DisplayObject* own = childWithImage(*rows()[2], "images/butrace2.png");
    ASSERT_NE(own, nullptr);
    // Cleared so that any request seen below must come from the tap; the five frames give one time
    // to show up.
    m_sent.clear();
    driver().tap(*own);
    driver().step(5);
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(scene(), "leader");
}

TEST_F(Leaderboards, PickingARunMakesItsDriverTheOpponent) {
    makeBoardGame();
    const auto rex = rival("Rex the Remarkably Fast", 1, 1, 2940);
    record().set("MyTime", "31.00");
    record().set("OpUserName", "Old");
    ASSERT_TRUE(openAndWait("leader"));
    eng::Group* row = rowSaying("Rex the Remarkably F...\nTime: 29.40");  // 20 characters kept
    ASSERT_NE(row, nullptr);
    // Asks the server directly for the race id and the run behind it, so the values the game
    // stores later can be compared with the server's own answer.
    const auto page = online::parseLeaderboardPage(
        m_remote->send(online::getRaces2("x", 1, 1, rex.id)).body);
    ASSERT_TRUE(page);
    const std::string raceId = page->rows.at(0).raceId;
    const auto picked = online::parsePickedRace(m_remote->send(online::download2("x", raceId)).body);
    ASSERT_TRUE(picked);

    eng::DisplayObject* race = childWithImage(*row, "images/butrace.png");
    ASSERT_NE(race, nullptr);
    // A finger that moves on from the button scrolls the list and picks nothing.
    m_sent.clear();
    const eng::Vec2 at = race->contentPosition();
    driver().touchDown(at.x, at.y);
    driver().step();
    driver().touchMove(at.x, at.y - 30);
    driver().step();
    driver().touchUp(at.x, at.y - 30);
    driver().step(3);
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(scene(), "leader");

    // Without the server the pick fails at once and changes nothing.
    EXPECT_LT(list().contentY(), 0.0f);
    // The drag above moved the list, so it is put back before the button is tapped again.
    list().scrollToY(0);
    m_game->app().serverUrl = "http://127.0.0.1:9/";
    m_sent.clear();
    driver().tap(*race);
    ASSERT_TRUE(runUntilScene("neterror"));
    EXPECT_EQ(record().get("errorscene"), eng::Value("menu"));
    // The old opponent is still there: a failed pick must not overwrite the record.
    EXPECT_EQ(record().get("OpUserName"), eng::Value("Old"));

    m_game->app().serverUrl = m_url;
    ASSERT_TRUE(openAndWait("leader"));
    m_sent.clear();
    // Found afresh, because the page was opened again and the earlier row belonged to the old one.
    driver().tap(*childWithImage(*rowSaying("Rex"), "images/butrace.png"));
    // While the pick is under way, the loading picture is up and the menu button is gone.
    EXPECT_NE(driver().image("images/loading.png"), nullptr);
    EXPECT_EQ(driver().image("images/butmenu1.png"), nullptr);
    ASSERT_TRUE(runUntilScene("menu"));
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(sentScript(0), "xdownload2.php");
    EXPECT_EQ(m_sent[0].body, "raceid=" + raceId);
    EXPECT_EQ(record().get("OpID"), eng::Value(rex.id.userId));
    // The record keeps the full 23 characters; the cut to 20 applies to the row's text alone.
    EXPECT_EQ(record().get("OpUserName"), eng::Value("Rex the Remarkably Fast"));
    EXPECT_EQ(record().get("OpCar"), eng::Value(7));
    EXPECT_EQ(record().get("OpTime"), eng::Value("29.40"));
    EXPECT_EQ(record().get("OpRank"), eng::Value(1));
    EXPECT_EQ(record().get("OpGPGSID"), eng::Value(picked->servicesId));
    EXPECT_EQ(record().get("OpURI"), eng::Value(picked->icon));
    EXPECT_EQ(record().get("MyTime"), eng::Value("31.00"));
    EXPECT_EQ(document("race.txt"), picked->run);
}

TEST_F(Leaderboards, WinsTableIsTheSameInBothModesAndOnlyScrolls) {
    makeBoardGame();
    // Nobody has won yet: only the closing row, at the top.
    ASSERT_TRUE(openAndWait("leader2"));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->child(1).textContent(), "Nobody has won a race yet.");
    EXPECT_FLOAT_EQ(rows()[0]->y, 0);

    rival("Ann", 1, 2, 3000, 12);
    rival("Bo", 1, 3, 3000, 3);
    // "x" and the empty string are the two modes. The script name gets no prefix in either, unlike
    // the track page's xgetraces2.php.
    for (const char* mode : {"x", ""}) {
        SCOPED_TRACE(mode);
        record().set("GameMode", mode);
        ASSERT_TRUE(openAndWait("leader2"));
        EXPECT_EQ(sentScript(0), "getwins.php");
        EXPECT_EQ(m_sent[0].body, "userid=" + myId() + "&key=" + keyText());
        ASSERT_EQ(rows().size(), 3u);
        EXPECT_NE(rowSaying("WINS: 12"), nullptr);
        EXPECT_EQ(rowSaying("WINS: 12"), rowSaying("Ann"));
        EXPECT_EQ(rows()[2]->child(1).textContent(), "out of 2...");
        EXPECT_TRUE(driver().findByImage("images/butrace.png").empty());
    }
}

TEST_F(Leaderboards, BackWorksAtOnceAndAFailedPageLeadsToTheErrorScreenAfterHalfASecond) {
    for (const char* board : {"leader", "leader2"}) {
        SCOPED_TRACE(board);
        makeBoardGame("http://127.0.0.1:9/");
        open(board);
        // The back button waits for the page; the back key does not.
        EXPECT_EQ(driver().image("images/butmenu1.png"), nullptr);
        // Taps where the menu button would be, to show that the spot does nothing before the page
        // is there.
        driver().tap(22, 22);
        EXPECT_EQ(scene(), board);
        driver().back();
        EXPECT_EQ(scene(), "menu");

        open(board);
        // openAndWait would not do here, since its 520 ms would run past the half second being
        // measured. After 400 ms the board is still up; at 550 ms the error scene has taken over.
        ASSERT_TRUE(runUntilAnswered());
        driver().stepMs(400);
        EXPECT_EQ(scene(), board);
        EXPECT_NE(driver().image("images/loading.png"), nullptr);
        driver().stepMs(150);
        EXPECT_EQ(scene(), "neterror");
        EXPECT_EQ(record().get("errorscene"), eng::Value("menu"));
    }
}

}  // namespace

namespace {

// Long names stay on their row: cut with "..." where they would run into
// the race button, never wrapped onto a third line.
TEST_F(Leaderboards, LongNamesFitTheirRows) {
    makeBoardGame();
    // Exactly 20 characters, so the limit on the count does not shorten it and the cut must come
    // from the width.
    const std::string wide(20, 'W');
    std::string cjk;
    for (int i = 0; i < 20; ++i) {
        cjk += "\xE5\x90\x8D";  // 名
    }
    rival(wide, 1, 1, 2000);
    rival(cjk, 1, 1, 2100);
    ASSERT_TRUE(openAndWait("leader"));
    for (const std::string& name : {wide, cjk}) {
        // Six bytes are six W's or two whole three-byte characters, so the search text does not
        // end inside a character.
        eng::Group* row = rowSaying(name.substr(0, 6));
        ASSERT_NE(row, nullptr);
        const eng::DisplayObject& text = row->child(3);
        EXPECT_NE(text.textContent().find("..."), std::string::npos) << text.textContent();
        // Half a unit is allowed for rounding in the measured width. The height limit below
        // catches a name that wrapped and pushed the time onto a third line.
        EXPECT_LE(text.width(), LeaderboardScreen::kNameWidth + 0.5f) << text.textContent();
        EXPECT_LE(text.height(), LeaderboardScreen::kRowHeight - 14) << text.textContent();
    }
}

}  // namespace
