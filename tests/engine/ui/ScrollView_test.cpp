#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/testing/Driver.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestKit.h"

namespace {

// A list 320 wide and 300 high whose top edge is at y = 90 on screen, holding
// twenty rows of 60 (content 1200 high, so it scrolls down to -900).
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        eng::ScrollViewOptions o;
        o.x = 160;
        o.y = 240;
        o.width = 320;
        o.height = 300;
        list = eng::newScrollView(rt.stage(), rt, o);
        for (int i = 0; i < 20; ++i) {
            list->content().newRect(160, 30.0f + 60.0f * static_cast<float>(i), 320, 60);
        }
    }

    // One finger move per frame, as a real drag arrives.
    void drag(float x, float fromY, float toY, int frames, bool lift = true) {
        d.touchDown(x, fromY);
        d.step();
        for (int i = 1; i <= frames; ++i) {
            d.touchMove(x, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(frames));
            d.step();
        }
        if (lift) {
            d.touchUp(x, toY);
        }
    }

    eng::Runtime rt{uitest::headless()};
    eng::Driver d{rt};
    eng::ScrollView* list = nullptr;
};

TEST_F(ScrollViewTest, DragFollowsTheFingerAndAFlingCoastsToRest) {
    drag(160, 350, 150, 10, false);
    EXPECT_NEAR(list->contentY(), -200 + 5, 0.01);  // the first few units only decide that it is a drag
    d.touchUp(160, 150);
    const float atRelease = list->contentY();
    d.step(10);
    const float soon = list->contentY();
    EXPECT_LT(soon, atRelease - 50);  // a fling of about 1.2 units/ms keeps going
    ASSERT_TRUE(d.stepUntil([&] { return !list->isScrolling(); }, 600));
    const float rest = list->contentY();
    EXPECT_LT(rest, soon);
    EXPECT_GE(rest, -900);
    d.step(30);
    EXPECT_EQ(list->contentY(), rest);
}

TEST_F(ScrollViewTest, FingerThatRestsBeforeLiftingThrowsNothing) {
    drag(160, 350, 250, 5, false);
    const float held = list->contentY();
    d.step(12);  // 200 ms without moving
    d.touchUp(160, 250);
    d.step(30);
    EXPECT_FLOAT_EQ(list->contentY(), held);
}

TEST_F(ScrollViewTest, EdgesStretchAndSpringBack) {
    drag(160, 100, 300, 10, false);  // pull down at the top
    const float pulled = list->contentY();
    EXPECT_GT(pulled, 20);
    EXPECT_LT(pulled, 150);  // it follows the finger less than 1:1 past the edge
    d.touchUp(160, 300);
    ASSERT_TRUE(d.stepUntil([&] { return !list->isScrolling(); }, 120));
    EXPECT_FLOAT_EQ(list->contentY(), 0);

    // A hard fling towards the end overshoots a little, then settles on the last row.
    list->scrollToY(-600);
    drag(160, 300, 200, 2);
    bool overshot = false;
    ASSERT_TRUE(d.stepUntil([&] { overshot |= list->contentY() < -900.5f; return !list->isScrolling(); }, 600));
    EXPECT_TRUE(overshot);
    EXPECT_FLOAT_EQ(list->contentY(), -900);
}

TEST_F(ScrollViewTest, WithoutElasticTheContentStopsAtItsEdges) {
    eng::ScrollViewOptions o;
    o.height = 300;
    o.elastic = false;
    eng::ScrollView* stiff = eng::newScrollView(rt.stage(), rt, o);
    stiff->content().newRect(160, 300, 320, 600);
    list->isVisible = false;
    drag(160, 100, 300, 10);
    EXPECT_FLOAT_EQ(stiff->contentY(), 0);
    drag(160, 380, 60, 3);
    d.step(120);
    EXPECT_FLOAT_EQ(stiff->contentY(), -300);
}

TEST_F(ScrollViewTest, ScrollToMovesOverTimeWithinTheRange) {
    list->scrollToY(-300, 500);
    d.stepMs(250);
    EXPECT_LT(list->contentY(), -100);
    EXPECT_GT(list->contentY(), -300);
    d.stepMs(260);
    EXPECT_FLOAT_EQ(list->contentY(), -300);
    EXPECT_FALSE(list->isScrolling());

    const struct { float asked, got; } cases[] = {{-5000, -900}, {100, 0}, {-450.5f, -450.5f}};
    for (const auto& c : cases) {
        list->scrollToY(c.asked);
        EXPECT_FLOAT_EQ(list->contentY(), c.got) << c.asked;
    }
    // The minimum scroll height holds while the content is smaller.
    list->content().clear();
    list->setScrollHeight(1500);
    list->scrollToY(-5000);
    EXPECT_FLOAT_EQ(list->contentY(), -1200);
}

TEST_F(ScrollViewTest, ButtonsInsideCountTapsAndLoseTheTouchToADrag) {
    int presses = 0;
    int downs = 0;
    eng::Rect* button = list->content().newRect(260, 150, 60, 60);  // on screen at (260, 240)
    uitest::button(*button, rt, 30, 30, [&] { ++presses; }, [&] { ++downs; });

    d.tap(260, 240);
    EXPECT_EQ(presses, 1);

    // A wobble under the threshold is still a press.
    d.touchDown(260, 240);
    d.touchMove(262, 243);
    d.touchUp(262, 243);
    EXPECT_EQ(presses, 2);
    EXPECT_FLOAT_EQ(list->contentY(), 0);

    // A drag takes the touch: the button is let go (full size again) and does not fire.
    drag(260, 240, 180, 6, false);
    EXPECT_FLOAT_EQ(button->xScale, 1.0f);
    EXPECT_LT(list->contentY(), -40);
    d.touchMove(260, 240);  // back over the button: still the list's touch
    d.touchUp(260, 240);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(downs, 3);

    // A sideways drag does not scroll a vertical list, so the button keeps its touch.
    d.step(120);
    list->scrollToY(0);
    d.touchDown(260, 240);
    d.touchMove(240, 240);
    d.touchMove(262, 240);
    d.touchUp(262, 240);
    EXPECT_EQ(presses, 3);
}

TEST_F(ScrollViewTest, TouchesReachTheContentOnlyInsideTheViewport) {
    int presses = 0;
    int taps = 0;
    // Both lie below the viewport's bottom edge (y 390 on screen) until the list scrolls.
    eng::Rect* hidden = list->content().newRect(160, 330, 100, 40);  // on screen at (160, 420)
    uitest::button(*hidden, rt, 50, 20, [&] { ++presses; });
    eng::Rect* tappable = list->content().newRect(60, 320, 100, 40);  // on screen at (60, 410)
    tappable->onTap = [&](const eng::TapEvent&) { ++taps; return true; };
    int below = 0;
    eng::Rect* under = rt.stage().newRect(160, 240, 320, 480);
    rt.stage().toBack(*under);
    under->onTap = [&](const eng::TapEvent&) { ++below; return true; };

    d.tap(160, 420);
    d.tap(60, 410);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(below, 2);  // outside the viewport the taps reach what lies there
    list->scrollToY(-200);  // now the button is at y 220 and the tap target at 210
    d.tap(160, 220);
    d.tap(60, 210);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(taps, 1);
    d.tap(300, 200);  // on the list, on nothing that takes taps: it does not fall through
    EXPECT_EQ(below, 2);

    // A drag short of the runtime's tap distance is still no tap on what it began on.
    d.touchDown(60, 210);
    d.touchMove(60, 218);
    d.touchUp(60, 218);
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViewTest, ATouchCatchesAFlingWithoutPressingWhatIsUnderIt) {
    int presses = 0;
    eng::Rect* button = list->content().newRect(160, 30, 320, 58);
    uitest::button(*button, rt, 160, 29, [&] { ++presses; });
    drag(160, 380, 120, 4);
    d.step(3);
    ASSERT_TRUE(list->isScrolling());
    const float before = list->contentY();
    d.touchDown(160, 200);
    d.step(5);
    EXPECT_NEAR(list->contentY(), before, 0.01);
    d.touchUp(160, 200);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(ScrollViewTest, RemovingTheListOrWhatWasTouchedMidGestureIsSafe) {
    eng::Rect* button = list->content().newRect(160, 150, 100, 60);
    uitest::button(*button, rt, 50, 30, {});
    d.touchDown(160, 240);
    button->removeSelf();
    d.touchMove(160, 200);
    d.touchMove(160, 150);
    d.touchUp(160, 150);
    EXPECT_LT(list->contentY(), -30);

    eng::Rect* again = list->content().newRect(160, 150, 100, 60);
    uitest::button(*again, rt, 50, 30, [&] { list->removeSelf(); });
    d.step(60);
    list->scrollToY(0);
    d.tap(160, 240);
    EXPECT_EQ(rt.stage().numChildren(), 1u);  // only the scene host is left
    d.step(60);
}

TEST_F(ScrollViewTest, AFingerLiftedWhileTouchesWereOffLeavesTheListFree) {
    int presses = 0;
    eng::Rect* outside = rt.stage().newRect(160, 440, 200, 60);
    uitest::button(*outside, rt, 100, 30, [&] { ++presses; });
    drag(160, 300, 250, 5, false);
    const float held = list->contentY();
    rt.input().setTouchEnabled(false);  // as during a scene change
    d.touchUp(160, 250);
    rt.input().setTouchEnabled(true);
    d.step(60);
    drag(160, 440, 300, 5);  // a new finger far below the list
    EXPECT_FLOAT_EQ(list->contentY(), held);
    d.tap(160, 440);
    EXPECT_EQ(presses, 1);
}

}  // namespace
