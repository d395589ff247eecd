/*
 * Checks timers, easing curves and tweens on a clock that the test sets itself: update() is given
 * the current time in milliseconds, not the time passed since the last call. Nothing waits for
 * real time, so the frame in which something happens can be stated exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"

namespace {

constexpr double kFrame = 1000.0 / 60.0;

TEST(Timers, OneShotFiresOnTheFirstFrameAtOrPastItsDelay) {
    eng::Timers t;
    int fired = 0;
    t.performWithDelay(1000, [&] { ++fired; });
    int frame = 0;
    // 1000 ms are 60 frames of 16.67 ms, so frame 59 (983 ms) is too early. The limit of 200 ends
    // the loop if the timer fails to fire.
    while (fired == 0 && frame < 200) {
        t.update(++frame * kFrame);
    }
    EXPECT_EQ(frame, 60);
    t.update(++frame * kFrame);
    EXPECT_EQ(fired, 1);
}

TEST(Timers, RepeatingCancelAndAtMostOncePerFrame) {
    eng::Timers t;
    std::vector<int> counts;
    // At 5 ms, three firings would fit into one frame, yet each update gives one. The final 0
    // means no limit on repeats, and the handler gets the running count from 1.
    eng::TimerId id = t.performWithDelay(5, [&](int n) { counts.push_back(n); }, 0);
    for (int f = 1; f <= 3; ++f) {
        t.update(f * kFrame);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(t.cancel(id));
    t.update(4 * kFrame);
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_FALSE(t.cancel(id));
}

TEST(Timers, HandlersMayCancelOthersAndAddNewOnes) {
    eng::Timers t;
    int second = 0;
    int added = 0;
    eng::TimerId b = 0;
    // Both timers fall due in the same update and the first made runs first. It captures b by
    // reference, since b gets its id only after this call.
    t.performWithDelay(10, [&] {
        t.cancel(b);
        t.performWithDelay(0, [&] { ++added; });
    });
    b = t.performWithDelay(10, [&] { ++second; });
    t.update(kFrame);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);  // made during this frame: waits for the next
    t.update(2 * kFrame);
    EXPECT_EQ(added, 1);
}

TEST(Timers, PauseKeepsTheRemainingTime) {
    eng::Timers t;
    int fired = 0;
    eng::TimerId id = t.performWithDelay(100, [&] { ++fired; });
    t.update(50);
    // 50 of the 100 ms are left when the timer is paused. Time up to 500 does not count, so after
    // the resume it is due at 550.
    t.pause(id);
    t.update(500);
    EXPECT_EQ(fired, 0);
    t.resume(id);
    t.update(549);
    EXPECT_EQ(fired, 0);
    t.update(550);
    EXPECT_EQ(fired, 1);
}

struct EaseCase {
    eng::Easing e;
    double t;
    double expected;
};

TEST(Easing, KnownPoints) {
    const EaseCase cases[] = {
        {eng::Easing::Linear, 0.25, 0.25},     {eng::Easing::InSine, 0.5, 1 - 0.70710678},
        {eng::Easing::OutSine, 0.5, 0.70710678}, {eng::Easing::InOutSine, 0.5, 0.5},
        {eng::Easing::InExpo, 0, 0},           {eng::Easing::OutExpo, 1, 1},
        {eng::Easing::InCirc, 1, 1},           {eng::Easing::OutCirc, 0, 0},
        {eng::Easing::InOutBack, 0.5, 0.5},    {eng::Easing::InOutExpo, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(eng::ease(c.e, c.t), c.expected, 1e-6) << static_cast<int>(c.e);
    }
    // The Back curves leave the range 0 to 1 on purpose, so callers must not take an eased value
    // as bounded.
    EXPECT_LT(eng::ease(eng::Easing::InBack, 0.2), 0.0);   // backs off first
    EXPECT_GT(eng::ease(eng::Easing::OutBack, 0.8), 1.0);  // overshoots
}

TEST(Tweens, MoveToTargetsAndCompleteOnce) {
    eng::Group stage;
    eng::Rect* r = stage.newRect(0, 0, 10, 10);
    eng::Tweens tw;
    int done = 0;
    eng::TweenParams p;
    p.timeMs = 100;
    p.delayMs = 50;
    p.x = 100.0f;
    p.alpha = 0.0f;
    p.onComplete = [&] { ++done; };
    tw.to(*r, p);
    tw.update(50);
    EXPECT_FLOAT_EQ(r->x, 0);
    // The delay ends at 50 and the move at 150, so 100 is the halfway point: x is 50 of 100 and
    // alpha has gone from 1 to 0.5.
    tw.update(100);
    EXPECT_FLOAT_EQ(r->x, 50);
    EXPECT_FLOAT_EQ(r->alpha, 0.5f);
    tw.update(150);
    // A further update after the end shows that onComplete is not called again.
    tw.update(200);
    EXPECT_FLOAT_EQ(r->x, 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw.activeCount(), 0u);
}

TEST(Tweens, CancelledOrDestroyedTargetsNeverComplete) {
    eng::Group stage;
    eng::Tweens tw;
    int done = 0;
    eng::TweenParams p;
    p.timeMs = 100;
    p.y = 10.0f;
    p.onComplete = [&] { ++done; };
    eng::Rect* a = stage.newRect(0, 0, 1, 1);
    eng::Rect* b = stage.newRect(0, 0, 1, 1);
    eng::TweenId ta = tw.to(*a, p);
    tw.to(*b, p);
    EXPECT_TRUE(tw.cancel(ta));
    // One tween is cancelled and the other loses its target. The update then goes past the end of
    // both, and neither may call onComplete.
    b->removeSelf();
    tw.update(200);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(a->y, 0);
}

TEST(Tweens, FromStartsAtTheGivenValues) {
    eng::Group stage;
    eng::Rect* r = stage.newRect(5, 0, 1, 1);
    eng::Tweens tw;
    eng::TweenParams p;
    p.timeMs = 100;
    p.x = -95.0f;
    // from() puts the object at the given x at once and moves it back to where it stood, here from
    // -95 to 5.
    tw.from(*r, p);
    EXPECT_FLOAT_EQ(r->x, -95);
    tw.update(100);
    EXPECT_FLOAT_EQ(r->x, 5);
}

}  // namespace
