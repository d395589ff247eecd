/*
 * Checks what a finished race pays, shows, stores and leads to. The rules come first, as tables
 * run through plain functions that need no game. The rest plays them out in a race: the fixture
 * opens one on a prepared record, writes a finish time and the third crossing into the state, and
 * lets the results run until the Continue button appears. Whether the upload's answer is scripted
 * before the finish, after the animation, or as a failure decides which path the results take. The
 * tests then compare the record, the saved documents, the sent request, the rows on screen and the
 * next scene.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "RaceFixture.h"
#include "tests/engine/LeakReportsOff.h"
#include "app/TrackOfTheDay.h"
#include "engine/display/Text.h"
#include "engine/net/Base64.h"
#include "engine/ui/Alerts.h"
#include "race/Progress.h"
#include "race/RecordedRun.h"
#include "race/Results.h"

namespace {

using race::RaceEnd;
using race::Rewards;
using race::SecondButton;
using race_testing::RaceFixture;
using race_testing::RaceSetup;
namespace key = app::key;

// ---- the rules ----------------------------------------------------------------------------

TEST(RaceRewards, PayForTheFinishTheBestAndTheOpponentAndANitroEveryThirdWin) {
    // Each end holds the time, the best, the opponent's time, the win counter, the boosts held and
    // whether the mode has nitros. Times are in hundredths of a second, so 4507 is 45.07. The
    // rewards read finished, new best, beaten, nitro.
    const struct {
        const char* what;
        RaceEnd end;
        Rewards rewards;
        int coins;
    } cases[] = {
        {"a tie counts as beaten", {4507, 4000, 4507, 0, 3, true}, {true, false, true, false}, 13},
        {"at the limit, with a best", {6000, 4500, 4507, 0, 3, true}, {false, false, false, false}, 0},
        {"at the limit, no best set", {6000, 9999, 4507, 0, 3, true}, {false, true, false, false}, 5},
        {"a new best that loses", {4700, 5000, 4507, 0, 3, true}, {true, true, false, false}, 8},
        {"neither best nor win", {4700, 4600, 4507, 0, 3, true}, {true, false, false, false}, 3},
        {"everything", {4000, 5000, 4507, 0, 3, true}, {true, true, true, false}, 18},
        {"no readable best or opponent time", {4700, std::nullopt, std::nullopt, 0, 3, true}, {true, true, true, false}, 18},
        {"third win, room for a nitro", {4700, 4600, 4507, 3, 4, true}, {true, false, false, true}, 3},
        {"five boosts held", {4700, 4600, 4507, 3, 5, true}, {true, false, false, false}, 3},
        {"no-nitro mode", {4700, 4600, 4507, 3, 0, false}, {true, false, false, false}, 3},
        {"second win", {4700, 4600, 4507, 2, 0, true}, {true, false, false, false}, 3},
    };
    for (const auto& c : cases) {
        const Rewards r = race::rewardsFor(c.end);
        EXPECT_EQ(r, c.rewards) << c.what;
        // Finishing pays 3, a new best 5 and a win 10, so all three make 18. A nitro adds no
        // coins: the third-win case still pays 3. A run at the limit loses the 3 but can still
        // earn the 5 when the best is 9999.
        EXPECT_EQ(r.coins(), c.coins) << c.what;
    }
}

TEST(RaceRewards, SecondButtonInEveryCase) {
    // Prize takes at least 100 coins and either a win or a late answer; with 99 it is Share. A
    // loss answered in time ignores the coins, so even 500 give Restart against the same opponent
    // and Share against a new one.
    const struct {
        bool beaten, sameOpponent;
        int coins;
        bool late;
        SecondButton button;
    } cases[] = {
        {false, true, 500, false, SecondButton::Restart},  // lost, same opponent: race it again
        {false, false, 500, false, SecondButton::Share},   // lost to an opponent now replaced
        {true, true, 100, false, SecondButton::Prize},
        {true, true, 99, false, SecondButton::Share},
        {false, true, 100, true, SecondButton::Prize},     // a late answer: the result does not count
        {false, true, 99, true, SecondButton::Share},
        {true, false, 100, true, SecondButton::Prize},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(race::secondButton(c.beaten, c.sameOpponent, c.coins, c.late), c.button)
            << c.beaten << c.sameOpponent << " " << c.coins << " " << c.late;
    }
}

TEST(RaceRewards, TimeLinesAndNamesOfTheRows) {
    // The best arrives with a dot and is shown with a colon, like the time itself. The new-best
    // flag is what separates the two lines for 6000 below: without it the run counts as no time at
    // all.
    EXPECT_EQ(race::playerTimeLine(4507, true, "50.00"), "TIME: 45:07 (NEW BEST)");
    EXPECT_EQ(race::playerTimeLine(4710, false, "45.07"), "TIME: 47:10 (BEST: 45:07)");
    EXPECT_EQ(race::playerTimeLine(6000, false, "45.07"), "NO TIME SET\nOVER 60s");
    EXPECT_EQ(race::playerTimeLine(6000, true, "99.99"), "TIME: 60:00 (NEW BEST)");

    // The limit is 20 bytes, not characters: 20 pass unchanged, and the 21st brings a cut and
    // three dots.
    EXPECT_EQ(race::rowName("Twenty.Bytes.Exactly"), "Twenty.Bytes.Exactly");
    EXPECT_EQ(race::rowName("TwentyOne.Bytes.Exact"), "TwentyOne.Bytes.Exac...");
    // "é" is bytes 20 and 21: it goes whole rather than in half.
    EXPECT_EQ(race::rowName("abcdefghijklmnopqrs\xc3\xa9xyz"), "abcdefghijklmnopqrs...");
}

// ---- in the race ----------------------------------------------------------------------------

constexpr const char* kCreateUrl = "http://127.0.0.1:9/create.php";

/// The create answer: the next opponent, the player's best and ranks.
std::string opponentAnswer(const std::string& opId, const std::string& servicesId = "0") {
    // Eleven fields in a fixed order. The eighth is the opponent's services id, the tenth is the
    // icon, where 0 changes nothing, and the last is a run text with one sample, (1, 2), and no
    // finish velocity.
    return opId + "<splitter>Rival<splitter>12<splitter>44.00<splitter>40.00<splitter>3<splitter>1<splitter>" +
           servicesId + "<splitter>5<splitter>0<splitter>1,x2,x0,0";
}

// The usual order is openWith, a scripted answer, finishAt, then stepUntilButtons. The record can
// be changed between opening and finishing, but what the scene reads while it is built needs the
// scene opened again.
class ResultsRace : public RaceFixture {
protected:
    /// A race on world 1 track 1 with the player registered, holding `coins`
    /// and a best of `myTime`, against an opponent time of 45.07.
    void openWith(int coins, const char* myTime, RaceSetup setup = {}) {
        // The first opening creates the game and its record; the values below are then written
        // over what the setup put there.
        openRace(setup);
        eng::Box& rec = game().record();
        // The user id, the wins and the key all go out with the upload, so the expected request
        // body depends on these values.
        rec.set(key::UserID, 7);
        rec.set(key::UserKey, "secret");
        rec.set(key::Wins, 3);
        rec.set(key::Coins, coins);
        rec.set(key::MyTime, myTime);
        // With today's track on record the results see no change of day; the test for a stale day
        // overwrites this.
        rec.set(key::TrackOfTheDay, app::trackOfTheDay(std::time(nullptr)).number);
        rec.set(key::UserName, "Tester");
        rec.set(key::myURI, "3");
        rec.set(key::OpUserName, "A rival with a long name");
        rec.set(key::OpURI, "17");
        (void)rec.save();
        // Build the race again on this record, as the menu's Play would.
        runtime().scenes().gotoScene(app::scene::game, eng::SceneEffect::None);
        // Carries out the requested scene change at once instead of waiting for the next frame, so
        // the new scene can be fetched on the next line.
        runtime().scenes().applyPending();
        // The fixture's pointer still names the scene that was just replaced, so it has to be set
        // again. The cast gives null if some other scene came up.
        m_scene = dynamic_cast<race::RaceScene*>(runtime().scenes().current());
        ASSERT_NE(m_scene, nullptr);
    }

    /// Ends the race at `hundredths` with the third crossing, as the finish
    /// line makes it, without driving two laps; the results begin next frame.
    void finishAt(int hundredths) {
        stepToStart();
        // Lets some racing frames pass before the finish; a run text needs at least one sample to
        // be read back.
        driver().step(10);
        // The clock is set after those frames so that they cannot move it on: 4507 becomes 45
        // seconds and 7 hundredths.
        state().seconds = hundredths / 100;
        state().hundredths = hundredths % 100;
        state().player.crossings = 3;
        // The label is set by hand because the clock was, and so agrees with it.
        scene().hud().timer->setText("TIME: " + race::timeText(hundredths / 100, hundredths % 100, ':'));
        // The fractions are chosen to show the rounding in the run text: 120.4 becomes 120 and
        // -300.6 becomes -301.
        state().finishVelocity = eng::Vec2{120.4f, -300.6f};
        driver().step(1);
        ASSERT_TRUE(state().resultsShown);
    }

    // Follows a pointer owned by the scene, so call it only after finishAt has made the results
    // appear.
    race::Results& results() { return *scene().results(); }
    bool stepUntilButtons(double ms = 10000) {
        // Turns milliseconds into frames at 60 a second: the default 10000 allows 600 frames. It
        // returns as soon as Continue shows.
        return driver().stepUntil([this] { return results().continueShown(); }, static_cast<int>(ms * 60 / 1000));
    }
    std::string text(const char* k) { return game().record().getText(k).value_or("<none>"); }
    // The fallbacks, here -1, stand for a missing entry, so an absent value fails a comparison
    // instead of passing as zero.
    double number(const char* k) { return game().record().getNumber(k).value_or(-1); }
    std::string document(const char* name) {
        return eng::readFile(m_dataDir / "documents" / name).value.value_or("<missing>");
    }
};

TEST_F(ResultsRace, ANewBestWinFrom95CoinsPays18UploadsTheRunAndOffersThePrize) {
    [[maybe_unused]] const enginetest::LeakReportsOff drawing;
    RaceSetup setup;
    setup.render = true;  // for the picture at the end
    openWith(95, "50.00", setup);
    // Scripted before the finish, so the answer arrives while the rows are still moving and the
    // result of the race counts for the buttons.
    m_http->answer(kCreateUrl, opponentAnswer("77"));
    finishAt(4000);
    ASSERT_TRUE(stepUntilButtons());

    // 40.00 beats both the old best of 50.00 and the opponent's 45.07: 3 + 5 + 10 = 18, and 95 +
    // 18 = 113 passes the 100 a prize needs.
    EXPECT_EQ(results().rewards().coins(), 18);
    EXPECT_EQ(number(key::Coins), 113);
    EXPECT_EQ(scene().hud().coinCount->text(), "113");
    EXPECT_EQ(results().shownSecondButton(), SecondButton::Prize);

    // The run went out as "data.txt", base64, with the time and the board.
    const std::string run = document("data.txt");
    EXPECT_EQ(race::parseRunText(run)->xs, state().recordedX);
    EXPECT_TRUE(run.ends_with("x120,-301"));  // the finish velocity, rounded
    ASSERT_NE(m_http->lastSentTo(kCreateUrl), nullptr);
    const std::string& body = m_http->lastSentTo(kCreateUrl)->request.body;
    // The whole body is compared, so the names, the order and the dot in the timer are all fixed
    // by this check.
    EXPECT_EQ(body, "image_file=" + eng::base64Encode(run) +
                        "&image_filename=data.txt&timer=40.00&world=1&level=1&userid=7&wins=3&key=secret");

    // The answer is the next opponent.
    EXPECT_EQ(text(key::OpID), "77");
    EXPECT_EQ(text(key::OpUserName), "Rival");
    EXPECT_EQ(text(key::MyTime), "40.00");
    // The answer's last field is stored as the run file that the next race will use for its ghost.
    EXPECT_EQ(document("race.txt"), "1,x2,x0,0");
    EXPECT_EQ(text(key::myURI), "3");  // field 10 was 0: the icon stays
    // The player's row is on top, with the win banner.
    EXPECT_EQ(driver().text("TIME: 40:00 (NEW BEST)")->parent()->y, -30);
    EXPECT_FLOAT_EQ(driver().image("images/winlose1.png")->alpha, 1.0f);
    EXPECT_TRUE(driver().screenshot((race_testing::screenshotDir() / "race_results.png").string()));
}

// Both rows keep their names short of the cars, in any script.
TEST_F(ResultsRace, LongNamesStopShortOfTheRowsCars) {
    std::string cjk;
    for (int i = 0; i < 6; ++i) {
        cjk += "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E";  // 王小明
    }
    RaceSetup setup;
    setup.render = true;
    openWith(0, "50.00", setup);
    // openWith writes names of its own, so these go in afterwards and the scene is built once more
    // to pick them up.
    game().record().set(key::UserName, cjk);
    // Twenty bytes are within the limit of rowName, so the dots expected below must come from the
    // width of the drawn text.
    game().record().set(key::OpUserName, "WWWWWWWWWWWWWWWWWWWW");
    runtime().scenes().gotoScene(app::scene::game, eng::SceneEffect::None);
    runtime().scenes().applyPending();
    m_scene = dynamic_cast<race::RaceScene*>(runtime().scenes().current());
    ASSERT_NE(m_scene, nullptr);
    m_http->answer(kCreateUrl, opponentAnswer("77"));
    finishAt(4000);
    ASSERT_TRUE(stepUntilButtons());
    // Nine bytes are three whole characters of the first name. Only the beginning is searched for,
    // as the end is cut off.
    for (const std::string& start : {cjk.substr(0, 9), std::string("WWW")}) {
        const eng::DisplayObject* name = driver().textStartingWith(start);
        ASSERT_NE(name, nullptr) << start;
        EXPECT_NE(name->textContent().find("..."), std::string::npos) << name->textContent();
        EXPECT_LE(name->x + name->width(), 215.5f) << name->textContent();  // the lower row's car
    }
    const eng::DisplayObject* time = driver().text("TIME: 40:00 (NEW BEST)");
    ASSERT_NE(time, nullptr);
    // The time may be scaled down to fit, so its scale is part of the width.
    EXPECT_LE(time->x + time->width() * time->xScale, 215.5f);
    EXPECT_TRUE(driver().screenshot((race_testing::screenshotDir() / "race_results_long_names.png").string()));
}

TEST_F(ResultsRace, ANewBestThatLosesToANewOpponentOffersShareNotRestart) {
    openWith(0, "50.00");
    m_http->answer(kCreateUrl, opponentAnswer("77"));
    finishAt(4700);
    ASSERT_TRUE(stepUntilButtons());
    // 47.00 beats the best of 50.00 but not 45.07, so the race pays 3 + 5. The answer names
    // opponent 77 instead of 42, which rules out Restart.
    EXPECT_EQ(number(key::Coins), 8);
    EXPECT_EQ(results().shownSecondButton(), SecondButton::Share);
    EXPECT_EQ(driver().text("TIME: 47:00 (NEW BEST)")->parent()->y, 30);  // the opponent's row on top
    EXPECT_FLOAT_EQ(driver().image("images/winlose2.png")->alpha, 1.0f);

    driver().tap(*driver().image("images/butshare2.png"));  // no share popup on a desktop: an alert says so
    ASSERT_TRUE(game().app().alerts.current());
    EXPECT_EQ(game().app().alerts.current()->title, "Cannot send share message.");
    EXPECT_EQ(runtime().scenes().currentName(), app::scene::game);
}

TEST_F(ResultsRace, NeitherBestNorWinUploadsNothingAndRestartsTheSameRace) {
    RaceSetup setup;
    setup.firstGame = true;
    setup.firstNos = true;
    openWith(0, "46.00", setup);
    finishAt(4700);
    ASSERT_TRUE(stepUntilButtons());
    // No answer was scripted because none is needed: without a new best or a win the buttons
    // appear with no request sent.
    EXPECT_TRUE(m_http->sent().empty());
    EXPECT_EQ(number(key::Coins), 3);
    EXPECT_TRUE(driver().text("TIME: 47:00 (BEST: 46:00)"));
    ASSERT_EQ(results().shownSecondButton(), SecondButton::Restart);

    // Set after the results are up, so the stored count shows that Restart itself writes the
    // boosts to the record.
    state().nitroCount = 1;  // two boosts used in this race stay used
    driver().tap(*driver().image("images/butrestart.png"));
    EXPECT_EQ(runtime().scenes().currentName(), app::scene::restart);
    EXPECT_EQ(game().record().getBool(key::FirstGame), false);
    EXPECT_EQ(game().record().getBool(key::FirstNos), false);
    EXPECT_EQ(number(key::Nos), 1);
}

TEST_F(ResultsRace, ARunAtTheLimitIsANewBestOnlyWhereNoTimeIsSet) {
    const struct {
        const char* myTime;
        const char* line;
        int coins;
        bool uploaded;
    } cases[] = {{"45.00", "NO TIME SET\nOVER 60s", 0, false}, {"99.99", "TIME: 60:00 (NEW BEST)", 5, true}};
    // At 60.00 the best of 45.00 stands, and nothing is paid or sent. With 99.99 on record the
    // same run is a new best, worth 5 coins and an upload, but not the 3 for finishing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.myTime);
        openWith(0, c.myTime);
        m_http->answer(kCreateUrl, opponentAnswer("77"));
        finishAt(6000);
        ASSERT_TRUE(stepUntilButtons());
        EXPECT_TRUE(driver().text(c.line));
        EXPECT_EQ(number(key::Coins), c.coins);
        EXPECT_EQ(m_http->sent().size(), c.uploaded ? 1u : 0u);
        // Called by hand so that the next round opens a new game. The framework calls it again
        // after the test, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(ResultsRace, AnAnswerAfterTheAnimationOffersPrizeOrShareWhateverTheResult) {
    openWith(0, "50.00");
    finishAt(4700);  // lost, new best
    // The upload is still waiting for its answer, so the animation can end while the buttons stay
    // hidden.
    driver().stepMs(6000);  // past the animation: no answer yet
    EXPECT_TRUE(results().animationDone());
    EXPECT_FALSE(results().continueShown());
    // The same opponent after a loss would mean Restart if answered in time. Coming late, the
    // answer leaves the choice to the coins, and 8 are too few for a prize.
    m_http->answer(kCreateUrl, opponentAnswer("42"));  // the opponent just raced, again
    ASSERT_TRUE(stepUntilButtons(1000));
    EXPECT_EQ(results().shownSecondButton(), SecondButton::Share);  // not Restart
}

TEST_F(ResultsRace, AFailedUploadStoresWhatTheRaceUsedAndLeadsToTheNetworkError) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "no connection");
        RaceSetup setup;
        setup.firstGame = true;
        setup.firstNos = true;
        openWith(0, "50.00", setup);
        // A refusal with status 422 and a dead connection take different ways through the network
        // code but must end the same.
        if (refused) {
            m_http->answer(kCreateUrl, "error", 422);
        } else {
            m_http->fail(kCreateUrl);
        }
        // Set before the finish, because the failed upload stores the count within the two frames
        // that follow.
        state().nitroCount = 1;
        finishAt(4000);
        driver().step(2);
        EXPECT_EQ(game().record().getBool(key::FirstGame), false);
        EXPECT_EQ(game().record().getBool(key::FirstNos), false);
        EXPECT_EQ(number(key::Nos), 1);
        EXPECT_EQ(number(key::OpID), 42);  // the opponent stays
        // With the two frames above this is just short of five seconds, still in the race scene;
        // the 200 ms further down carry it past the switch.
        driver().stepMs(4900);
        EXPECT_FALSE(results().continueShown());
        EXPECT_EQ(runtime().scenes().currentName(), app::scene::game);
        driver().stepMs(200);
        EXPECT_EQ(runtime().scenes().currentName(), app::scene::neterror);
        // Finished, a new best and the opponent beaten: every coin is paid and kept.
        EXPECT_EQ(number(key::Coins), 3 + 5 + 10);
        // The payment must be written out, not just held in memory, by the time the error scene is
        // up.
        EXPECT_EQ(game().record().unsavedCount(), 0U);
        TearDown();
    }
}

TEST_F(ResultsRace, ContinueLeadsToTheMenuTheAvatarSwapOrTheLoaderOnANewDay) {
    const struct {
        const char* what;
        bool signedIn;
        bool staleDay;
        const char* scene;
    } cases[] = {
        {"plain", false, false, app::scene::menu},
        {"a new opponent with a picture", true, false, app::scene::resetimg},
        {"the day changed", false, true, app::scene::loader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openWith(0, "50.00");
        m_services->script.signedIn = c.signedIn;
        // The id matches the eighth field of the answer below, which is how the picture is found
        // for the new opponent.
        m_services->script.players["g-77"] = eng::ServicesPlayer{"g-77", "Rival"};
        m_services->script.pictures["g-77"] = "PNG";
        const app::DailyTrack today = app::trackOfTheDay(std::time(nullptr));
        if (c.staleDay) {
            // Gives a valid number that differs from today's: 12 becomes 13, and 45 wraps round to
            // 1. It comes after openWith, which would overwrite it.
            game().record().set(key::TrackOfTheDay, today.number % 45 + 1);
        }
        m_http->answer(kCreateUrl, opponentAnswer("77", "g-77"));
        finishAt(4000);
        ASSERT_TRUE(stepUntilButtons());
        ASSERT_TRUE(game().app().backFunc);
        game().app().backFunc();  // the back key is Continue now
        EXPECT_EQ(game().record().getBool(key::FirstGame), false);
        if (c.signedIn) {
            EXPECT_EQ(document("optemp.png"), "PNG");
        }
        // Leaving on a new day moves the record to today's track, and the loader is asked to run
        // before the menu.
        if (c.staleDay) {
            EXPECT_EQ(number(key::TrackOfTheDay), today.number);
            EXPECT_EQ(number(key::World), today.world);
            EXPECT_EQ(number(key::Track), today.track);
            EXPECT_EQ(game().record().getBool(key::IsTOD), true);
            EXPECT_EQ(game().record().getBool(key::LoaderImg), true);
        }
        driver().step(1);  // the switch comes after the event
        EXPECT_EQ(runtime().scenes().currentName(), c.scene);
        TearDown();
    }
}

TEST_F(ResultsRace, ANitroComesWithTheThirdWinWhileFewerThanFiveAreHeld) {
    for (const int held : {4, 5}) {
        SCOPED_TRACE(held);
        openWith(0, "46.00");
        // The counter alone decides the award. The race itself is lost, 47.00 against 45.07, so no
        // win of its own interferes.
        state().winCounter = 3;
        state().nitroCount = held;
        finishAt(4700);
        ASSERT_TRUE(stepUntilButtons());
        // Both rounds end on five: 4 + 1, or 5 with nothing added.
        EXPECT_EQ(state().nitroCount, 5);
        // The award uses up the counter. With five boosts held nothing is given and the 3 stays on
        // record.
        EXPECT_EQ(number(key::WinCounter), held == 4 ? 0 : 3);
        if (held == 4) {
            EXPECT_EQ(number(key::Nos), 5);  // stored as the award lands
            EXPECT_EQ(scene().hud().nitroCount->text(), "5/5");
        }
        TearDown();
    }
}

}  // namespace
