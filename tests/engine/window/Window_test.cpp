// A real window on an X display (CTest runs this under xvfb-run on a small
// virtual screen): it opens no bigger than the screen, keeps the content's
// shape, draws at the size it is shown and maps the pointer into the letterbox.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "tests/engine/LeakReportsOff.h"

namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no X display: CTest runs this under xvfb-run";
        }
        eng::RuntimeConfig c;
        c.headless = false;
        rt.emplace(c);
        ASSERT_TRUE(rt->isRendering());
        rt->stage().newRect(160, 240, 320, 480)->setFillColor(eng::Color::rgb255(255, 90, 25));
        rt->input().addTouchListener([this](const eng::TouchEvent& e) {
            if (e.phase == eng::TouchPhase::Began) {
                began = {e.x, e.y};
            }
            return true;
        });
        rt->runFrame();
        window = SDL_GetWindowFromID(1);
        ASSERT_NE(window, nullptr);
    }

    /// A click at window point (x, y); where the touch began, if anywhere.
    std::optional<std::pair<float, float>> clickAt(int x, int y) {
        began.reset();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
        rt->runFrame();
        return began;
    }

    /// The width and height of a screenshot of the current frame.
    std::pair<int, int> shotSize() {
        const std::string file = (std::filesystem::temp_directory_path() / "skidlark-window.png").string();
        EXPECT_TRUE(rt->screenshot(file));
        SDL_Surface* s = IMG_Load(file.c_str());
        if (s == nullptr) {
            return {0, 0};
        }
        const std::pair<int, int> size{s->w, s->h};
        SDL_FreeSurface(s);
        return size;
    }

    enginetest::LeakReportsOff quiet;  // first made, last gone
    std::optional<eng::Runtime> rt;
    SDL_Window* window = nullptr;
    std::optional<std::pair<float, float>> began;
};

TEST_F(WindowTest, OpensNoBiggerThanTheScreenInTheContentsShape) {
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_LT(h, 960);  // the virtual screen is smaller than the usual 640 × 960
    EXPECT_NEAR(static_cast<double>(w) / h, 320.0 / 480.0, 0.01);
    // Drawn at the size it is shown, not at a fixed size scaled afterwards.
    const auto [shotW, shotH] = shotSize();
    EXPECT_NEAR(shotW, w, 1);
    EXPECT_NEAR(shotH, h, 1);
}

TEST_F(WindowTest, ThePointerLandsInTheLetterboxAfterAResize) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    auto middle = clickAt(w / 2, h / 2);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->first, 160, 2);
    EXPECT_NEAR(middle->second, 240, 2);

    // Twice as wide as the content needs: bars left and right.
    SDL_SetWindowSize(window, h * 2, h);
    SDL_PumpEvents();
    rt->runFrame();
    SDL_GetWindowSize(window, &w, &h);
    ASSERT_GT(w, h);
    EXPECT_FALSE(clickAt(5, h / 2)) << "a click on the bar beside the content";
    const auto corner = clickAt(w / 2 - h / 3 + 2, 2);  // just inside the content's top left
    ASSERT_TRUE(corner);
    EXPECT_LT(corner->first, 4);
    EXPECT_LT(corner->second, 4);
    EXPECT_NEAR(shotSize().second, h, 1);
}

}  // namespace
