/*
 * Checks the parsers that turn the race server's plain text answers into typed values. Fields are
 * parted by "<splitter>", leaderboard rows by "<splatter>", and the leaderboard's total by
 * "<splotter>"; positions are a comma list. Each parser gives an empty result for a malformed
 * answer, so callers test the result before reading it.
 */
#include "online/Answers.h"

#include <gtest/gtest.h>

namespace {

using namespace online;

// The first field must not be empty, because the splitter is added just when some text is already
// there. Later fields may be empty and keep their place.
std::string record(std::initializer_list<const char*> fields) {
    std::string text;
    for (const char* f : fields) {
        if (!text.empty()) {
            text += "<splitter>";
        }
        text += f;
    }
    return text;
}

TEST(Registration, IdNameAndOptionalKey) {
    auto r = parseRegistration("57<splitter>Player157<splitter>abcd");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->userId, 57);
    EXPECT_EQ(r->userName, "Player157");
    EXPECT_EQ(r->key, "abcd");
    auto old = parseRegistration("8<splitter>Ann");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->key, "");
    // The user id has to be a positive number with nothing before it, so 0, -3 and " 5" are
    // refused. An HTML error page has no splitter and fails too.
    for (const char* bad : {"", "57", "x<splitter>Ann", "0<splitter>Ann", "-3<splitter>Ann",
                            " 5<splitter>Ann", "<html>error</html>"}) {
        EXPECT_FALSE(parseRegistration(bad)) << bad;
    }
}

TEST(OpponentRecord, ElevenFieldsKeptAsTexts) {
    // The eighth field is empty and still counts, and a twelfth is ignored. The commas inside the
    // run do not split it.
    const auto text = record({"12", "Ann", "33", "45.07", "60.00", "3", "0", "", "7", "0",
                              "10,12,x-5,-7,x3,-40", "extra"});
    auto r = parseOpponentRecord(text);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->opId, "12");
    EXPECT_EQ(r->opUserName, "Ann");
    EXPECT_EQ(r->opTime, "45.07");
    EXPECT_EQ(r->myTime, "60.00");
    EXPECT_EQ(r->opServicesId, "");
    EXPECT_EQ(r->run, "10,12,x-5,-7,x3,-40");
    // An icon of "0" means the answer brought none.
    EXPECT_FALSE(r->hasMyIcon());
    r->myIcon = "14";
    EXPECT_TRUE(r->hasMyIcon());
}

TEST(OpponentRecord, ShortOrMalformedIsAnError) {
    // Besides the short texts, each bad record breaks one field: an opponent id that is no number,
    // car 0, and a time with a colon for its dot.
    const char* bad[] = {
        "",
        "error",
        "12<splitter>Ann<splitter>33<splitter>45.07<splitter>60.00<splitter>3<splitter>0"
        "<splitter>0<splitter>7<splitter>0",  // ten fields
        "x<splitter>Ann<splitter>33<splitter>45.07<splitter>60.00<splitter>3<splitter>0"
        "<splitter>0<splitter>7<splitter>0<splitter>run",
        "12<splitter>Ann<splitter>0<splitter>45.07<splitter>60.00<splitter>3<splitter>0"
        "<splitter>0<splitter>7<splitter>0<splitter>run",
        "12<splitter>Ann<splitter>33<splitter>45:07<splitter>60.00<splitter>3<splitter>0"
        "<splitter>0<splitter>7<splitter>0<splitter>run",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(parseOpponentRecord(text)) << text;
    }
}

TEST(PickedRace, ThreeFields) {
    auto r = parsePickedRace("g7<splitter>4<splitter>1,x2,x0,0");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->servicesId, "g7");
    EXPECT_EQ(r->icon, "4");
    EXPECT_EQ(r->run, "1,x2,x0,0");
    EXPECT_FALSE(parsePickedRace("g7<splitter>4"));
}

TEST(LeaderboardPage, RowsDividerAndTotal) {
    // A row holds value, car, race id, name, user id and rank. The row of zeros with an empty name
    // is the divider, and the last "<splatter>" adds no empty row. The total of 1200 is
    // independent of the three rows sent.
    const std::string text = "1200<splotter>" + record({"12.50", "4", "901", "Ann", "7", "1"}) +
                             "<splatter>" + record({"0", "0", "0", "", "0", "0"}) + "<splatter>" +
                             record({"30.05", "102", "77", "Bob", "57", "640"}) + "<splatter>";
    auto page = parseLeaderboardPage(text);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->total, 1200);
    ASSERT_EQ(page->rows.size(), 3u);
    EXPECT_EQ(page->rows[0].value, "12.50");
    EXPECT_EQ(page->rows[0].raceId, "901");
    EXPECT_TRUE(page->rows[1].divider);
    EXPECT_EQ(page->rows[2].userId, 57);
    EXPECT_EQ(page->rows[2].rank, 640);
    EXPECT_EQ(page->rows[2].car, 102);

    auto empty = parseLeaderboardPage("0<splotter>");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->rows.empty());
}

TEST(LeaderboardPage, MalformedIsAnError) {
    // One bad row spoils the whole page. Car 103 is refused, while 102 in the test above is
    // accepted.
    for (const char* bad : {"", "12", "x<splotter>", "3<splotter>12.50<splitter>4<splatter>",
                            "3<splotter>12.50<splitter>c<splitter>9<splitter>A<splitter>1<splitter>1<splatter>",
                            "3<splotter>12.50<splitter>4<splitter>9<splitter>A<splitter>u<splitter>1<splatter>",
                            "3<splotter>12.50<splitter>103<splitter>9<splitter>A<splitter>1<splitter>1<splatter>"}) {
        EXPECT_FALSE(parseLeaderboardPage(bad)) << bad;
    }
}

TEST(Positions, FortyFivePiecesWorldMajor) {
    std::string text;
    for (int i = 1; i <= 46; ++i) {
        // Piece i holds i * 100, apart from the tenth, which is 0. A 46th piece is sent to show
        // that extras are ignored.
        text += std::to_string(i == 10 ? 0 : i * 100) + (i < 46 ? "," : "");
    }
    auto p = parsePositions(text);
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)[0], 100);
    // With nine tracks to a world the index is (world - 1) * 9 + track - 1, so world 2, track 1 is
    // 9.
    EXPECT_EQ((*p)[9], 0);  // world 2, track 1
    EXPECT_EQ((*p)[44], 4500);

    EXPECT_FALSE(parsePositions("1,2,3"));
    std::string withWord = text;
    // Turns the first piece, "100", into "abc": one piece that is no number fails the list.
    withWord.replace(0, 3, "abc");
    EXPECT_FALSE(parsePositions(withWord));
}

TEST(TimeTextParse, Hundredths) {
    // Times become whole hundredths: 9 * 100 + 40 = 940.
    EXPECT_EQ(parseTimeText("09.40"), 940);
    EXPECT_EQ(parseTimeText("60.00"), 6000);
    for (const char* bad : {"", "9.4", "09,40", ".40", "09.4", "a9.40", "09.-4"}) {
        EXPECT_FALSE(parseTimeText(bad)) << bad;
    }
}

}  // namespace
