/*
 * Pins the exact script names and form bodies the game sends, since they are built as plain text
 * and any change of field order or spelling shows here. The mode argument goes in front of some
 * script names, while getPos carries it as a field in the body. Times and names are tested apart,
 * as they are put into shape before they enter a body.
 */
#include "online/Requests.h"

#include <gtest/gtest.h>

#include "online/Protocol.h"

namespace {

const online::Player kPlayer{57, "k3y"};

TEST(Requests, EveryBodyInOrderWithTheKeyLast) {
    using namespace online;
    struct Case {
        Request got;
        Request want;
    };
    // In the first case the quotes, comma and slash vanish, and "?&" becomes spaces that are
    // trimmed, leaving "Jos AB". An empty name is sent as 0 by insertUser but stays empty in
    // updateUserName. The base64 text goes out with its "+", "/" and "=" unescaped. insertUser and
    // download2 carry no key.
    const Case cases[] = {
        {insertUser(12, "Jo's, \"A/B\"?&", "g-1", 7),
         {"insertuser.php", "game=User&carid=12&username=Jos AB&gpgsid=g-1&gpgsimg=7"}},
        {insertUser(3, "", "", 25),
         {"insertuser.php", "game=User&carid=3&username=0&gpgsid=0&gpgsimg=25"}},
        {downloadFromLoader("", 2, 9, kPlayer, "Ann", "", 4),
         {"download.php",
          "world=2&track=9&userid=57&username=Ann&gpgsid=0&gpgsimg=0&wins=4&key=k3y"}},
        {downloadAfterRegistration("x", 1, 1, kPlayer, 0),
         {"xdownload.php", "world=1&track=1&userid=57&wins=0&key=k3y"}},
        {downloadForTrack("x", 5, 3, kPlayer), {"xdownload.php", "world=5&track=3&userid=57&key=k3y"}},
        {download2("x", "991"), {"xdownload2.php", "raceid=991"}},
        {getRaces2("", 4, 4, kPlayer), {"getraces2.php", "world=4&track=4&userid=57&key=k3y"}},
        {getWins(kPlayer), {"getwins.php", "userid=57&key=k3y"}},
        {getPos(kPlayer, ""), {"getpos.php", "userid=57&gamemode=&key=k3y"}},
        {getPos(kPlayer, "x"), {"getpos.php", "userid=57&gamemode=x&key=k3y"}},
        {create("x", "MTAs+/==", "09.40", 3, 8, kPlayer, 11),
         {"xcreate.php",
          "image_file=MTAs+/==&image_filename=data.txt&timer=09.40&world=3&level=8&userid=57&"
          "wins=11&key=k3y"}},
        {updateCar(102, kPlayer), {"updatecar.php", "carid=102&userid=57&key=k3y"}},
        {updateUserName(kPlayer, "a?b", 44),
         {"updateusername.php", "userid=57&game=User&username=a b&icon=44&key=k3y"}},
        {updateUserName(kPlayer, "", 1), {"updateusername.php", "userid=57&game=User&username=&icon=1&key=k3y"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.want.script << ": " << c.got.body;
    }
}

TEST(Requests, OnlyPoolScriptsTakeTheModePrefix) {
    using online::Script;
    // These five scripts have one name for both modes.
    for (Script s : {Script::InsertUser, Script::GetWins, Script::GetPos, Script::UpdateCar,
                     Script::UpdateUserName}) {
        EXPECT_EQ(online::scriptName(s, "x"), online::scriptName(s, ""));
    }
    EXPECT_EQ(online::scriptName(Script::GetRaces2, "x"), "xgetraces2.php");
    EXPECT_EQ(online::scriptName(Script::Create, ""), "create.php");
}

TEST(TimeText, TwoDigitPartsClampedToTheRaceLimit) {
    EXPECT_EQ(online::timeText(9, 40), "09.40");
    EXPECT_EQ(online::timeText(12, 5), "12.05");
    EXPECT_EQ(online::timeText(0, 0), "00.00");
    EXPECT_EQ(online::timeText(60, 0), "60.00");
    // The parts are clamped separately, with no carry: 75 becomes 60 and 120 becomes 99. Negative
    // parts become 0.
    EXPECT_EQ(online::timeText(75, 120), "60.99");
    EXPECT_EQ(online::timeText(-1, -3), "00.00");
}

TEST(CleanName, TheSharedNameRule) {
    EXPECT_EQ(online::cleanName("it's,a/\"b\""), "itsab");
    EXPECT_EQ(online::cleanName("Tom&Jerry?"), "Tom Jerry");
    // The direction override and the angle brackets are dropped, u with a combining mark becomes
    // one letter, and the outer spaces go.
    EXPECT_EQ(online::cleanName("  \xE2\x80\xAEu\xCC\x88n\xC3\xAF <x> "), "\xC3\xBCn\xC3\xAF x");
}

}  // namespace
