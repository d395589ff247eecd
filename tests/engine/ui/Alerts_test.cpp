/*
 * Drives alert boxes in a headless runtime, partly by calling answer() and cancel() and partly by
 * simulated touches and the back key. One alert shows at a time and the others wait in line;
 * closing one reports its button number to its own callback and brings up the next. The tests also
 * check that input meant for an alert does not reach the stage or key listeners below it. Answers
 * are collected as texts such as "a2", so their order is checked along with their values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Alerts.h"
#include "tests/engine/ui/UiTestKit.h"

namespace {

class AlertsTest : public ::testing::Test {
protected:
    // Joins the alert's label and the button number: buttons count from 1, and 0 means the alert
    // was cancelled.
    eng::Alerts::Callback record(const std::string& who) {
        return [this, who](int button) { answers.push_back(who + std::to_string(button)); };
    }

    // Declared before the driver and the alerts, which are built on it, so it is made first and
    // destroyed last.
    eng::Runtime rt{uitest::headless()};
    eng::Driver d{rt};
    eng::Alerts alerts{rt};
    std::vector<std::string> answers;
};

TEST_F(AlertsTest, AlertsQueueAndEachCallbackHearsItsOwnAnswer) {
    const int a = alerts.show("Switch Game Mode?", "Would you like to switch?", {"OK", "Cancel"}, record("a"));
    const int b = alerts.show("Exit Game?", "Exit Game?", {"OK", "Cancel"}, record("b"));
    const int c = alerts.show("Later", "", {}, record("c"));
    EXPECT_NE(a, b);
    ASSERT_TRUE(alerts.current());
    EXPECT_EQ(alerts.current()->title, "Switch Game Mode?");
    EXPECT_EQ(alerts.waiting(), 2u);
    EXPECT_EQ(d.text("Exit Game?"), nullptr);  // waiting ones are not drawn

    // The alert has two buttons, so 3 is refused and it stays up with its callback not run.
    EXPECT_FALSE(alerts.answer(3));
    EXPECT_TRUE(alerts.answer(2));
    EXPECT_EQ(alerts.current()->id, b);
    EXPECT_TRUE(alerts.cancel(c));  // waiting: taken away unseen
    EXPECT_TRUE(alerts.answer(1));
    EXPECT_FALSE(alerts.isShowing());
    EXPECT_FALSE(alerts.answer(1));
    EXPECT_FALSE(alerts.cancel(c));
    // c was cancelled while it waited behind b, so its 0 comes before b's answer. The refused
    // calls added nothing.
    EXPECT_EQ(answers, (std::vector<std::string>{"a2", "c0", "b1"}));

    // A callback may show the next alert; it comes up at once.
    alerts.show("First", "", {"Go"}, [&](int) { alerts.show("Second", "", {"Done"}, record("second")); });
    // Runs the callback of "First", which shows "Second" from inside this call. The checks below
    // find it without a step in between.
    alerts.answer(1);
    ASSERT_TRUE(alerts.current());
    EXPECT_EQ(alerts.current()->title, "Second");
    EXPECT_NE(d.text("Done"), nullptr);
}

TEST_F(AlertsTest, ButtonListsAreKeptToOneToThree) {
    alerts.show("None", "", {});
    alerts.show("Many", "", {"1", "2", "3", "4"});
    // An empty list becomes a single OK, so an alert can always be answered.
    EXPECT_EQ(alerts.current()->buttons, (std::vector<std::string>{"OK"}));
    alerts.answer(1);
    EXPECT_EQ(alerts.current()->buttons, (std::vector<std::string>{"1", "2", "3"}));
    // The fourth button was dropped, so its number is refused as well.
    EXPECT_FALSE(alerts.answer(4));
}

TEST_F(AlertsTest, NothingBelowReactsWhileAnAlertIsUpNorToTheTapThatClosesIt) {
    int pressed = 0;
    int tapped = 0;
    eng::Rect* below = rt.stage().newRect(160, 240, 320, 480);
    uitest::button(*below, rt, 160, 240, [&] { ++pressed; });
    // Covers the whole screen above the button, so a tap leaking through the alert would be
    // counted in tapped or pressed.
    eng::Rect* tapTarget = rt.stage().newRect(160, 240, 320, 480);
    tapTarget->onTap = [&](const eng::TapEvent&) { ++tapped; return true; };

    alerts.show("Unlock Car?", "Would you like to unlock this car for 100 coins?", {"OK", "Cancel"}, record("u"));
    rt.stage().newRect(160, 240, 20, 20)->onTouch = [&](const eng::TouchEvent&) { ++pressed; return true; };
    d.step();  // the alert stays above what was added after it
    d.tap(20, 20);    // on the backdrop
    d.tap(160, 240);  // on the panel's text
    EXPECT_TRUE(alerts.isShowing());

    eng::DisplayObject* cancel = d.text("Cancel");
    ASSERT_NE(cancel, nullptr);
    // The lift closes the alert, and the same touch must not then count as a tap on what lies
    // under the Cancel button.
    d.touchDown(cancel->contentPosition().x, cancel->contentPosition().y);
    d.touchUp(cancel->contentPosition().x, cancel->contentPosition().y);
    EXPECT_EQ(answers, (std::vector<std::string>{"u2"}));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(tapped, 0);

    d.step();
    // With the alert gone the same point reaches tapTarget. It lies outside the small rectangle in
    // the middle, which covers 150 to 170 across and 230 to 250 down.
    d.tap(20, 20);
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(d.text("Cancel"), nullptr);
}

TEST_F(AlertsTest, APressCountsOnlyWhenLiftedOnTheButton) {
    alerts.show("Exit Game?", "Exit Game?", {"OK", "Cancel"}, record("x"));
    // Keeps a copy of the position, as both the slide and the later tap need it.
    const eng::Vec2 ok = d.text("OK")->contentPosition();
    d.touchDown(ok.x, ok.y);
    d.touchMove(ok.x, ok.y - 80);  // slid off onto the message
    d.touchUp(ok.x, ok.y - 80);
    EXPECT_TRUE(answers.empty());
    d.tap(ok.x, ok.y);
    EXPECT_EQ(answers, (std::vector<std::string>{"x1"}));
}

TEST_F(AlertsTest, TheBackKeyCancelsTheAlertAndNotTheScreenBelow) {
    int gameBacks = 0;
    rt.input().addKeyListener([&](const eng::KeyEvent& k) {
        // Counts only the key going down, so pressing and releasing back adds one and not two.
        gameBacks += k.keyName == "back" && k.phase == eng::KeyPhase::Down;
        return true;
    });
    alerts.show("Exit Game?", "Exit Game?", {"OK", "Cancel"}, record("e"));
    d.back();
    // The back key reports 0, as cancel() does, and not the number of the Cancel button, which is
    // 2.
    EXPECT_EQ(answers, (std::vector<std::string>{"e0"}));
    EXPECT_EQ(gameBacks, 0);
    d.back();
    EXPECT_EQ(gameBacks, 1);
}

TEST_F(AlertsTest, AVeryLongMessageScrollsInsideAPanelThatFitsTheScreen) {
    std::string message;
    // Eighty repeats make the text far taller than the screen, so a panel that grew with its
    // message would push the OK button out of reach.
    for (int i = 0; i < 80; ++i) {
        message += "Please set up your share account or check your network connection. ";
    }
    alerts.show("Cannot send share message.", message, {"OK"}, record("s"));
    eng::DisplayObject* ok = d.text("OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_LT(ok->contentPosition().y, eng::Runtime::kContentHeight);
    // Being drawn on the screen is not enough: the button must also still take a tap beside the
    // scrolling text.
    d.tap(ok->contentPosition().x, ok->contentPosition().y);
    EXPECT_EQ(answers, (std::vector<std::string>{"s1"}));
}

}  // namespace
