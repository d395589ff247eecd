/*
 * Runs the menu scene inside a headless game and checks what it displays, what it writes to the
 * record and which scene comes next. The fixture starts a game on a data folder made for the test
 * and then fills in the record. The scene is built from the record as it stands at that moment, so
 * a test changes entries first and calls showMenu() afterwards, again after each further change.
 * Input then goes through the driver as taps, back keys and answered alerts, and time passes only
 * as the driver steps it, except for the gift, whose start is compared with the wall clock.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/game/Game.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/services/ScriptedGameServices.h"
#include "engine/store/Box.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Alerts.h"
#include "menus/MenuHeader.h"
#include "menus/MenuLayout.h"

namespace {

namespace layout = menus::layout;

/// A headless game on a fresh data folder whose record is set up by the test
/// before the menu is built.
class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id together keep tests that run at the same time out of
        // each other's folder.
        m_dataDir = std::filesystem::temp_directory_path() / ("skidlark-menu-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an aborted run is cleared before
        // the game could read a record from it.
        std::filesystem::remove_all(m_dataDir);
        makeGame(false);
    }
    void TearDown() override {
        // The game goes before its folder, so anything it still does with its files while closing
        // happens while they exist.
        m_game.reset();
        std::filesystem::remove_all(m_dataDir);
    }
    void makeGame(bool signedIn) {
        // The old game is destroyed before the new one is made, so two games do not share the data
        // folder at once. The folder itself stays: a second call within a test is a restart that
        // reads what the first game saved.
        m_game.reset();
        auto services = std::make_unique<eng::ScriptedGameServices>();
        // The script has to be filled in here, because the services are moved into the options
        // below and the fixture keeps no pointer to them. A test that needs another sign-in state
        // makes a new game.
        services->script.signedIn = signedIn;
        app::GameOptions o;
        o.render = false;
        o.dataDir = m_dataDir;
        o.serverUrl = "http://127.0.0.1:9/";
        o.gameServices = std::move(services);
        m_game = std::make_unique<app::Game>(std::move(o));
        // Scenes that can follow the menu get an empty scene under their name if the game has not
        // registered one, so a test can check where the menu leads without running that screen.
        for (const char* name : {"game", "prize", "selectcar", "selecttrack", "leader", "leader2", "updatename"}) {
            if (!m_game->runtime().scenes().isRegistered(name)) {
                m_game->runtime().scenes().registerScene(name, [] { return std::make_unique<eng::Scene>(); });
            }
        }
        app::StartUpSettings settings;
        // A fixed seed makes the game's random choices repeat from run to run.
        settings.seed = 3;
        m_game->start(settings);
        // A registered player with an opponent, as the loader leaves the record.
        for (const auto& [k, v] : std::vector<std::pair<const char*, eng::Value>>{
                 {"UserID", 4}, {"UserName", "Dana"}, {"myURI", "5"}, {"MyRank", "3"}, {"MyTime", "31.20"},
                 {"OpID", "9"}, {"OpUserName", "Rex"}, {"OpCar", "45"}, {"OpTime", "29.05"}, {"OpRank", "2"},
                 {"OpGPGSID", "0"}, {"OpURI", "9"}, {"FirstGame", false}}) {
            // These entries are set after start(), so they replace whatever was read from the
            // folder. Coins, Nos and StartPres are not among them, which lets a test restart the
            // game and find the saved values of those.
            record().set(k, v);
        }
    }
    // Also used while the menu is already open: the scene is then built anew from the changed
    // record, which the loops over cases rely on. The ASSERT leaves only this function when it
    // fails, so the calling test carries on.
    void showMenu() {
        m_game->runtime().scenes().gotoScene("menu", eng::SceneEffect::None);
        // Carries out the requested change right here, so the caller can look at the new scene
        // without stepping a frame.
        m_game->runtime().scenes().applyPending();
        ASSERT_EQ(scene(), "menu");
    }
    [[nodiscard]] std::string scene() const { return m_game->runtime().scenes().currentName(); }
    eng::Box& record() { return m_game->record(); }
    eng::Driver& driver() { return m_game->driver(); }
    [[nodiscard]] bool shows(const std::string& image) const { return m_game->driver().image(image) != nullptr; }
    [[nodiscard]] bool says(const std::string& text) const { return m_game->driver().text(text) != nullptr; }
    // The content is no real picture; the tests only compare image paths. The stream creates no
    // folders, so this has to come after makeGame(), once the documents folder is there.
    void writeDocument(const char* name) { std::ofstream(m_dataDir / "documents" / name) << "png"; }
    void tapImage(const std::string& image) {
        eng::DisplayObject* o = driver().image(image);
        // Stops before a null pointer is dereferenced, and names the missing picture. As in
        // showMenu(), the test itself goes on after such a failure.
        ASSERT_NE(o, nullptr) << image;
        driver().tap(*o);
    }

    std::filesystem::path m_dataDir;
    std::unique_ptr<app::Game> m_game;
};

TEST(MenuTexts, NamesRanksAndTimes) {
    EXPECT_EQ(menus::shortName("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
    // 16 characters are one too many: the first 15 stay and the dots are added to them, so the
    // result is longer than the limit.
    EXPECT_EQ(menus::shortName("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNO...");
    // 16 letters of two bytes each. A cut after 15 bytes would fall inside the eighth letter; the
    // expected text keeps 15 whole letters.
    EXPECT_EQ(menus::shortName("ÄÖÜäöüßÄÖÜäöüßÄé"), "ÄÖÜäöüßÄÖÜäöüßÄ...");  // characters, not bytes
    // The own side changes to the no-time text between 59.99 and 60.00, and the dot of the stored
    // time is shown as a colon.
    const struct {
        const char* rank;
        const char* time;
        bool own;
        const char* shown;
    } cases[] = {
        {"0", "60.00", true, "Not Ranked\nNo Time Set"},
        {"0", "99.99", true, "Not Ranked\nNo Time Set"},
        {"4", "59.99", true, "RANK: 4\nTIME: 59:99"},
        {"2", "60.00", false, "RANK: 2\nTIME: 60:00"},  // only the own side has the no-time test
    };
    for (const auto& c : cases) {
        EXPECT_EQ(menus::rankLines(c.rank, c.time, c.own), c.shown) << c.rank << " " << c.time;
    }
    // A value from the server never names another file.
    EXPECT_EQ(menus::iconImage("12"), "images/icon12.png");
    // Text that is no plain number falls back to icon 1 instead of becoming part of a path.
    EXPECT_EQ(menus::iconImage("../../x"), "images/icon1.png");
    // 103 is one past the highest car number, 102, so the picture of car 1 is used.
    EXPECT_EQ(menus::carImage("103"), "images/car1.png");
}

TEST_F(Menu, IsBuiltFromTheRecord) {
    record().set("World", 2);
    record().set("Track", 3);
    record().set("Car", 12);
    record().set("IsTOD", false);
    record().set("UserName", "ABCDEFGHIJKLMNOPQ");
    // MyRank is still 3 from the fixture. The time of 60.00 is what makes the own side read as not
    // ranked below.
    record().set("MyTime", "60.00");
    showMenu();

    // At most 15 characters, and fewer where 15 would run into the track picture.
    EXPECT_TRUE(says("ABCDEFGHIJKLM..."));
    EXPECT_TRUE(says("Not Ranked"));
    EXPECT_TRUE(says("Rex"));
    EXPECT_TRUE(says("RANK: 2"));
    EXPECT_TRUE(says("TIME: 29:05"));
    EXPECT_TRUE(shows("images/icon5.png"));  // no pictures in the documents: the icons
    EXPECT_TRUE(shows("images/icon9.png"));
    EXPECT_TRUE(shows("images/world2/map3.png"));
    EXPECT_FALSE(shows("images/trackday.png"));  // not the Track of the Day: no label, title in its place
    EXPECT_FLOAT_EQ(driver().image("images/world2/title3.png")->y, layout::kLabelY);
    // The ranks are 3 and 2, and a cup needs a rank of 1.
    EXPECT_FALSE(shows("images/cup.png"));

    // at(0) throws if no object has the name, so a missing car fails the test instead of reading
    // past the end of an empty vector.
    const eng::DisplayObject* own = driver().findByName("ownCar").at(0);
    const eng::DisplayObject* rival = driver().findByName("opponentCar").at(0);
    EXPECT_EQ(own->imagePath(), "images/car12.png");
    EXPECT_FLOAT_EQ(own->rotation, 90);
    EXPECT_EQ(rival->imagePath(), "images/car45.png");
    EXPECT_FLOAT_EQ(rival->rotation, -90);
    EXPECT_LT(own->x, rival->x);
}

// A name of wide letters is cut where it would reach the track picture in
// the middle, on both sides.
TEST_F(Menu, LongNamesStopShortOfTheTrackPicture) {
    std::string cjk;
    // Each character takes three bytes, and 15 of them are just within the limit on characters.
    // Dots in the result can therefore come only from the limit on width.
    for (int i = 0; i < 15; ++i) {
        cjk += "\xE5\x90\x8D";  // 名
    }
    record().set("UserName", cjk);
    record().set("OpUserName", "WWWWWWWWWWWWWWW");
    showMenu();
    // How many letters remain depends on the font, so each name is looked up by its first letters,
    // not by its full text.
    for (const char* start : {"\xE5\x90\x8D\xE5\x90\x8D", "WWW"}) {
        const eng::DisplayObject* name = driver().textStartingWith(start);
        ASSERT_NE(name, nullptr) << start;
        EXPECT_NE(name->textContent().find("..."), std::string::npos) << name->textContent();
        // The measured text includes the dots, so they too have to fit in front of the picture.
        EXPECT_LE(name->width(), 110.5f) << name->textContent();
    }
}

TEST_F(Menu, AvatarPicturesOnlyWhereTheirRulesAllow) {
    const struct {
        const char* what;
        bool opFile;
        const char* opServicesId;
        bool signedIn;
        bool showsOpPicture;
    } cases[] = {
        {"opponent without a services id", true, "0", true, false},
        {"empty services id", true, "", true, false},
        {"picture, id and signed in", true, "g-9", true, true},
        {"not signed in", true, "g-9", false, false},
        {"no picture file", false, "g-9", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Whether the player is signed in is fixed when the game is made, hence a new game for
        // each case.
        makeGame(c.signedIn);
        // The folder outlives the game, so a picture written for an earlier case has to go.
        // Removing a file that is not there is no error.
        std::filesystem::remove(m_dataDir / "documents" / "op.png");
        if (c.opFile) {
            writeDocument("op.png");
        }
        writeDocument("me.png");
        record().set("OpGPGSID", c.opServicesId);
        showMenu();
        // The own picture needs only its file: it appears in each case, also when the player is
        // not signed in, and takes the place of the icon.
        EXPECT_TRUE(shows("me.png"));
        EXPECT_FALSE(shows("images/icon5.png"));
        EXPECT_EQ(shows("op.png"), c.showsOpPicture);
        EXPECT_EQ(shows("images/icon9.png"), !c.showsOpPicture);
        // One helmet goes with each picture taken from the documents. The own one is always there
        // in these cases, and a second comes only with the opponent's.
        EXPECT_EQ(driver().findByImage("images/iconhelmet2.png").size(), c.showsOpPicture ? 2u : 1u);
    }
}

TEST_F(Menu, OneCupByTheLeader) {
    const struct {
        const char* myRank;
        const char* opRank;
        int cups;
        bool byOpponent;
    } cases[] = {{"1", "4", 1, false}, {"1", "1", 1, true}, {"2", "1", 1, true}, {"2", "3", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.myRank) + " " + c.opRank);
        record().set("MyRank", c.myRank);
        record().set("OpRank", c.opRank);
        showMenu();
        const auto cups = driver().findByImage("images/cup.png");
        ASSERT_EQ(static_cast<int>(cups.size()), c.cups);
        if (c.cups == 1) {
            // The opponent's half is to the right of x 160, so the cup's position tells whose it
            // is.
            EXPECT_EQ(cups[0]->x > 160, c.byOpponent);
        }
    }
}

TEST_F(Menu, NitroCounterOnlyInTheNitroMode) {
    const struct {
        const char* mode;
        int nitro;
        bool count;
        bool addButton;
    } cases[] = {{"", 3, true, true}, {"", 5, true, false}, {"x", 3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("mode \"") + c.mode + "\" nitro " + std::to_string(c.nitro));
        record().set("GameMode", c.mode);
        record().set("Nos", c.nitro);
        showMenu();
        EXPECT_EQ(says(std::to_string(c.nitro) + "/5"), c.count);
        EXPECT_EQ(shows("images/butaddnos.png"), c.addButton);
        // Without the counter the coins move to a place of their own.
        EXPECT_FLOAT_EQ(driver().findByName("coins").at(0)->y, c.count ? layout::kCoinY : layout::kCoinAloneY);
    }
}

TEST_F(Menu, PlayDrivesBothCarsOffThenStartsTheRace) {
    showMenu();
    // Plain pointers into the menu scene, valid only as long as it exists. They are not used again
    // once the race has replaced the menu.
    eng::DisplayObject* own = driver().findByName("ownCar").at(0);
    eng::DisplayObject* rival = driver().findByName("opponentCar").at(0);
    const float ownX = own->x;
    const float rivalX = rival->x;
    // The steps below add up to checks at 100, 520, 1520, 2520 and 4620 ms after this tap:
    // settings blocked, ground in its new place, own car moving, rival moving, race started.
    tapImage("images/butplay.png");
    driver().stepMs(100);
    tapImage("images/butsettings.png");  // the drive-off has begun: no panel opens now
    EXPECT_FALSE(shows("images/titlesettings.png"));
    driver().stepMs(420);
    // It is the group holding the ground that is moved, so the position is read from the parent.
    EXPECT_FLOAT_EQ(driver().findByName("ground").at(0)->parent()->y, layout::kGroundTopAfterDriveOff);
    driver().stepMs(1000);  // 60 frames: only the own car is off yet
    EXPECT_GT(own->x, ownX);
    EXPECT_GT(own->rotation, 90);
    EXPECT_FLOAT_EQ(rival->x, rivalX);
    driver().stepMs(1000);
    EXPECT_LT(rival->x, rivalX);
    EXPECT_EQ(scene(), "menu");
    driver().stepMs(2100);
    EXPECT_EQ(scene(), "game");
}

TEST_F(Menu, BackKeyClosesAPanelElseAsksToExit) {
    record().set("GameMode", "");
    record().set("Nos", 2);
    showMenu();
    tapImage("images/butaddnos.png");
    EXPECT_TRUE(shows("images/titlenitro.png"));
    // An open panel takes the menu's own buttons away, and closing it brings them back.
    EXPECT_FALSE(shows("images/butplay.png"));
    driver().back();
    EXPECT_FALSE(shows("images/titlenitro.png"));
    EXPECT_TRUE(shows("images/butplay.png"));
    EXPECT_FALSE(m_game->app().alerts.isShowing());

    driver().back();
    ASSERT_TRUE(m_game->app().alerts.current());
    EXPECT_EQ(m_game->app().alerts.current()->title, "Exit Game?");
    EXPECT_EQ(m_game->app().alerts.current()->buttons, (std::vector<std::string>{"OK", "Cancel"}));
    // Answers count from 1 in the order of the buttons checked above: 1 is OK, 2 is Cancel.
    driver().answerAlert(2);
    EXPECT_FALSE(m_game->runtime().quitRequested());
    driver().back();
    driver().answerAlert(1);
    EXPECT_TRUE(m_game->runtime().quitRequested());
}

TEST_F(Menu, ModeSwitchAsksThenTurnsEitherModeIntoTheOtherAndReloads) {
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"x", ""}, {"", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        record().set("GameMode", c.from);
        showMenu();
        tapImage("images/butsettings.png");
        // The button's picture is named after the current mode: butmodex.png in mode "x",
        // butmode.png in the empty one.
        tapImage(std::string("images/butmode") + c.from + ".png");
        ASSERT_TRUE(m_game->app().alerts.current());
        EXPECT_EQ(m_game->app().alerts.current()->title, "Switch Game Mode?");
        driver().answerAlert(2);  // Cancel changes nothing
        // Time passes before the check, so a change that came with a delay after Cancel would be
        // noticed too.
        driver().stepMs(500);
        EXPECT_EQ(record().get("GameMode"), eng::Value(c.from));
        // Cancel left the settings panel open, so the button can be tapped again without going
        // through the menu.
        tapImage(std::string("images/butmode") + c.from + ".png");
        driver().answerAlert(1);
        // The new mode is in the record before the loader appears, so the reload already works
        // with it.
        EXPECT_EQ(record().get("GameMode"), eng::Value(c.to));
        driver().stepUntil([&] { return scene() == "loader"; }, 5);
        EXPECT_EQ(scene(), "loader");
        // The game is now in the loader, so the next case begins with a new one.
        makeGame(false);
    }
}

TEST_F(Menu, SoundSwitchIsStoredAndShowsItsState) {
    record().set("SoundOn", false);
    showMenu();
    tapImage("images/butsettings.png");
    auto* sound = dynamic_cast<eng::Sprite*>(driver().findByName("sound").at(0));
    ASSERT_NE(sound, nullptr);
    // Frame 1 stands for sound on, frame 2 for off.
    EXPECT_EQ(sound->frame(), 2);  // built off
    driver().tap(*sound);
    EXPECT_EQ(sound->frame(), 1);
    EXPECT_EQ(record().get("SoundOn"), eng::Value(true));
    EXPECT_TRUE(m_game->app().audio.isPlaying(2));  // the music comes back
    driver().tap(*sound);
    EXPECT_EQ(record().get("SoundOn"), eng::Value(false));
    EXPECT_FALSE(m_game->app().audio.isPlaying(2));
}

TEST_F(Menu, NitroPurchasesNeedTheCoinsAndRoomInTheTank) {
    const struct {
        int coins;
        int nitro;
        const char* button;
        int coinsAfter;
        int nitroAfter;
        const char* refusal;  ///< the alert that says why nothing was bought
    } cases[] = {
        {100, 2, "images/butbuy3.png", 0, 5, nullptr},
        {100, 3, "images/butbuy3.png", 100, 3, "Nitro Full"},
        {99, 0, "images/butbuy3.png", 99, 0, "Not Enough Coins"},
        {50, 4, "images/butbuy1.png", 0, 5, nullptr},
        {49, 4, "images/butbuy1.png", 49, 4, "Not Enough Coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.coins) + "/" + std::to_string(c.nitro));
        record().set("GameMode", "");
        record().set("Coins", c.coins);
        record().set("Nos", c.nitro);
        showMenu();
        tapImage("images/butaddnos.png");
        tapImage(c.button);
        EXPECT_EQ(record().get("Coins"), eng::Value(c.coinsAfter));
        EXPECT_EQ(record().get("Nos"), eng::Value(c.nitroAfter));
        // A refused purchase is checked the same way: the old numbers must still be on display.
        EXPECT_TRUE(says(std::to_string(c.coinsAfter)));
        EXPECT_TRUE(says(std::to_string(c.nitroAfter) + "/5"));
        const auto alert = m_game->app().alerts.current();
        if (c.refusal == nullptr) {
            EXPECT_FALSE(alert);
        } else {
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title, c.refusal);
            // The refusal is closed and a frame is run, so that neither the alert nor its backdrop
            // is in the way of the next case.
            driver().answerAlert(1);
            driver().step();
        }
    }
}

TEST_F(Menu, GiftSlotBeforeTheFirstRaceThenTheFreeGift) {
    record().set("FirstGame", true);
    showMenu();
    EXPECT_FALSE(shows("images/butpresent.png"));
    EXPECT_FALSE(shows("images/butvideo.png"));
    EXPECT_TRUE(shows("images/butshare.png"));  // one of each: middle and slot
    EXPECT_TRUE(shows("images/butrate.png"));
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one is put back straight after the tap,
    // before an ASSERT could leave the test with the sink still in place.
    const eng::LogSink old = eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    tapImage("images/butrate.png");
    eng::setLogSink(old);
    // rfind with position 0 matches only at the start of the line.
    const auto opened = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Address to open", 0) == 0;
    });
    ASSERT_NE(opened, lines.end());
    // 9 is the length of "=skidlark". The line found begins with a text of 15 characters, so the
    // subtraction cannot go below zero.
    EXPECT_EQ(opened->substr(opened->size() - 9), "=skidlark") << *opened;  // the store page of the game
    tapImage("images/butshare.png");  // a desktop has no share popup: the alert says so
    ASSERT_TRUE(m_game->app().alerts.current());
    EXPECT_EQ(m_game->app().alerts.current()->title, "Cannot send share message.");
    driver().answerAlert(1);
    driver().step();  // the alert's backdrop goes at the next frame

    record().set("FirstGame", false);
    showMenu();
    tapImage("images/butpresent.png");
    // Gives the coin display time to arrive at the new balance, which is read from the screen
    // below.
    driver().stepMs(1200);
    EXPECT_EQ(record().get("Coins"), eng::Value(100));  // the first gift
    EXPECT_TRUE(record().getNumber("StartPres"));
    EXPECT_TRUE(says("100"));

    // A visit a second after the gift counts down to the next one.
    record().set("StartPres", static_cast<double>(std::time(nullptr) - 1));
    showMenu();
    driver().stepMs(1020);
    const std::string countdown = driver().findByName("countdown").at(0)->textContent();
    // The gift comes every six hours, so one second after the last it is 05:59:59 away. The final
    // digit is left open because the count follows the real clock: a slow run still passes down to
    // 05:59:50.
    EXPECT_EQ(countdown.rfind("NEXT FREE GIFT: 05:59:5", 0), 0u) << countdown;
    EXPECT_TRUE(shows("images/butrandom.png"));  // 100 coins: the spinner
    tapImage("images/butrandom.png");
    driver().step();
    EXPECT_EQ(scene(), "prize");
}

// Leaving the menu (or the game) right after tapping the gift finds it paid:
// the coins and the next gift's start are saved together at the tap.
TEST_F(Menu, AGiftTappedJustBeforeLeavingIsPaid) {
    record().set("Coins", 0);
    showMenu();
    tapImage("images/butpresent.png");
    // Leaves the menu well before the 1200 ms the other gift test allows for the coins to be
    // shown.
    driver().stepMs(100);
    m_game->runtime().scenes().gotoScene("selecttrack", eng::SceneEffect::None);
    m_game->runtime().scenes().applyPending();
    // A second payment arriving late would show here as more than 100 coins.
    driver().stepMs(2000);
    makeGame(false);  // the next start reads what was saved
    // makeGame() sets neither of these two entries, so both values come from the data folder.
    EXPECT_EQ(record().get("Coins"), eng::Value(100));
    EXPECT_TRUE(record().getNumber("StartPres"));
}

TEST_F(Menu, RewardedVideoPaysOnlyWhenAskedForInThisVisit) {
    record().set("Coins", 30);
    record().set("StartPres", static_cast<double>(std::time(nullptr) - 60));  // next gift not due yet
    showMenu();
    ASSERT_TRUE(shows("images/butvideo.png"));
    m_game->app().AllowMyCoins = true;  // a reward from an earlier request
    // The flag alone pays nothing: the video has not been asked for since this menu was built.
    driver().step(2);
    EXPECT_EQ(record().get("Coins"), eng::Value(30));

    tapImage("images/butvideo.png");
    m_game->app().AllowMyCoins = true;  // the network reports the video watched
    driver().step(2);
    // One video is worth 20 coins: 30 + 20. The flag is cleared with the payment, so the same
    // reward is not paid again on a later frame.
    EXPECT_EQ(record().get("Coins"), eng::Value(50));
    EXPECT_FALSE(m_game->app().AllowMyCoins);
    EXPECT_FALSE(shows("images/butvideo.png"));
}

TEST_F(Menu, SpinnerGivesWayToTheVideoWhenNitroSpendsTheBalanceBelow100) {
    record().set("GameMode", "");
    record().set("Coins", 120);
    record().set("Nos", 1);
    showMenu();
    EXPECT_TRUE(shows("images/butrandom.png"));
    EXPECT_FALSE(shows("images/butpresent.png"));  // due, but the spinner is offered instead
    tapImage("images/butaddnos.png");
    // One unit costs 50: 120 - 50 = 70, which is below the 100 coins the spinner needs.
    tapImage("images/butbuy1.png");
    // Closes the nitro panel so that the menu's buttons are on display again.
    driver().back();
    EXPECT_FALSE(shows("images/butrandom.png"));
    EXPECT_TRUE(shows("images/butvideo.png"));
}

}  // namespace
