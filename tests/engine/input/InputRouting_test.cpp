/*
 * Checks who receives touches and keys, and how taps and buttons are built on touches. Tests feed
 * made-up events to eng::Input, with the position, the finger's id and a time in milliseconds, and
 * handlers record their calls in counters or lists. A handler that returns true consumes the event
 * and ends its journey; one that returns false lets it pass on. Focus overrides position for one
 * finger until it is released or its object goes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/input/Button.h"
#include "engine/input/Input.h"

namespace {

using eng::TouchPhase;

TEST(Input, TopmostConsumingObjectGetsTheTouchElseRuntimeListeners) {
    eng::Group stage;
    eng::Input in;
    std::vector<int> order;
    eng::Rect* below = stage.newRect(50, 50, 100, 100);
    eng::Rect* above = stage.newRect(50, 50, 20, 20);
    below->onTouch = [&](const eng::TouchEvent&) { order.push_back(1); return true; };
    above->onTouch = [&](const eng::TouchEvent&) { order.push_back(2); return false; };
    in.addTouchListener([&](const eng::TouchEvent&) { order.push_back(3); return true; });
    in.dispatchTouch(stage, TouchPhase::Began, 50, 50, 0, 0);
    // Both rectangles cover the point. The upper one is asked first and declines, the lower one
    // consumes, and so the listener is not reached.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    order.clear();
    // The point is outside both rectangles and no focus was set, so the touch goes to the listener
    // although it began on them.
    in.dispatchTouch(stage, TouchPhase::Ended, 250, 250, 0, 10);
    EXPECT_EQ(order, (std::vector<int>{3}));
}

TEST(Input, HiddenAndTransparentObjectsAreSkippedUnlessHitTestable) {
    eng::Group stage;
    eng::Input in;
    int hits = 0;
    eng::Rect* r = stage.newRect(0, 0, 10, 10);
    r->onTouch = [&](const eng::TouchEvent&) { ++hits; return true; };
    r->alpha = 0;
    in.dispatchTouch(stage, TouchPhase::Began, 0, 0, 0, 0);
    r->isHitTestable = true;
    in.dispatchTouch(stage, TouchPhase::Began, 0, 0, 0, 0);
    // Being hit-testable makes up for zero alpha but not for being invisible, so only the second
    // of the three touches counts.
    r->isVisible = false;
    in.dispatchTouch(stage, TouchPhase::Began, 0, 0, 0, 0);
    EXPECT_EQ(hits, 1);
}

TEST(Input, FocusRoutesOneFingerAndOthersGoTheirOwnWay) {
    eng::Group stage;
    eng::Input in;
    int a = 0;
    int b = 0;
    eng::Rect* ra = stage.newRect(0, 0, 10, 10);
    eng::Rect* rb = stage.newRect(100, 0, 10, 10);
    ra->onTouch = [&](const eng::TouchEvent& e) {
        ++a;
        if (e.phase == TouchPhase::Began) {
            in.setFocus(ra, e.id);
        }
        return true;
    };
    rb->onTouch = [&](const eng::TouchEvent&) { ++b; return true; };
    in.dispatchTouch(stage, TouchPhase::Began, 0, 0, 1, 0);
    in.dispatchTouch(stage, TouchPhase::Began, 100, 0, 2, 0);
    in.dispatchTouch(stage, TouchPhase::Moved, 100, 0, 1, 5);  // finger 1 over rb: still ra's
    // Finger 1's start and its move make 2 for ra; finger 2's start makes 1 for rb.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(in.touchesDown(), 2u);
    ra->removeSelf();  // focus must not dangle
    // With ra gone, finger 1 is routed by position again and reaches rb.
    in.dispatchTouch(stage, TouchPhase::Ended, 100, 0, 1, 9);
    EXPECT_EQ(b, 2);
}

TEST(Input, TapsNeedAShortStillTouch) {
    eng::Group stage;
    eng::Input in;
    int taps = 0;
    eng::Rect* r = stage.newRect(0, 0, 100, 100);
    r->onTap = [&](const eng::TapEvent&) { ++taps; return true; };
    in.dispatchTouch(stage, TouchPhase::Began, 0, 0, 0, 0);
    // A drift of 3 in each direction within 100 ms still counts as a tap.
    in.dispatchTouch(stage, TouchPhase::Ended, 3, 3, 0, 100);
    in.dispatchTouch(stage, TouchPhase::Began, 0, 0, 0, 200);
    // The finger strays 40 and returns to its start, so comparing only the start and end points
    // would wrongly count a tap.
    in.dispatchTouch(stage, TouchPhase::Moved, 40, 0, 0, 220);
    in.dispatchTouch(stage, TouchPhase::Ended, 0, 0, 0, 240);
    EXPECT_EQ(taps, 1);
}

TEST(Button, ShrinksAndCountsOnlyReleasesInsideItsBox) {
    eng::Group stage;
    eng::Input in;
    int presses = 0;
    eng::Rect* b = stage.newRect(160, 370, 160, 50);
    // The button's own box reaches 30 above and below the centre, more than the rectangle's 25.
    eng::ButtonBehaviour behaviour;
    behaviour.halfWidth = 80;
    behaviour.halfHeight = 30;
    behaviour.onRelease = [&] { ++presses; };
    eng::makeButton(*b, in, behaviour);

    in.dispatchTouch(stage, TouchPhase::Began, 160, 370, 0, 0);
    EXPECT_FLOAT_EQ(b->xScale, 0.9f);
    in.dispatchTouch(stage, TouchPhase::Moved, 160, 410, 0, 1);  // slid off: 40 below the centre
    EXPECT_FLOAT_EQ(b->xScale, 1.0f);
    in.dispatchTouch(stage, TouchPhase::Ended, 160, 410, 0, 2);
    EXPECT_EQ(presses, 0);

    in.dispatchTouch(stage, TouchPhase::Began, 160, 370, 0, 3);
    in.dispatchTouch(stage, TouchPhase::Moved, 160, 410, 0, 4);
    // 75 across and 29 down from the centre: below the rectangle itself, so the move arrives
    // through focus and the button's box decides.
    in.dispatchTouch(stage, TouchPhase::Moved, 235, 399, 0, 5);  // back on, inside the 80 × 30 box
    EXPECT_FLOAT_EQ(b->xScale, 0.9f);
    in.dispatchTouch(stage, TouchPhase::Ended, 235, 399, 0, 6);
    EXPECT_EQ(presses, 1);
    EXPECT_FLOAT_EQ(b->xScale, 1.0f);
    // Focus must end with the touch, or finger 0's next touch would go to this button wherever it
    // landed.
    EXPECT_EQ(in.focus(0), nullptr);
}

TEST(Input, KeysGoToTheLatestListenerFirst) {
    eng::Input in;
    std::vector<int> seen;
    in.addKeyListener([&](const eng::KeyEvent&) { seen.push_back(1); return true; });
    const int second = in.addKeyListener([&](const eng::KeyEvent& e) {
        seen.push_back(2);
        return e.keyName == "back";
    });
    EXPECT_TRUE(in.dispatchKey({"back", eng::KeyPhase::Down}));
    EXPECT_TRUE(in.dispatchKey({"a", eng::KeyPhase::Down}));
    in.removeListener(second);
    in.dispatchKey({"back", eng::KeyPhase::Down});
    // The first key stops at listener 2, "a" passes from 2 to 1, and after the removal "back"
    // reaches 1 directly.
    EXPECT_EQ(seen, (std::vector<int>{2, 2, 1, 1}));
}

}  // namespace
