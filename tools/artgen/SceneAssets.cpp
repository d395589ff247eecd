// Pictures of the small scenes, the loader, the track selection, the
// leaderboards and the username screen.

#include "tools/artgen/Art.h"
#include "tools/artgen/Asset.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Paths.h"
#include "tools/artgen/Text.h"
#include "tools/artgen/Widgets.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace artgen {
namespace {

constexpr double kUi = 2;  // pixels per content unit of interface pictures

const Rgb kTitleTop = Rgb::hex(0xfff36b);
const Rgb kTitleBottom = Rgb::hex(0xffa21a);

void netError(cairo_t* cr)
{
    card(cr, 6, 6, 288, 136, palette::red, 40);
    TextStyle head;
    head.outlineRel = 0.16;
    drawText(cr, "NO CONNECTION", {20, 10, 260, 32}, head, 26);
    // A signal fan with a cross over it.
    cairo_save(cr);
    // Moves the origin to the foot of the fan, so the arcs and the dot share the centre (0, 0).
    cairo_translate(cr, 58, 104);
    for (int i = 0; i < 3; ++i) {
        const double r = 10 + i * 11;
        cairo_new_path(cr);
        // Negative angles point up, as y runs down. The arcs cover about 101 degrees, centred on
        // straight up, with radii 10, 21 and 32.
        cairo_arc(cr, 0, 0, r, -std::numbers::pi * 0.78, -std::numbers::pi * 0.22);
        setColour(cr, Rgb::hex(0x9aa8bd));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    circle(cr, 0, 0, 4);
    setColour(cr, Rgb::hex(0x9aa8bd));
    cairo_fill(cr);
    cairo_restore(cr);
    // Painted after the restore, so these are picture units again: the cross sits 20 right of the
    // fan's foot and 4 below it, over its right side.
    paintGlyph(cr, Glyph::Cross, 78, 108, 11, palette::red, palette::ink, 0.14);
    // drawText() fits the three lines as one block, so they share one size of at most 15.
    drawText(cr, "The race server\ncannot be reached.\nCheck your connection.", {104, 56, 180, 72},
             plainText(palette::ink), 15, Align::Left);
}

void modePanel(cairo_t* cr)
{
    card(cr, 6, 6, 288, 288, palette::blue, 56);
    TextStyle head;
    head.outlineRel = 0.16;
    drawText(cr, "CHOOSE YOUR MODE", {20, 12, 260, 40}, head, 26);
    // Two short explanations, then room for the buttons below.
    paintGlyph(cr, Glyph::Bolt, 34, 84, 13, palette::orange);
    drawText(cr, "NITRO: swipe up for a boost", {54, 72, 228, 24}, plainText(palette::ink), 15, Align::Left);
    paintGlyph(cr, Glyph::Flag, 34, 120, 13, palette::white);
    drawText(cr, "CLASSIC: pure driving skill", {54, 108, 228, 24}, plainText(palette::ink), 15, Align::Left);
    cairo_move_to(cr, 24, 148);
    cairo_line_to(cr, 276, 148);
    setColour(cr, palette::skyDark, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void progressFrame(cairo_t* cr)
{
    // The bar shows through the middle (200 x 30 at 4, 4).
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 0.5, 0.5, 207, 37, 10);
    roundedRect(cr, 4, 4, 200, 30, 7);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    // Second pass around the same opening, but 1.3 smaller on the outside, so a thin ink outline
    // stays visible around the light frame. The opening must be the same in both passes; the
    // even-odd rule leaves it unpainted.
    roundedRect(cr, 1.8, 1.8, 204.4, 34.4, 9);
    roundedRect(cr, 4, 4, 200, 30, 7);
    fillLinear(cr, 0, 0, 0, 38, {{0, palette::white}, {1, Rgb::hex(0xb7c4d6)}});
    // Back to solid fills. The gloss is translucent and lies inside the opening, so it tints the
    // upper part of the bar.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Glass over the bar.
    roundedRect(cr, 6, 5.5, 196, 12, 5);
    fillLinear(cr, 0, 5, 0, 18, {{0, palette::white, 0.55}, {1, palette::white, 0.05}});
}

// Ring frame with a clear middle, so what lies behind it shows within radius 35. The light ring,
// 36.2 to 38, lies on the ink ring of 35 to 39.5 and leaves ink on both sides.
void mapFrame(cairo_t* cr)
{
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    circle(cr, 40, 40, 39.5);
    circle(cr, 40, 40, 35);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    circle(cr, 40, 40, 38);
    circle(cr, 40, 40, 36.2);
    fillLinear(cr, 0, 0, 0, 80, {{0, palette::white}, {1, Rgb::hex(0xaab6c8)}});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Four studs, like a speedometer bezel.
    for (int i = 0; i < 4; ++i) {
        // Studs at 45, 135, 225 and 315 degrees. Radius 37 puts them on the light ring, about
        // halfway across.
        const double a = std::numbers::pi / 4 + i * std::numbers::pi / 2;
        circle(cr, 40 + 37 * std::cos(a), 40 + 37 * std::sin(a), 1.6);
        setColour(cr, palette::skyDark);
        cairo_fill(cr);
    }
}

void randomTrack(cairo_t* cr)
{
    drawRoadLoop(cr, 35, 35, 30);
    paintGlyph(cr, Glyph::Question, 35, 35, 22, palette::pink, palette::ink, 0.1);
}

struct World {
    const char* name;
    Rgb colour;
};
// The order is the world number: entry 0 is world 1. sceneAssets() loops from 1 to 5, so the table
// and that loop must change together.
constexpr std::array<World, 5> kWorlds = {{{"GREEN PARK", Rgb::hex(0x2fb52a)},
                                           {"SNOW PEAKS", Rgb::hex(0x3aa0e8)},
                                           {"SUNNY BEACH", Rgb::hex(0x13b5c9)},
                                           {"VOLCANO", Rgb::hex(0xe2401c)},
                                           {"DESERT", Rgb::hex(0xd98a1c)}}};

// w counts from 1 and must be 1 to 5, since it indexes the table directly. For example, w = 3
// takes entry 2 and labels the ribbon WORLD 3 and SUNNY BEACH.
void worldTitle(cairo_t* cr, int w)
{
    const World& world = kWorlds[static_cast<size_t>(w - 1)];
    ribbon(cr, 310, 50, world.colour,
           "WORLD " + std::to_string(w) + "  " + world.name);
}

// Draws only the empty pill, no text. The radii, 9 and 7.7, are half the heights, which makes the
// ends full half circles.
void positionBadge(cairo_t* cr)
{
    roundedRect(cr, 1, 1, 48, 18, 9);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    roundedRect(cr, 2.3, 2.3, 45.4, 15.4, 7.7);
    fillLinear(cr, 0, 2, 0, 18, {{0, palette::ownPink.lighter(0.3)}, {1, palette::ownPink.darker(0.1)}});
}

void divider(cairo_t* cr)
{
    for (int i = 0; i < 64; ++i) {
        const double x = 10 + i * 10;
        // Fades the dashes over eight steps at both ends: i = 4 gives 0.5, and 8 to 55 are full.
        // The last dash is centred on x = 640, the picture's edge, but its fade is 0, so no cut
        // dash shows.
        const double fade = std::min({1.0, i / 8.0, (63 - i) / 8.0});
        roundedBox(cr, x, 4, 6, 2.4, 1.2);
        setColour(cr, palette::white, 0.85 * fade);
        cairo_fill(cr);
    }
}

void highlight(cairo_t* cr)
{
    // The rays go down first, so the gold ring lies on top of them.
    drawRays(cr, 35, 35, 35, 12);
    circle(cr, 35, 35, 29);
    setColour(cr, palette::gold);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

} // namespace

// Builds the list only, with kUi as the scale throughout. The draw functions run later, from
// render(), so they must carry what they need with them.
std::vector<Asset> sceneAssets()
{
    std::vector<Asset> v;
    auto add = [&](const char* path, double w, double h, DrawFn f) {
        v.push_back(image(path, w, h, kUi, std::move(f)));
    };
    add("images/bg.png", 384, 720, [](cairo_t* cr, int) { drawSky(cr, 384, 720); });
    add("images/title.png", 300, 100, [](cairo_t* cr, int) { drawGameTitle(cr, 300, 100); });
    add("images/neterror.png", 300, 150, [](cairo_t* cr, int) { netError(cr); });
    add("images/loading.png", 150, 50, [](cairo_t* cr, int) {
        headline(cr, 150, 50, "LOADING...", palette::white, Rgb::hex(0xd6ecff));
    });
    add("images/loadingsmall.png", 50, 20, [](cairo_t* cr, int) {
        headline(cr, 50, 20, "LOADING", palette::white, Rgb::hex(0xd6ecff));
    });
    add("images/mode.png", 300, 300, [](cairo_t* cr, int) { modePanel(cr); });
    add("images/butmode1.png", 160, 50, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::orange, "NITRO MODE", Glyph::Bolt);
    });
    add("images/butmode2.png", 160, 50, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::blue, "CLASSIC MODE", Glyph::Flag);
    });
    add("images/loadbg.png", 208, 38, [](cairo_t* cr, int) { progressFrame(cr); });
    add("images/loading2.png", 270, 60, [](cairo_t* cr, int) {
        ribbon(cr, 270, 60, palette::pink, "NEW TRACK OF THE DAY!");
    });
    add("images/your.png", 50, 20, [](cairo_t* cr, int) { tag(cr, 50, 20, palette::pink, "YOUR RANK"); });
    add("images/trackmap.png", 80, 80, [](cairo_t* cr, int) { mapFrame(cr); });
    add("images/trackrandom.png", 70, 70, [](cairo_t* cr, int) { randomTrack(cr); });
    add("images/trackday.png", 120, 30, [](cairo_t* cr, int) {
        tag(cr, 120, 30, palette::orange, "TRACK OF THE DAY");
    });
    add("images/randomtrack.png", 120, 30, [](cairo_t* cr, int) {
        tag(cr, 120, 30, palette::purple, "RANDOM TRACK");
    });
    for (int w = 1; w <= 5; ++w) {
        // Calls image() directly because the path is built as a string, while add takes a plain C
        // string. w is captured by value, as the lambda runs after the loop has ended; a reference
        // would dangle by then.
        v.push_back(image("images/title" + std::to_string(w) + ".png", 310, 50, kUi,
                          [w](cairo_t* cr, int) { worldTitle(cr, w); }));
    }
    add("images/raced.png", 50, 20, [](cairo_t* cr, int) { positionBadge(cr); });
    add("images/titleleader.png", 150, 40, [](cairo_t* cr, int) {
        headline(cr, 150, 40, "LEADERBOARD", kTitleTop, kTitleBottom);
    });
    add("images/titleleader2.png", 250, 40, [](cairo_t* cr, int) {
        headline(cr, 250, 40, "MOST WINS", kTitleTop, kTitleBottom);
    });
    add("images/butrace.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::green, Glyph::Flag, "RACE");
    });
    add("images/butrace2.png", 60, 60, [](cairo_t* cr, int) {
        tileButton(cr, 60, palette::grey, Glyph::Person, "YOU");
    });
    add("images/line.png", 640, 8, [](cairo_t* cr, int) { divider(cr); });
    add("images/titlename.png", 200, 40, [](cairo_t* cr, int) {
        headline(cr, 200, 40, "YOUR NAME", kTitleTop, kTitleBottom);
    });
    add("images/back2.png", 70, 70, [](cairo_t* cr, int) { highlight(cr); });
    add("images/butupdate.png", 160, 50, [](cairo_t* cr, int) {
        pillButton(cr, 160, 50, palette::green, "UPDATE");
    });
    return v;
}

} // namespace artgen
