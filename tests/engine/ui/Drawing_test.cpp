// Draws the controls headless and reads the screenshots back: what a scroll
// view shows stays inside its viewport (nested ones inside both), and an
// alert dims the screen under a light panel. The pictures are kept in
// SKIDLARK_UI_SHOTS when that names a folder, to look at.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "tests/engine/LeakReportsOff.h"
#include "tests/engine/ui/UiTestKit.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

/// A saved screenshot, read back; points are in content units.
class Shot {
public:
    explicit Shot(const std::string& file) : m_surface(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Shot() { cairo_surface_destroy(m_surface); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    [[nodiscard]] bool ok() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    [[nodiscard]] Rgb at(float x, float y) const {
        const int scale = cairo_image_surface_get_width(m_surface) / 320;
        const unsigned char* row = cairo_image_surface_get_data(m_surface) +
                                   static_cast<std::ptrdiff_t>(y * static_cast<float>(scale)) *
                                       cairo_image_surface_get_stride(m_surface);
        std::uint32_t p = 0;
        std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x * static_cast<float>(scale)) * 4, 4);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    cairo_surface_t* m_surface;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 12) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rt.isRendering()) {
            GTEST_SKIP() << "no offscreen renderer on this machine";
        }
        const char* keep = std::getenv("SKIDLARK_UI_SHOTS");
        dir = keep != nullptr && *keep != '\0' ? fs::path(keep) : fs::temp_directory_path() / "skidlark-ui-shots";
        fs::create_directories(dir);
    }

    std::string shoot(const std::string& name) {
        const std::string file = (dir / name).string();
        EXPECT_TRUE(rt.screenshot(file));
        return file;
    }

    // A grey screen with a few coloured blocks, as a scene under the controls.
    void scenery() {
        rt.stage().newRect(160, 240, 320, 480)->setFillColor(eng::Color::rgb255(90, 90, 90));
        const eng::Color colours[] = {eng::Color::rgb255(255, 90, 25), eng::Color::rgb255(51, 237, 31),
                                      eng::Color::rgb255(0, 132, 211)};
        for (int i = 0; i < 3; ++i) {
            rt.stage().newRoundedRect(60.0f + 100.0f * static_cast<float>(i), 120, 80, 80, 10)->setFillColor(colours[i]);
        }
        eng::TextStyle s;
        s.fontSize = 20;
        s.bold = true;
        rt.stage().newText("Main menu", 160, 40, s);
    }

    enginetest::LeakReportsOff quiet;  // first made, last gone
    eng::Runtime rt{uitest::headless(true)};
    eng::Driver d{rt};
    fs::path dir;
};

TEST_F(DrawingTest, AScrollViewDrawsOnlyInsideItsViewportAndNestedOnesInsideBoth) {
    scenery();
    eng::ScrollViewOptions o;
    o.x = 160;
    o.y = 280;
    o.width = 300;
    o.height = 240;  // 10..310 wide, 160..400 high on screen
    o.backgroundColor = eng::Color::rgb255(26, 26, 26);
    eng::ScrollView* list = eng::newScrollView(rt.stage(), rt, o);
    eng::TextStyle label;
    label.fontSize = 13;
    label.bold = true;
    for (int i = 0; i < 20; ++i) {
        eng::Rect* row = list->content().newRect(150, 30.0f + 60.0f * static_cast<float>(i), 300, 60);
        row->setFillColor(i % 2 == 0 ? eng::Color::rgb255(0, 185, 255) : eng::Color::rgb255(0, 132, 211));
        list->content().newText("Row " + std::to_string(i + 1), 150, 30.0f + 60.0f * static_cast<float>(i), label);
    }
    // A sideways strip inside the list whose own viewport reaches past the list's right edge.
    eng::ScrollViewOptions inner;
    inner.x = 250;
    inner.y = 150;
    inner.width = 200;
    inner.height = 40;
    inner.horizontalScroll = true;
    inner.verticalScroll = false;
    eng::ScrollView* strip = eng::newScrollView(list->content(), rt, inner);
    strip->content().newRect(400, 20, 800, 40)->setFillColor(eng::Color::rgb255(255, 230, 165));

    eng::TextFieldOptions fo;
    fo.y = 440;
    fo.placeholder = "Your name";
    eng::TextField* field = eng::newTextField(rt.stage(), rt, fo);
    field->beginEditing();
    d.type("A rather long name that scrolls");

    list->scrollToY(-45, 200);
    d.step(6);
    EXPECT_TRUE(Shot(shoot("scrollview-moving.png")).ok());  // to look at: the scroll bar shows while it moves
    d.step(40);
    const Shot shot(shoot("scrollview.png"));
    ASSERT_TRUE(shot.ok());
    const Rgb grey{90, 90, 90};
    EXPECT_TRUE(near(shot.at(110, 155), grey));  // just above the viewport: rows hidden there
    EXPECT_TRUE(near(shot.at(160, 405), grey));  // just below
    EXPECT_TRUE(near(shot.at(7, 250), grey));    // left of it
    EXPECT_TRUE(near(shot.at(60, 162), {0, 185, 255}));  // first row, its top scrolled out of sight
    EXPECT_TRUE(near(shot.at(60, 200), {0, 132, 211}));
    EXPECT_TRUE(near(shot.at(300, 250), {255, 230, 165}));  // the strip, inside both
    EXPECT_TRUE(near(shot.at(314, 250), grey));             // the strip past the list's edge: clipped
}

TEST_F(DrawingTest, AnAlertDimsTheScreenUnderALightPanel) {
    scenery();
    eng::TextFieldOptions fo;
    fo.y = 440;
    fo.text = "Player157";
    eng::newTextField(rt.stage(), rt, fo);
    eng::Alerts alerts(rt);
    alerts.show("Switch Game Mode?",
                "Would you like to switch game modes? Leaderboards will be reloaded to the game mode selected",
                {"OK", "Cancel"});
    d.step();
    const Shot two(shoot("alert-two-buttons.png"));
    ASSERT_TRUE(two.ok());
    EXPECT_TRUE(near(two.at(5, 470), {54, 54, 54}));      // the grey backdrop at 60 %
    EXPECT_TRUE(near(two.at(60, 120), {153, 54, 15}));    // an orange block, dimmed
    EXPECT_TRUE(near(two.at(30, 240), {247, 247, 247}));  // the panel, beside its text

    alerts.answer(2);
    alerts.show("Pick one", "Three buttons stack.", {"First", "Second", "Third"});
    d.step();
    const Shot three(shoot("alert-three-buttons.png"));
    ASSERT_TRUE(three.ok());
    alerts.answer(1);
    std::string longMessage;
    for (int i = 0; i < 30; ++i) {
        longMessage += "Please setup your share account or check your network connection. ";
    }
    alerts.show("Cannot send share message.", longMessage, {"OK"});
    d.step();
    EXPECT_TRUE(Shot(shoot("alert-long-message.png")).ok());  // to look at: the message scrolls in the panel
    alerts.answer(1);
    d.step();
    const Shot none(shoot("no-alert.png"));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(near(none.at(5, 470), {90, 90, 90}));
}

/// How much light a band of rows holds, and the first and last columns with any.
struct Ink {
    long total = 0;
    int first = -1;
    int last = -1;
};

Ink inkIn(const std::string& file, float top, float bottom) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    Ink ink;
    const int scale = cairo_image_surface_get_width(s) / 320;
    const int width = cairo_image_surface_get_width(s);
    for (int y = static_cast<int>(top) * scale; y < static_cast<int>(bottom) * scale; ++y) {
        const unsigned char* row = cairo_image_surface_get_data(s) +
                                   static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            const int light = static_cast<int>((p >> 8) & 0xFF);
            if (light > 40) {
                ink.total += light;
                ink.first = ink.first < 0 ? x : std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
            }
        }
    }
    cairo_surface_destroy(s);
    return ink;
}

TEST_F(DrawingTest, AChangingTextDrawnGlyphByGlyphLooksLikeTheWholeText) {
    rt.stage().newRect(160, 240, 320, 480)->setFillColor(eng::Color::rgb255(0, 0, 0));
    eng::TextStyle whole;
    whole.fontSize = 17;
    whole.bold = true;
    eng::TextStyle glyphs = whole;
    glyphs.changesOften = true;
    eng::Text* reference = rt.stage().newText("TIME: 00:00", 160, 100, whole);
    eng::Text* live = rt.stage().newText("TIME: 00:00", 160, 200, glyphs);
    for (const char* value : {"TIME: 00:00", "TIME: 12:34", "TIME: 59:99", "Wavy \xC3\xA9t\xC3\xA9 \xFF!"}) {
        reference->setText(value);
        live->setText(value);
        d.step();
        const std::string file = shoot("glyph-run.png");
        const Ink a = inkIn(file, 85, 115);
        const Ink b = inkIn(file, 185, 215);
        SCOPED_TRACE(value);
        ASSERT_GT(a.total, 0);
        EXPECT_NEAR(b.first, a.first, 3);
        EXPECT_NEAR(b.last, a.last, 3);
        EXPECT_NEAR(static_cast<double>(b.total), static_cast<double>(a.total), 0.05 * static_cast<double>(a.total));
    }
}

// A frame with more texts than the renderer keeps still shows every one: the
// texts made early in the frame are not freed before it is drawn.
TEST_F(DrawingTest, AFrameOfManyTextsDrawsTheFirstOnesToo) {
    rt.stage().newRect(160, 240, 320, 480)->setFillColor(eng::Color::rgb255(0, 0, 0));
    eng::TextStyle style;
    style.fontSize = 17;
    style.bold = true;
    rt.stage().newText("FIRST", 160, 100, style);
    style.fontSize = 6;
    for (int i = 0; i < 700; ++i) {
        rt.stage().newText(std::to_string(i), 160, 400, style);
    }
    for (int frame = 0; frame < 2; ++frame) {
        d.step();
        const std::string file = shoot("many-texts.png");
        EXPECT_GT(inkIn(file, 85, 115).total, 0) << "frame " << frame;
    }
}

// Names in scripts the game's own font lacks are drawn in the wide fallback
// font: two different Chinese names of three letters look different (as
// missing-glyph boxes they would look the same), drawn whole or glyph by glyph.
TEST_F(DrawingTest, TextsInOtherScriptsDrawTheirOwnLetters) {
    rt.stage().newRect(160, 240, 320, 480)->setFillColor(eng::Color::rgb255(0, 0, 0));
    for (const bool byGlyph : {false, true}) {
        SCOPED_TRACE(byGlyph ? "glyph by glyph" : "whole");
        eng::TextStyle style;
        style.fontSize = 17;
        style.bold = true;
        style.changesOften = byGlyph;
        eng::Text* a = rt.stage().newText("\u738B\u5C0F\u660E", 160, 100, style);
        eng::Text* b = rt.stage().newText("\u674E\u534E\u5F3A", 160, 200, style);
        d.step();
        const std::string file = shoot("scripts.png");
        const Ink first = inkIn(file, 85, 115);
        const Ink second = inkIn(file, 185, 215);
        ASSERT_GT(first.total, 0);
        EXPECT_GT(std::abs(static_cast<double>(first.total - second.total)), 0.05 * static_cast<double>(first.total));
        a->removeSelf();
        b->removeSelf();
    }
}

// A line break starts a new line, also in a text with no wrap width.
TEST_F(DrawingTest, ALineBreakStartsANewLine) {
    rt.stage().newRect(160, 240, 320, 480)->setFillColor(eng::Color::rgb255(0, 0, 0));
    eng::TextStyle style;
    style.fontSize = 20;
    eng::Text* one = rt.stage().newText("NO TIME SET", 160, 100, style);
    eng::Text* two = rt.stage().newText("NO TIME SET\nOVER 60s", 160, 300, style);
    EXPECT_GT(two->height(), 1.8f * one->height());
    EXPECT_NEAR(two->width(), one->width(), 1);
    d.step();
    const std::string file = shoot("line-break.png");
    const float lineTop = 300 - two->height() / 2;
    EXPECT_GT(inkIn(file, lineTop, lineTop + one->height()).total, 0);
    EXPECT_GT(inkIn(file, lineTop + one->height(), lineTop + 2 * one->height()).total, 0);
}

/// A PNG of one colour, written the way the game's downloads land on disk.
void writePicture(const std::string& file, double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* c = cairo_create(s);
    cairo_set_source_rgb(c, r, g, b);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
}

/// A scene showing one picture from the documents folder over the whole screen.
class PictureScene : public eng::Scene {
public:
    PictureScene() {
        auto image = std::make_unique<eng::Image>("avatar.png", 320, 480, eng::BaseDir::Documents);
        image->x = 160;
        image->y = 240;
        view().insert(std::move(image));
        mark = view().newRect(20, 20, 20, 20);
        mark->setFillColor(eng::Color::rgb255(255, 255, 255));
    }
    eng::Rect* mark = nullptr;
};

TEST(DrawingFrames, StillFramesAndPicturesRewrittenOnDiskAreShownAsTheyAre) {
    [[maybe_unused]] const enginetest::LeakReportsOff quiet;
    const fs::path documents = fs::temp_directory_path() / "skidlark-drawing-documents";
    fs::remove_all(documents);
    fs::create_directories(documents);
    eng::RuntimeConfig config = uitest::headless(true);
    config.documentsDir = documents.string();
    eng::Runtime rt(config);
    if (!rt.isRendering()) {
        GTEST_SKIP() << "no offscreen renderer on this machine";
    }
    eng::Driver d(rt);
    PictureScene* shown = nullptr;
    rt.scenes().registerScene("picture", [&] {
        auto scene = std::make_unique<PictureScene>();
        shown = scene.get();
        return scene;
    });
    const std::string avatar = (documents / "avatar.png").string();
    const std::string shotFile = (documents / "shot.png").string();
    writePicture(avatar, 1, 0, 0);
    rt.scenes().gotoScene("picture", eng::SceneEffect::None);
    d.step(3);  // the same frame three times over: drawn once, shown every time
    ASSERT_TRUE(rt.screenshot(shotFile));
    EXPECT_TRUE(near(Shot(shotFile).at(160, 240), {255, 0, 0}));
    EXPECT_TRUE(near(Shot(shotFile).at(20, 20), {255, 255, 255}));

    // Only a colour changes: same shapes, same pictures, still a new frame.
    shown->mark->setFillColor(eng::Color::rgb255(0, 0, 0));
    d.step();
    ASSERT_TRUE(rt.screenshot(shotFile));
    EXPECT_TRUE(near(Shot(shotFile).at(20, 20), {0, 0, 0}));

    // The file is replaced on disk (a new opponent's avatar); the next scene shows the new one.
    writePicture(avatar, 0, 0, 1);
    rt.scenes().gotoScene("picture", eng::SceneEffect::None);
    d.step();
    ASSERT_TRUE(rt.screenshot(shotFile));
    EXPECT_TRUE(near(Shot(shotFile).at(160, 240), {0, 0, 255}));
    fs::remove_all(documents);
}

/// A scene showing pictures of the game's own images side by side.
class PicturesScene : public eng::Scene {
public:
    explicit PicturesScene(const std::vector<std::string>& names) {
        const float width = 320.0f / static_cast<float>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto image = std::make_unique<eng::Image>("images/" + names[i] + ".png", width, 480);
            image->x = width * (static_cast<float>(i) + 0.5f);
            image->y = 240;
            view().insert(std::move(image));
        }
    }
};

/// A runtime drawing the pictures of an asset folder of its own, and a scene
/// showing some of them side by side.
class PictureFolder : public ::testing::Test {
protected:
    /// False when this machine cannot draw.
    bool open(std::size_t keptPictureBytes = eng::RuntimeConfig{}.keptPictureBytes) {
        assets = fs::temp_directory_path() /
                 ("skidlark-drawing-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(assets);
        fs::create_directories(assets / "images");
        eng::RuntimeConfig config = uitest::headless(true);
        config.keptPictureBytes = keptPictureBytes;
        return start(config);
    }
    /// A fresh runtime on the same folder.
    bool start(eng::RuntimeConfig config) {
        d.reset();
        rt.reset();
        config.assetDir = assets.string();
        rt = std::make_unique<eng::Runtime>(config);
        d = std::make_unique<eng::Driver>(*rt);
        rt->scenes().registerScene("pictures", [this] { return std::make_unique<PicturesScene>(shown); });
        return rt->isRendering();
    }
    void TearDown() override {
        d.reset();
        rt.reset();
        fs::remove_all(assets);
    }

    [[nodiscard]] std::string picture(const std::string& name) const {
        return (assets / "images" / (name + ".png")).string();
    }
    /// Shows the named pictures and saves the screen to shotFile.
    void show(std::vector<std::string> names) {
        shown = std::move(names);
        rt->scenes().gotoScene("pictures", eng::SceneEffect::None);
        d->step();
        shotFile = (assets / "shot.png").string();
        EXPECT_TRUE(rt->screenshot(shotFile));
    }
    void expectColours(std::initializer_list<std::pair<float, Rgb>> atX) const {
        const Shot shot(shotFile);
        for (const auto& [x, colour] : atX) {
            EXPECT_TRUE(near(shot.at(x, 240), colour)) << x;
        }
    }

    enginetest::LeakReportsOff quiet;  // first made, last gone
    fs::path assets;
    std::unique_ptr<eng::Runtime> rt;
    std::unique_ptr<eng::Driver> d;
    std::vector<std::string> shown;
    std::string shotFile;
};

TEST_F(PictureFolder, PicturesLongestOutOfViewAreFreedPastTheCapAndThoseInViewNever) {
    if (!open(2 * 8 * 8 * 4)) {  // two of the 8 × 8 pictures below
        GTEST_SKIP() << "no offscreen renderer on this machine";
    }
    writePicture(picture("a"), 1, 0, 0);
    writePicture(picture("b"), 0, 1, 0);
    writePicture(picture("c"), 0, 0, 1);

    show({"a"});
    // Pictures on disk that change are seen only once a picture was freed and loaded again.
    writePicture(picture("a"), 1, 1, 1);
    show({"b"});
    show({"a"});
    EXPECT_TRUE(near(Shot(shotFile).at(160, 240), {255, 0, 0})) << "within the cap: kept";

    show({"b", "c"});  // a third picture: "a", the longest out of view, goes
    show({"a"});
    EXPECT_TRUE(near(Shot(shotFile).at(160, 240), {255, 255, 255})) << "past the cap: loaded again";

    // Three in view at once, over the cap: every one drawn, none freed under the scene.
    writePicture(picture("b"), 1, 1, 0);
    writePicture(picture("c"), 0, 1, 1);
    show({"a", "b", "c"});
    expectColours({{50.0f, Rgb{255, 255, 255}}, {160.0f, Rgb{255, 255, 0}}, {270.0f, Rgb{0, 255, 255}}});
}

TEST_F(PictureFolder, PrefetchedPicturesDrawAsLoadedOnesAndMissingOnesAsNothing) {
    if (!open()) {
        GTEST_SKIP() << "no offscreen renderer on this machine";
    }
    writePicture(picture("a"), 1, 0, 0);
    writePicture(picture("b"), 0, 1, 0);
    writePicture(picture("c"), 0, 0, 1);
    writePicture(picture("unseen"), 1, 1, 1);

    // More than are decoded at once, one twice, one missing, one never shown.
    for (const char* name : {"unseen", "a", "b", "a", "c", "missing"}) {
        rt->prefetchImage(std::string("images/") + name + ".png");
    }
    show({"a", "b", "c", "missing"});
    expectColours({{40.0f, Rgb{255, 0, 0}}, {120.0f, Rgb{0, 255, 0}}, {200.0f, Rgb{0, 0, 255}}, {280.0f, Rgb{0, 0, 0}}});
    rt->prefetchImage("images/unseen.png");  // left decoding as the runtime goes
}

/// A picture mostly transparent, as a track picture is: a thick curve, a
/// block starting on a tile's edge, one in the corner where the picture
/// ends inside a tile, and one faint pixel alone in its tile.
void writeMostlyClearPicture(const std::string& file) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1000, 700);
    cairo_t* c = cairo_create(s);
    cairo_set_source_rgb(c, 0.9, 0.5, 0.1);
    cairo_set_line_width(c, 40);
    cairo_move_to(c, 100, 600);
    cairo_curve_to(c, 300, 50, 700, 650, 900, 120);
    cairo_stroke(c);
    cairo_set_source_rgb(c, 0.2, 0.4, 1.0);
    cairo_rectangle(c, 768, 448, 100, 37);
    cairo_fill(c);
    cairo_set_source_rgb(c, 0.1, 0.8, 0.3);
    cairo_rectangle(c, 930, 610, 70, 90);
    cairo_fill(c);
    cairo_destroy(c);
    cairo_surface_flush(s);
    // Alone in its tile, on the edge of the one to its right.
    auto* pixel = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                   static_cast<std::ptrdiff_t>(640) * cairo_image_surface_get_stride(s)) +
                  191;
    *pixel = 0x40404040u;
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
}

TEST_F(PictureFolder, LargePicturesDrawnTileByTileLookTheSameAsDrawnWhole) {
    if (!open()) {
        GTEST_SKIP() << "no offscreen renderer on this machine";
    }
    writeMostlyClearPicture(picture("clear"));
    const auto shotOf = [&](std::size_t tiledMinPixels) {
        eng::RuntimeConfig config = uitest::headless(true);
        config.tiledPictureMinPixels = tiledMinPixels;
        EXPECT_TRUE(start(config));
        show({"clear"});
        const fs::path kept = assets / ("shot-" + std::to_string(tiledMinPixels == 0 ? 0 : 1) + ".png");
        fs::rename(shotFile, kept);
        return kept.string();
    };
    const std::string tiled = shotOf(0);
    const std::string whole = shotOf(std::numeric_limits<std::size_t>::max());

    cairo_surface_t* a = cairo_image_surface_create_from_png(tiled.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(whole.c_str());
    ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
    ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
    int worst = 0;
    long lit = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
        const unsigned char* ra = cairo_image_surface_get_data(a) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(a);
        const unsigned char* rb = cairo_image_surface_get_data(b) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(b);
        for (int i = 0; i < cairo_image_surface_get_width(a) * 4; ++i) {
            worst = std::max(worst, std::abs(ra[i] - rb[i]));
            lit += (i % 4 != 3 && rb[i] > 16) ? 1 : 0;
        }
    }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    EXPECT_GT(lit, 10000) << "the picture was drawn";
    EXPECT_LE(worst, 2) << "the tiles left out showed nothing";
}

}  // namespace
