// Cost of a scroll view the size of the garage grid (102 cars on 17 stripes,
// with a lock and a marker each): one frame while a fling runs, one touch
// routed into it, and one frame drawn offscreen at twice the content size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/input/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

// The cars stand in 6 columns and 102 / 6 = 17 rows, one row to each stripe, all inside the scroll
// height of 1500. Each car is a button of its own, so the list holds 102 touch targets besides its
// own scrolling.
eng::ScrollView* garage(eng::Runtime& rt) {
    eng::ScrollViewOptions o;
    o.y = 275;
    o.height = 350;
    o.scrollHeight = 1500;
    eng::ScrollView* list = eng::newScrollView(rt.stage(), rt, o);
    eng::Group& c = list->content();
    for (int stripe = 0; stripe < 17; ++stripe) {
        c.newRect(160, 40.0f + 80.0f * static_cast<float>(stripe), 320, 80)
            ->setFillColor(stripe % 2 == 0 ? eng::Color::rgb255(0, 185, 255) : eng::Color::rgb255(0, 132, 211));
    }
    for (int n = 0; n < 102; ++n) {
        // The remainder gives the column and the whole division the row: n = 101 is column 5, row
        // 16, so x = 285 and y = 1320, the y of the last stripe.
        const float x = 35.0f + 50.0f * static_cast<float>(n % 6);
        const float y = 40.0f + 80.0f * static_cast<float>(n / 6);
        eng::DisplayObject* car = c.newRoundedRect(x, y, 50, 50, 8);
        eng::ButtonBehaviour b;
        b.halfWidth = 25;
        b.halfHeight = 25;
        eng::makeButton(*car, rt.input(), b);
        c.newCircle(x, y + 15, 17);
        c.newRect(x, y + 30, 40, 8);
    }
    return list;
}

eng::RuntimeConfig config(bool render) {
    eng::RuntimeConfig rc;
    rc.headless = true;
    rc.render = render;
    return rc;
}

void BM_FlingFrame(benchmark::State& state) {
    eng::Runtime rt(config(false));
    eng::ScrollView* list = garage(rt);
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the top with the clock stopped, so each round flings over the same stretch of
        // the list instead of running on towards its end.
        list->scrollToY(0);
        rt.touch(eng::TouchPhase::Began, 160, 400);
        rt.runFrame();
        rt.touch(eng::TouchPhase::Moved, 160, 340);
        rt.runFrame();
        // The last move and the release arrive with no frame between them, so the timed frame is
        // the first one after the finger lifts.
        rt.touch(eng::TouchPhase::Moved, 160, 280);
        rt.touch(eng::TouchPhase::Ended, 160, 280);
        state.ResumeTiming();
        rt.runFrame();
    }
}
BENCHMARK(BM_FlingFrame);

void BM_TouchIntoList(benchmark::State& state) {
    eng::Runtime rt(config(false));
    garage(rt);
    for (auto _ : state) {
        // Press and release on one spot with no frame run: the figure is the routing of both
        // events together.
        rt.touch(eng::TouchPhase::Began, 160, 300);
        rt.touch(eng::TouchPhase::Ended, 160, 300);
    }
}
BENCHMARK(BM_TouchIntoList);

void BM_DrawFrame(benchmark::State& state) {
    eng::Runtime rt(config(true));
    // Asking for drawing does not guarantee a renderer, and without one the loop would time frames
    // that draw nothing.
    if (!rt.isRendering()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    eng::ScrollView* list = garage(rt);
    list->scrollToY(-500);
    for (auto _ : state) {
        rt.runFrame();
    }
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);

// The same frame with nothing but the viewport's background, for comparison.
void BM_DrawEmptyFrame(benchmark::State& state) {
    eng::Runtime rt(config(true));
    if (!rt.isRendering()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    // Same y and height as the garage view, so the two draw figures differ by the list's contents.
    rt.stage().newRect(160, 275, 320, 350);
    for (auto _ : state) {
        rt.runFrame();
    }
}
BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
