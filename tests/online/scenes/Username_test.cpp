/*
 * Fills in the name and icon form of a headless game, sends it to a race server on loopback and
 * checks what reaches the server and what the record keeps. A test calls makeGame(), which stores
 * the name Dana and icon 5, then opens the scene, types a name and taps the update button. The
 * record changes only when the server accepts; a taken name, a name over the limit or a failed
 * request leaves it alone, and each has its own way back to the form.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "names/PlayerName.h"
#include "online/UsernameScene.h"
#include "tests/online/scenes/OnlineSceneFixture.h"

namespace {

using online::UsernameScene;

class Username : public testing_support::OnlineScene {
protected:
    // These lookups search the current scene on every call, so no reference outlives a change of
    // scene. The cast result is dereferenced unchecked: the named object must exist and have this
    // type.
    eng::TextField& field() { return *dynamic_cast<eng::TextField*>(driver().findByName("NameField").at(0)); }
    eng::ScrollView& icons() { return *dynamic_cast<eng::ScrollView*>(driver().findByName("IconList").at(0)); }
    eng::DisplayObject& icon(int n) { return *driver().findByImage("images/icon" + std::to_string(n) + ".png").at(0); }
    eng::DisplayObject& highlight() { return *driver().findByName("IconHighlight").at(0); }
    // The form opens with the stored name in the field, so that is cleared first. The tap comes
    // before the typing because it gives the field the keyboard, and the field is still being
    // edited on return.
    void typeName(const std::string& text) {
        field().setText("");
        driver().tap(field());
        driver().type(text);
    }
    // Asks the scene's own rule, since the player's id is given out by the server and differs from
    // the literal 57 tested below.
    [[nodiscard]] std::string fallback() const { return UsernameScene::fallbackName(m_me->id.userId); }
    // The form counts as back only when the loading image is gone too, not just when its parts are
    // visible.
    [[nodiscard]] bool formShown() {
        return field().isShown() && icons().isShown() && driver().image("images/butupdate.png") != nullptr &&
               driver().image("images/loading.png") == nullptr;
    }
};

TEST(UsernameRules, FallbackNameAndOpeningScroll) {
    EXPECT_EQ(UsernameScene::fallbackName(57), "Player157");
    // With five icons to a row, 15 ends the third row and 16 starts the fourth, the first that
    // needs scrolling.
    EXPECT_EQ(UsernameScene::scrollOffsetFor(15), 0);  // the first three rows show at once
    EXPECT_EQ(UsernameScene::scrollOffsetFor(16), 160);  // its row in the middle
}

// All cases run in one game, so each starts from the name and icon the one before it stored.
TEST_F(Username, IconChoiceAndAcceptedNamesAreStoredCleanedThenTheMenu) {
    makeGame();
    struct Case {
        const char* typed;
        const char* sent;  // after the cleaning rule
        bool fallbackStored;
    };
    const Case cases[] = {
        {"Ann's/Car?&x\"", "AnnsCar x", false},
        {"  Zoe\xCC\x88\xE2\x80\x8B ", "Zo\xC3\xAB", false},  // composed, nothing hidden, trimmed
        {"", "", true},  // accepted by the server, kept as the fallback name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open("updatename");
        driver().back();  // does nothing here
        ASSERT_EQ(scene(), "updatename");

        // Icon 44 lies out of view: scroll to it and choose it.
        icons().scrollToY(-1000);
        driver().tap(icon(44));
        driver().stepMs(320);
        EXPECT_FLOAT_EQ(icon(44).xScale, 1.2f);
        // In the first case 5 is the icon chosen at opening, so it has to shrink back. In the
        // later cases 44 is already chosen when the form opens.
        EXPECT_FLOAT_EQ(icon(5).xScale, 0.9f);
        EXPECT_FLOAT_EQ(highlight().x, icon(44).x);
        EXPECT_FLOAT_EQ(highlight().y, icon(44).y);
        EXPECT_FLOAT_EQ(highlight().xScale, 1.0f);
        // The chosen icon again: the highlight stays where it is.
        driver().tap(icon(44));
        driver().stepMs(100);
        EXPECT_FLOAT_EQ(highlight().xScale, 1.0f);

        // The return key only closes the keyboard.
        typeName(c.typed);
        driver().key("return", eng::KeyPhase::Down);
        driver().key("return", eng::KeyPhase::Up);
        EXPECT_FALSE(field().isEditing());
        EXPECT_TRUE(m_sent.empty());

        tapImage("images/butupdate.png");
        // Checked before further frames run: the form gives way to the loading image on the tap
        // itself, not when the answer comes.
        EXPECT_FALSE(field().isShown());
        EXPECT_NE(driver().image("images/loading.png"), nullptr);
        ASSERT_TRUE(runUntilScene("menu"));
        ASSERT_EQ(m_sent.size(), 1u);
        EXPECT_EQ(sentScript(0), "updateusername.php");
        // The name stands in the body unescaped, so an ampersand left in it would begin another
        // field. The cleaning has to happen before the request is built.
        EXPECT_EQ(m_sent[0].body,
                  "userid=" + myId() + "&game=User&username=" + c.sent + "&icon=44&key=" + keyText());
        // For the empty name the two sides differ: the server is sent nothing after username=,
        // while the record gets the fallback.
        EXPECT_EQ(record().get("UserName"), eng::Value(c.fallbackStored ? fallback() : std::string(c.sent)));
        EXPECT_EQ(record().get("myURI"), eng::Value(44));
    }

    // Opening again shows icon 44 chosen and scrolled into view.
    open("updatename");
    driver().stepMs(520);
    EXPECT_FLOAT_EQ(icon(44).xScale, 1.2f);
    // Icon 44 is in the ninth row. The list is scrolled until that row's lower edge meets the
    // list's own, and the offset is negative because the content moves up.
    EXPECT_FLOAT_EQ(icons().contentY(), -(9 * UsernameScene::kRowHeight - UsernameScene::kListHeight));
}

TEST_F(Username, TakenNameKeepsTheRecordAndOffersTheFallbackWhichIsAccepted) {
    // Registered through the test's own client, so the name belongs to another player before the
    // game asks for it.
    ASSERT_TRUE(m_remote->registerPlayer("Rex"));
    makeGame();
    open("updatename");
    typeName("Rex");
    tapImage("images/butupdate.png");
    // This alert depends on the server's answer, so frames have to run until it shows.
    ASSERT_TRUE(runUntil([&] { return m_game->app().alerts.isShowing(); }));
    const auto alert = m_game->app().alerts.current();
    EXPECT_EQ(alert->title, "Username Taken");
    EXPECT_EQ(alert->message, "The Username has already been used, please select a different Username.");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(driver().answerAlert(1));
    driver().step(2);  // the alert fades away
    EXPECT_EQ(scene(), "updatename");
    EXPECT_EQ(field().text(), fallback());
    EXPECT_TRUE(formShown());
    // The suggestion is only in the field so far; name and icon stay as they were until the server
    // accepts one.
    EXPECT_EQ(record().get("UserName"), eng::Value("Dana"));
    EXPECT_EQ(record().get("myURI"), eng::Value(5));

    tapImage("images/butupdate.png");  // sends the suggestion
    ASSERT_TRUE(runUntilScene("menu"));
    // The refused request is still in m_sent, so the second attempt is the last entry. It carries
    // icon 5, as no other was chosen.
    EXPECT_NE(m_sent.back().body.find("&username=" + fallback() + "&icon=5&"), std::string::npos);
    EXPECT_EQ(record().get("UserName"), eng::Value(fallback()));
}

TEST_F(Username, ANameOverTheLimitIsNotSentAndThePlayerIsToldTheLimit) {
    makeGame();
    open("updatename");
    const std::string tooLong(names::kMaxChars + 1, 'n');
    typeName(tooLong);
    tapImage("images/butupdate.png");
    // No frames are run to wait for an answer here: the length is checked in the game, before
    // anything is sent.
    ASSERT_TRUE(m_game->app().alerts.isShowing());
    const auto alert = m_game->app().alerts.current();
    EXPECT_EQ(alert->title, "Username Too Long");
    EXPECT_EQ(alert->message, "A Username has at most " + std::to_string(names::kMaxChars) + " letters; this one has " +
                                  std::to_string(names::kMaxChars + 1) + ".");
    EXPECT_TRUE(driver().answerAlert(1));
    driver().step(2);
    EXPECT_TRUE(m_sent.empty());
    EXPECT_TRUE(formShown());
    EXPECT_EQ(field().text(), tooLong);  // left for the player to shorten
    // At the limit, in characters of any width, it goes.
    std::string widest;
    // Each character takes three bytes, so the text is three times the limit in bytes but exactly
    // at it in characters. A limit counted in bytes would refuse it.
    for (std::size_t i = 0; i < names::kMaxChars; ++i) {
        widest += "\xE6\x97\xA5";
    }
    field().setText(widest);
    tapImage("images/butupdate.png");
    ASSERT_TRUE(runUntilScene("menu"));
    EXPECT_EQ(record().get("UserName"), eng::Value(widest));
}

// Covers a request that gets no answer and one the server turns down; both must end on the same
// screen with the record untouched.
TEST_F(Username, FailureOrRefusalLeadsToTheErrorScreenWhichComesBackHere) {
    struct Case {
        const char* what;
        std::string url;
        const char* key;
    };
    const Case cases[] = {
        {"no server there", "http://127.0.0.1:9/", nullptr},
        {"the server answers 2 to a key it does not know", "", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds a new game for each case and writes the player's real name and key again. An
        // empty url means the fixture's own server.
        makeGame(c.url);
        if (c.key != nullptr) {
            // Has to follow makeGame(), which would overwrite the wrong key with the real one.
            record().set("UserKey", c.key);
        }
        open("updatename");
        typeName("Zed");
        tapImage("images/butupdate.png");
        ASSERT_TRUE(runUntilScene("neterror"));
        // Names the scene that the continue button leads back to.
        EXPECT_EQ(record().get("errorscene"), eng::Value("updatename"));
        EXPECT_EQ(record().get("UserName"), eng::Value("Dana"));
        tapImage("images/butcontinue.png");
        ASSERT_TRUE(runUntilScene("updatename"));
        // The form starts over from the record, so the typed Zed is gone.
        EXPECT_EQ(field().text(), "Dana");
    }
}

}  // namespace
