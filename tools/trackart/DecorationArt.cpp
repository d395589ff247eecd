#include "tools/trackart/DecorationArt.h"

#include "tools/trackart/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace trackart {

using levelgen::Art;
using levelgen::Random;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTau = 2.0 * kPi;

// A bright, friendly palette shared by the worlds.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{236, 64, 58};
constexpr Rgb kOrange{255, 150, 40};
constexpr Rgb kYellow{255, 214, 50};
constexpr Rgb kGreen{70, 178, 60};
constexpr Rgb kLeaf{46, 150, 52};
constexpr Rgb kBlue{40, 140, 230};
constexpr Rgb kSky{120, 200, 255};
constexpr Rgb kPurple{150, 90, 210};
constexpr Rgb kPink{255, 110, 170};
constexpr Rgb kWood{160, 104, 58};
constexpr Rgb kWater{60, 170, 235};
constexpr Rgb kStoneGrey{150, 154, 160};
constexpr Rgb kSand{238, 200, 140};
constexpr std::array<Rgb, 6> kBright{kRed, kYellow, kBlue, kGreen, kPurple, kOrange};

/// What one drawing function gets: half the content size, a random source and the variant.
struct Canvas {
    cairo_t* cr;
    double hw;  ///< half width of the content
    double hh;  ///< half height
    int variant;
    Random& random;
    [[nodiscard]] double r() const { return std::min(hw, hh); }
};

// ------------------------------------------------------------------ shared

/// A blob of the canvas's own shape: every call draws from a copy of the
/// canvas's random state, so calls differing only in size nest neatly (a
/// lake's shore, water and deep water).
void sameBlobPath(Canvas& c, double x, double y, double rx, double ry, int lobes, double wobble)
{
    Random copy = c.random;
    blobPath(c.cr, x, y, rx, ry, copy, lobes, wobble);
}


void drawTree(Canvas& c, Rgb base, int clumps)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    blobPath(cr, 0, 0, r, r, c.random, 9, 0.14);
    fill(cr, darker(base, 0.25));
    for (int i = 0; i < clumps; ++i) {
        const double a = kTau * i / clumps + c.random.range(-0.3, 0.3);
        const double d = r * c.random.range(0.28, 0.42);
        const double cr2 = r * c.random.range(0.38, 0.5);
        const double x = std::cos(a) * d;
        const double y = std::sin(a) * d;
        blobPath(cr, x, y, cr2, cr2, c.random, 7, 0.18);
        fillShaded(cr, base, x, y, cr2);
    }
    blobPath(cr, -r * 0.12, -r * 0.14, r * 0.42, r * 0.42, c.random, 7, 0.15);
    fillShaded(cr, lighter(base, 0.12), -r * 0.12, -r * 0.14, r * 0.42);
}

void drawRock(Canvas& c, Rgb base, bool snowCap)
{
    cairo_t* cr = c.cr;
    rockPath(cr, 0, 0, c.hw, c.hh, c.random, 7 + c.variant % 3, 0.22);
    fill(cr, darker(base, 0.22));
    rockPath(cr, -c.hw * 0.08, -c.hh * 0.1, c.hw * 0.78, c.hh * 0.74, c.random, 6, 0.2);
    fillShaded(cr, base, -c.hw * 0.1, -c.hh * 0.1, c.r());
    rockPath(cr, -c.hw * 0.25, -c.hh * 0.28, c.hw * 0.32, c.hh * 0.26, c.random, 5, 0.25);
    fill(cr, snowCap ? kWhite : lighter(base, 0.3), snowCap ? 0.95 : 0.8);
}

void drawBoat(Canvas& c, Rgb hull, Rgb deck, bool motor)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    // Pointed bow up, round stern down.
    cairo_move_to(cr, 0, -h);
    cairo_curve_to(cr, w * 0.9, -h * 0.55, w, h * 0.35, w * 0.78, h);
    cairo_line_to(cr, -w * 0.78, h);
    cairo_curve_to(cr, -w, h * 0.35, -w * 0.9, -h * 0.55, 0, -h);
    cairo_close_path(cr);
    fillShaded(cr, hull, 0, 0, h);
    cairo_move_to(cr, 0, -h * 0.78);
    cairo_curve_to(cr, w * 0.68, -h * 0.42, w * 0.76, h * 0.3, w * 0.6, h * 0.85);
    cairo_line_to(cr, -w * 0.6, h * 0.85);
    cairo_curve_to(cr, -w * 0.76, h * 0.3, -w * 0.68, -h * 0.42, 0, -h * 0.78);
    cairo_close_path(cr);
    fill(cr, deck);
    roundRectPath(cr, -w * 0.5, -h * 0.05, w, h * 0.22, w * 0.1);
    fill(cr, darker(deck, 0.3));
    if (motor) {
        roundRectPath(cr, -w * 0.45, -h * 0.55, w * 0.9, h * 0.3, w * 0.2);
        fill(cr, kSky, 0.9);
        roundRectPath(cr, -w * 0.25, h * 0.82, w * 0.5, h * 0.2, w * 0.1);
        fill(cr, {60, 60, 66});
    } else {
        roundRectPath(cr, -w * 0.5, h * 0.45, w, h * 0.18, w * 0.1);
        fill(cr, darker(deck, 0.3));
    }
}

void drawWaterSlide(Canvas& c, Rgb tube)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    // The pool at the bottom right, the tube winding down into it.
    roundRectPath(cr, w * 0.05, -h * 0.1, w * 0.95, h * 1.1, h * 0.3);
    fill(cr, kWhite);
    roundRectPath(cr, w * 0.12, -h * 0.02, w * 0.81, h * 0.94, h * 0.26);
    fillShaded(cr, kWater, w * 0.5, h * 0.4, h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int layer = 0; layer < 2; ++layer) {
        cairo_move_to(cr, -w * 0.85, -h * 0.75);
        cairo_curve_to(cr, -w * 0.2, -h * 1.05, -w * 0.05, -h * 0.05, -w * 0.6, h * 0.2);
        cairo_curve_to(cr, -w * 1.0, h * 0.5, -w * 0.3, h * 0.95, w * 0.3, h * 0.45);
        stroke(cr, layer == 0 ? darker(tube, 0.25) : tube, layer == 0 ? h * 0.34 : h * 0.24);
    }
    cairo_move_to(cr, -w * 0.85, -h * 0.75);
    cairo_curve_to(cr, -w * 0.2, -h * 1.05, -w * 0.05, -h * 0.05, -w * 0.6, h * 0.2);
    cairo_curve_to(cr, -w * 1.0, h * 0.5, -w * 0.3, h * 0.95, w * 0.3, h * 0.45);
    stroke(cr, kSky, h * 0.08, 0.8);
    roundRectPath(cr, -w, -h, w * 0.36, h * 0.42, h * 0.08);
    fill(cr, darker(tube, 0.35));
}

void drawHouse(Canvas& c, Rgb roof, bool snow, bool flat)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    if (flat) {
        // A desert house: flat clay roof with a low parapet.
        roundRectPath(cr, -w, -h, 2 * w, 2 * h, w * 0.06);
        fill(cr, darker(roof, 0.2));
        roundRectPath(cr, -w * 0.86, -h * 0.86, 1.72 * w, 1.72 * h, w * 0.04);
        fillShaded(cr, roof, 0, 0, w);
        roundRectPath(cr, -w * 0.5, -h * 0.5, w * 0.35, h * 0.35, w * 0.03);
        fill(cr, darker(roof, 0.3));
        roundRectPath(cr, w * 0.2, h * 0.1, w * 0.45, h * 0.55, w * 0.05);
        fill(cr, kBlue, 0.8);
        return;
    }
    // A gabled roof seen from above: two slopes meeting at the ridge.
    cairo_rectangle(cr, -w, -h, 2 * w, h);
    fill(cr, lighter(roof, 0.1));
    cairo_rectangle(cr, -w, 0, 2 * w, h);
    fill(cr, darker(roof, 0.15));
    for (int i = 1; i < 6; ++i) {
        const double x = -w + 2 * w * i / 6.0;
        cairo_move_to(cr, x, -h);
        cairo_line_to(cr, x, h);
    }
    stroke(cr, darker(roof, 0.3), w * 0.02, 0.6);
    cairo_move_to(cr, -w, 0);
    cairo_line_to(cr, w, 0);
    stroke(cr, darker(roof, 0.4), h * 0.06);
    if (snow) {
        for (int i = 0; i < 4; ++i) {
            blobPath(cr, c.random.range(-w * 0.7, w * 0.7), c.random.range(-h * 0.8, h * 0.7), w * 0.28, h * 0.2,
                     c.random, 6, 0.3);
            fill(cr, kWhite, 0.95);
        }
    }
    roundRectPath(cr, w * 0.45, -h * 0.75, w * 0.22, h * 0.38, w * 0.03);
    fill(cr, {150, 80, 60});
    roundRectPath(cr, w * 0.49, -h * 0.7, w * 0.14, h * 0.28, w * 0.02);
    fill(cr, {70, 50, 45});
}

void drawSmokePuffs(Canvas& c, Rgb base, double alpha)
{
    // Round puffs with soft rims, lighter on top, like a cartoon cloud.
    cairo_t* cr = c.cr;
    for (int layer = 0; layer < 2; ++layer) {
        Random puffs = c.random;
        for (int i = 0; i < 7; ++i) {
            const double a = kTau * i / 7 + puffs.range(-0.3, 0.3);
            const double d = i == 0 ? 0.0 : puffs.range(0.3, 0.5) * c.r();
            const double rr = c.r() * puffs.range(0.36, 0.5);
            const double x = std::cos(a) * d;
            const double y = std::sin(a) * d;
            circlePath(cr, x, y, rr * (layer == 0 ? 1.0 : 0.78));
            if (layer == 0) {
                fill(cr, darker(base, 0.15), alpha);
            } else {
                cairo_pattern_t* g = cairo_pattern_create_radial(x - rr * 0.3, y - rr * 0.35, 0, x, y, rr);
                const Rgb hi = lighter(base, 0.3);
                cairo_pattern_add_color_stop_rgba(g, 0, hi.r / 255.0, hi.g / 255.0, hi.b / 255.0, alpha);
                cairo_pattern_add_color_stop_rgba(g, 1, base.r / 255.0, base.g / 255.0, base.b / 255.0, alpha);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
        }
    }
}

/// A small pennant on a pole standing at (x, y), the pole `pole` long
/// (upwards), the flag `size` long.
void pennant(cairo_t* cr, double x, double y, double pole, double size, Rgb colour, double poleWidth)
{
    if (pole > 0) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - pole);
        stroke(cr, {100, 80, 60}, poleWidth);
    }
    const double top = y - pole;
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + size, top + size * 0.33);
    cairo_line_to(cr, x, top + size * 0.66);
    cairo_close_path(cr);
    fill(cr, colour);
}

/// Glow: a soft disc fading out.
void glow(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha)
{
    circlePath(cr, x, y, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

/// Wedges of alternating colours round a centre (umbrellas, tents, balls).
void wedges(cairo_t* cr, double r, int count, Rgb a, Rgb b, double twist = 0.0)
{
    for (int i = 0; i < count; ++i) {
        const double a0 = twist + kTau * i / count;
        const double a1 = twist + kTau * (i + 1) / count;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, a0, a1);
        cairo_close_path(cr);
        fill(cr, i % 2 == 0 ? a : b);
    }
}

/// Soft top-left light over everything drawn inside radius r.
void sheen(cairo_t* cr, double r)
{
    circlePath(cr, 0, 0, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.35, -r * 0.4, 0, 0, 0, r * 1.1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// ------------------------------------------------------------------ park

void drawBalloons(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r() * 0.36;
    const double knotX = 0.0;
    const double knotY = c.hh * 0.92;
    const int count = 3 + c.variant % 3;
    for (int i = 0; i < count; ++i) {
        const double a = -kPi / 2 + (i - (count - 1) / 2.0) * 0.55;
        const double x = std::cos(a) * c.hw * 0.55;
        const double y = std::sin(a) * c.hh * 0.6 - c.hh * 0.05;
        cairo_move_to(cr, knotX, knotY);
        cairo_curve_to(cr, x * 0.3, c.hh * 0.4, x, y + r, x, y + r * 0.95);
        stroke(cr, {90, 90, 90}, c.r() * 0.02);
        ellipsePath(cr, x, y, r * 0.85, r);
        fillShaded(cr, kBright[static_cast<std::size_t>((i + c.variant) % kBright.size())], x, y, r);
    }
}

void drawBigWheel(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    circlePath(cr, 0, 0, r * 0.86);
    stroke(cr, {90, 96, 120}, r * 0.07);
    circlePath(cr, 0, 0, r * 0.86);
    stroke(cr, {200, 210, 230}, r * 0.035);
    for (int i = 0; i < 12; ++i) {
        const double a = kTau * i / 12;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a) * r * 0.86, std::sin(a) * r * 0.86);
    }
    stroke(cr, {170, 180, 200}, r * 0.02);
    for (int i = 0; i < 12; ++i) {
        const double a = kTau * i / 12;
        const double x = std::cos(a) * r * 0.86;
        const double y = std::sin(a) * r * 0.86;
        roundRectPath(cr, x - r * 0.09, y - r * 0.07, r * 0.18, r * 0.14, r * 0.04);
        fill(cr, kBright[static_cast<std::size_t>(i % kBright.size())]);
    }
    ball(cr, 0, 0, r * 0.14, {220, 60, 60});
}

void drawFountain(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    circlePath(cr, 0, 0, r);
    fillShaded(cr, {214, 206, 196}, 0, 0, r);
    circlePath(cr, 0, 0, r * 0.82);
    fillShaded(cr, kWater, 0, 0, r * 0.82);
    for (const double k : {0.62, 0.45}) {
        circlePath(cr, 0, 0, r * k);
        stroke(cr, kSky, r * 0.025, 0.8);
    }
    circlePath(cr, 0, 0, r * 0.26);
    fillShaded(cr, {214, 206, 196}, 0, 0, r * 0.26);
    for (int i = 0; i < 8; ++i) {
        const double a = kTau * i / 8;
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, std::cos(a) * r * 0.2, std::sin(a) * r * 0.2 - r * 0.1, std::cos(a) * r * 0.4,
                       std::sin(a) * r * 0.4, std::cos(a) * r * 0.52, std::sin(a) * r * 0.52);
        stroke(cr, kWhite, r * 0.04, 0.85);
    }
    ball(cr, 0, 0, r * 0.1, kSky);
}

void drawLamp(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    glow(cr, 0, 0, r, {255, 236, 140}, 0.55);
    ball(cr, 0, 0, r * 0.34, c.variant == 0 ? Rgb{60, 70, 80} : Rgb{40, 90, 60});
    ball(cr, 0, 0, r * 0.22, {255, 244, 190});
}

void drawLake(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    sameBlobPath(c, 0, 0, w, h, 10, 0.18);
    fill(cr, {236, 222, 170});
    sameBlobPath(c, 0, 0, w * 0.9, h * 0.88, 10, 0.18);
    fill(cr, {70, 190, 240});
    sameBlobPath(c, w * 0.04, h * 0.05, w * 0.66, h * 0.62, 10, 0.2);
    fill(cr, {40, 150, 225});
    for (int i = 0; i < 5; ++i) {
        const double x = c.random.range(-w * 0.5, w * 0.5);
        const double y = c.random.range(-h * 0.45, h * 0.45);
        const double len = w * c.random.range(0.08, 0.16);
        cairo_move_to(cr, x - len, y);
        cairo_curve_to(cr, x - len / 2, y - h * 0.03, x + len / 2, y - h * 0.03, x + len, y);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        stroke(cr, kWhite, h * 0.025, 0.7);
    }
}

void drawPopcorn(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    roundRectPath(cr, -w, -h * 0.7, 2 * w, h * 1.7, w * 0.12);
    fill(cr, kWhite);
    for (int i = 0; i < 5; i += 2) {
        cairo_rectangle(cr, -w + 2 * w * i / 5.0, -h * 0.7, 2 * w / 5.0, h * 1.7);
    }
    fill(cr, kRed);
    for (int i = 0; i < 14; ++i) {
        ball(cr, c.random.range(-w * 0.8, w * 0.8), c.random.range(-h, -h * 0.5), w * 0.2, {255, 246, 210});
    }
}

void drawSkyBalloon(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    const Rgb a = kBright[static_cast<std::size_t>((c.variant * 2) % kBright.size())];
    const Rgb b = c.variant == 1 ? kWhite : kBright[static_cast<std::size_t>((c.variant * 2 + 1) % kBright.size())];
    wedges(cr, r, 12, a, b, c.variant * 0.2);
    circlePath(cr, 0, 0, r * 0.45);
    fill(cr, lighter(a, 0.25));
    sheen(cr, r);
    roundRectPath(cr, -r * 0.12, -r * 0.12, r * 0.24, r * 0.24, r * 0.04);
    fill(cr, kWood);
}

void drawStone(Canvas& c)
{
    // Fills its whole picture, so the sheet keeps it untrimmed.
    cairo_t* cr = c.cr;
    roundRectPath(cr, -c.hw, -c.hh, 2 * c.hw, 2 * c.hh, c.r() * 0.18);
    fill(cr, darker(kStoneGrey, 0.1));
    roundRectPath(cr, -c.hw * 0.84, -c.hh * 0.84, 1.68 * c.hw, 1.68 * c.hh, c.r() * 0.14);
    fillShaded(cr, c.variant == 0 ? Rgb{196, 190, 180} : Rgb{182, 186, 196}, 0, 0, c.r());
    // Corners touching the edges keep the picture full to its border.
    cairo_rectangle(cr, -c.hw, -c.hh, 2 * c.hw, c.r() * 0.06);
    cairo_rectangle(cr, -c.hw, c.hh - c.r() * 0.06, 2 * c.hw, c.r() * 0.06);
    fill(cr, darker(kStoneGrey, 0.1));
}

void drawTent(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    wedges(cr, r, 16, kRed, kWhite);
    circlePath(cr, 0, 0, r);
    stroke(cr, {200, 40, 40}, r * 0.04);
    sheen(cr, r);
    ball(cr, 0, 0, r * 0.1, kYellow);
    pennant(cr, 0, 0, r * 0.2, r * 0.3, kBlue, 0);
}

// ------------------------------------------------------------------ snow

void drawBear(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    const Rgb fur{248, 246, 236};
    ellipsePath(cr, 0, r * 0.18, r * 0.55, r * 0.78);
    fillShaded(cr, fur, 0, r * 0.18, r * 0.8);
    for (const double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * r * 0.52, -r * 0.05, r * 0.16, r * 0.22);
        fill(cr, darker(fur, 0.06));
        ellipsePath(cr, side * r * 0.48, r * 0.78, r * 0.16, r * 0.2);
        fill(cr, darker(fur, 0.06));
        circlePath(cr, side * r * 0.2, -r * 0.78, r * 0.1);
        fill(cr, darker(fur, 0.1));
    }
    ellipsePath(cr, 0, -r * 0.6, r * 0.3, r * 0.32);
    fillShaded(cr, fur, 0, -r * 0.6, r * 0.32);
    circlePath(cr, 0, -r * 0.88, r * 0.07);
    fill(cr, {40, 40, 46});
}

void drawBonfire(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    glow(cr, 0, 0, r, {255, 170, 60}, 0.5);
    for (int i = 0; i < 8; ++i) {
        const double a = kTau * i / 8;
        ball(cr, std::cos(a) * r * 0.55, std::sin(a) * r * 0.55, r * 0.13, {150, 150, 156});
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double a = kPi * i / 3;
        cairo_move_to(cr, std::cos(a) * r * 0.42, std::sin(a) * r * 0.42);
        cairo_line_to(cr, -std::cos(a) * r * 0.42, -std::sin(a) * r * 0.42);
    }
    stroke(cr, {120, 74, 40}, r * 0.12);
    blobPath(cr, 0, 0, r * 0.32, r * 0.32, c.random, 8, 0.35);
    fill(cr, kOrange);
    blobPath(cr, 0, 0, r * 0.18, r * 0.18, c.random, 7, 0.35);
    fill(cr, kYellow);
}

void drawIcicle(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    const int shards = 5 + c.variant;
    for (int i = 0; i < shards; ++i) {
        const double a = kTau * i / shards + c.random.range(-0.2, 0.2);
        const double len = r * c.random.range(0.65, 1.0);
        const double wide = r * 0.16;
        cairo_move_to(cr, std::cos(a + kPi / 2) * wide, std::sin(a + kPi / 2) * wide);
        cairo_line_to(cr, std::cos(a) * len, std::sin(a) * len);
        cairo_line_to(cr, std::cos(a - kPi / 2) * wide, std::sin(a - kPi / 2) * wide);
        cairo_close_path(cr);
        fill(cr, i % 2 == 0 ? Rgb{170, 225, 255} : Rgb{210, 240, 255}, 0.95);
    }
    ball(cr, 0, 0, r * 0.22, {230, 248, 255});
}

void drawIgloo(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    roundRectPath(cr, -r * 0.22, r * 0.5, r * 0.44, r * 0.5, r * 0.1);
    fillShaded(cr, {236, 246, 255}, 0, r * 0.75, r * 0.4);
    ball(cr, 0, -r * 0.08, r * 0.86, {238, 246, 255});
    for (const double k : {0.3, 0.55, 0.78}) {
        circlePath(cr, 0, -r * 0.08, r * k);
        stroke(cr, {170, 200, 230}, r * 0.025);
    }
    for (int i = 0; i < 10; ++i) {
        const double a = kTau * i / 10 + 0.15 * (i % 2);
        cairo_move_to(cr, std::cos(a) * r * 0.3, -r * 0.08 + std::sin(a) * r * 0.3);
        cairo_line_to(cr, std::cos(a) * r * 0.86, -r * 0.08 + std::sin(a) * r * 0.86);
    }
    stroke(cr, {170, 200, 230}, r * 0.02);
    roundRectPath(cr, -r * 0.12, r * 0.82, r * 0.24, r * 0.16, r * 0.06);
    fill(cr, {60, 80, 110});
}

void drawPenguin(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    for (const double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * r * 0.2, r * 0.75, r * 0.16, r * 0.12);
        fill(cr, kOrange);
        ellipsePath(cr, side * r * 0.5, r * 0.1, r * 0.16, r * 0.4, side * 0.3);
        fill(cr, {34, 38, 50});
    }
    ellipsePath(cr, 0, r * 0.1, r * 0.46, r * 0.7);
    fillShaded(cr, {40, 44, 58}, 0, r * 0.1, r * 0.7);
    ellipsePath(cr, 0, r * 0.2, r * 0.3, r * 0.48);
    fill(cr, kWhite);
    circlePath(cr, 0, -r * 0.55, r * 0.3);
    fillShaded(cr, {40, 44, 58}, 0, -r * 0.55, r * 0.3);
    cairo_move_to(cr, -r * 0.08, -r * 0.75);
    cairo_line_to(cr, 0, -r * 0.98);
    cairo_line_to(cr, r * 0.08, -r * 0.75);
    cairo_close_path(cr);
    fill(cr, kOrange);
}

void drawFrozenRiver(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    auto river = [&](double thick) {
        cairo_move_to(cr, -w, -h * 0.2);
        cairo_curve_to(cr, -w * 0.4, -h * 0.9, w * 0.1, h * 0.6, w, -h * 0.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, thick);
    };
    river(h * 1.1);
    cairo_set_source_rgb(cr, 0.86, 0.94, 1.0);
    cairo_stroke(cr);
    river(h * 0.85);
    cairo_set_source_rgb(cr, 0.62, 0.84, 0.97);
    cairo_stroke(cr);
    river(h * 0.5);
    cairo_set_source_rgb(cr, 0.72, 0.9, 1.0);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        const double x = c.random.range(-w * 0.7, w * 0.7);
        const double y = -h * 0.15 + c.random.range(-h * 0.25, h * 0.25) + std::sin(x / w * 2.6) * h * 0.2;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * 0.08, y + h * 0.12);
        cairo_line_to(cr, x + w * 0.14, y + h * 0.02);
        stroke(cr, kWhite, h * 0.03, 0.9);
    }
}

void drawSleigh(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * w * 0.85, h * 0.9);
        cairo_line_to(cr, side * w * 0.85, -h * 0.7);
        cairo_curve_to(cr, side * w * 0.85, -h * 1.0, side * w * 0.5, -h * 1.0, side * w * 0.5, -h * 0.8);
        stroke(cr, {230, 190, 60}, w * 0.14);
    }
    roundRectPath(cr, -w * 0.75, -h * 0.6, w * 1.5, h * 1.45, w * 0.3);
    fillShaded(cr, {210, 40, 44}, 0, 0, h);
    roundRectPath(cr, -w * 0.55, -h * 0.1, w * 1.1, h * 0.75, w * 0.2);
    fill(cr, {150, 24, 30});
    ball(cr, 0, -h * 0.32, w * 0.3, {60, 150, 70});
}

void drawSnowdrift(Canvas& c)
{
    cairo_t* cr = c.cr;
    blobPath(cr, 0, 0, c.hw, c.hh, c.random, 9, 0.2);
    fill(cr, {214, 230, 246});
    for (int i = 0; i < 3; ++i) {
        const double x = c.random.range(-c.hw * 0.4, c.hw * 0.4);
        const double y = c.random.range(-c.hh * 0.3, c.hh * 0.2);
        blobPath(cr, x, y, c.hw * 0.5, c.hh * 0.55, c.random, 8, 0.2);
        fillShaded(cr, {248, 252, 255}, x, y, c.hw * 0.5);
    }
}

void drawSnowman(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    ball(cr, 0, 0, r * 0.95, {248, 252, 255});
    circlePath(cr, 0, 0, r * 0.95);
    stroke(cr, {200, 218, 236}, r * 0.03);
    ball(cr, -r * 0.05, -r * 0.05, r * 0.62, {250, 253, 255});
    ball(cr, -r * 0.1, -r * 0.1, r * 0.34, {252, 254, 255});
    circlePath(cr, -r * 0.1, -r * 0.1, r * 0.24);
    fill(cr, {50, 50, 60});
    cairo_move_to(cr, -r * 0.1, -r * 0.1);
    cairo_line_to(cr, r * 0.3, r * 0.12);
    cairo_line_to(cr, -r * 0.02, -r * 0.22);
    cairo_close_path(cr);
    fill(cr, kOrange);
    cairo_move_to(cr, -r * 0.6, r * 0.25);
    cairo_curve_to(cr, -r * 0.3, r * 0.55, r * 0.3, r * 0.5, r * 0.55, r * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, kRed, r * 0.12);
}

void drawSnowTree(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    const Rgb green = c.variant % 2 == 0 ? Rgb{30, 120, 80} : Rgb{40, 140, 90};
    for (int layer = 0; layer < 3; ++layer) {
        const double lr = r * (1.0 - layer * 0.28);
        const int points = 9 - layer;
        const double twist = layer * 0.3 + c.variant * 0.1;
        for (int i = 0; i < points * 2; ++i) {
            const double a = twist + kPi * i / points;
            const double d = i % 2 == 0 ? lr : lr * 0.62;
            i == 0 ? cairo_move_to(cr, std::cos(a) * d, std::sin(a) * d) : cairo_line_to(cr, std::cos(a) * d, std::sin(a) * d);
        }
        cairo_close_path(cr);
        fillShaded(cr, lighter(green, layer * 0.1), 0, 0, lr);
        for (int i = 0; i < points; ++i) {
            const double a = twist + kTau * i / points;
            ball(cr, std::cos(a) * lr * 0.8, std::sin(a) * lr * 0.8, lr * 0.1, kWhite);
        }
    }
    ball(cr, 0, 0, r * 0.12, kWhite);
}

// ------------------------------------------------------------------ beach

void drawBeachBall(Canvas& c)
{
    const double r = c.r();
    wedges(c.cr, r, 6, kRed, kWhite, 0.3);
    cairo_save(c.cr);
    cairo_rotate(c.cr, 0.3 + kTau / 12);
    for (int i = 0; i < 6; i += 2) {
        cairo_move_to(c.cr, 0, 0);
        cairo_arc(c.cr, 0, 0, r, kTau * i / 6, kTau * (i + 1) / 6);
        cairo_close_path(c.cr);
        fill(c.cr, i == 2 ? kBlue : kYellow);
    }
    cairo_restore(c.cr);
    sheen(c.cr, r);
    ball(c.cr, 0, 0, r * 0.14, kWhite);
}

void drawBar(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    roundRectPath(cr, -w, -h, 2 * w, 2 * h, w * 0.08);
    fill(cr, {200, 160, 90});
    for (int i = 0; i < 14; ++i) {
        const double x = -w + 2 * w * i / 14.0;
        cairo_move_to(cr, x, -h);
        cairo_line_to(cr, x + w * 0.05, h);
    }
    stroke(cr, {170, 128, 64}, w * 0.03);
    cairo_move_to(cr, -w, 0);
    cairo_line_to(cr, w, 0);
    stroke(cr, {150, 110, 55}, h * 0.07);
    roundRectPath(cr, -w * 0.9, h * 0.72, w * 1.8, h * 0.24, h * 0.1);
    fill(cr, kWood);
    for (int i = 0; i < 4; ++i) {
        ball(cr, -w * 0.6 + w * 0.4 * i, h * 0.84, h * 0.08, kBright[static_cast<std::size_t>(i)]);
    }
}

void drawChair(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    const Rgb stripe = kBright[static_cast<std::size_t>(c.variant % kBright.size())];
    roundRectPath(cr, -w, -h, 2 * w, 2 * h, w * 0.15);
    fill(cr, kWood);
    roundRectPath(cr, -w * 0.8, -h * 0.88, 1.6 * w, 1.76 * h, w * 0.1);
    fill(cr, kWhite);
    cairo_save(cr);
    roundRectPath(cr, -w * 0.8, -h * 0.88, 1.6 * w, 1.76 * h, w * 0.1);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -w * 0.8 + w * 0.4 * i, -h, w * 0.2, 2 * h);
    }
    fill(cr, stripe);
    cairo_restore(cr);
    cairo_move_to(cr, -w, -h * 0.1);
    cairo_line_to(cr, w, -h * 0.1);
    stroke(cr, darker(kWood, 0.2), h * 0.06);
}

void drawLifebuoy(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    for (int i = 0; i < 8; ++i) {
        cairo_arc(cr, 0, 0, r, kTau * i / 8, kTau * (i + 1) / 8);
        cairo_arc_negative(cr, 0, 0, r * 0.55, kTau * (i + 1) / 8, kTau * i / 8);
        cairo_close_path(cr);
        fill(cr, i % 2 == 0 ? (c.variant % 2 == 0 ? kRed : kOrange) : kWhite);
    }
    sheen(cr, r);
    circlePath(cr, 0, 0, r * 0.55);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void drawLifeguard(Canvas& c)
{
    // A lifeguard hut from above: a red hipped roof with a white band, a
    // wooden deck in front and a yellow flag.
    cairo_t* cr = c.cr;
    const double r = c.r();
    roundRectPath(cr, -r * 0.95, -r * 0.3, r * 1.9, r * 1.25, r * 0.08);
    fill(cr, kWood);
    for (int i = 1; i < 6; ++i) {
        const double y = -r * 0.3 + r * 1.25 * i / 6.0;
        cairo_move_to(cr, -r * 0.95, y);
        cairo_line_to(cr, r * 0.95, y);
    }
    stroke(cr, darker(kWood, 0.25), r * 0.02);
    const double top = -r * 0.95;
    const double bottom = r * 0.35;
    cairo_move_to(cr, -r * 0.8, top);
    cairo_line_to(cr, r * 0.8, top);
    cairo_line_to(cr, r * 0.8, bottom);
    cairo_line_to(cr, -r * 0.8, bottom);
    cairo_close_path(cr);
    fill(cr, darker(kRed, 0.1));
    // The four roof slopes meet at a short ridge.
    const double midY = (top + bottom) / 2;
    cairo_move_to(cr, -r * 0.8, top);
    cairo_line_to(cr, r * 0.8, top);
    cairo_line_to(cr, r * 0.25, midY);
    cairo_line_to(cr, -r * 0.25, midY);
    cairo_close_path(cr);
    fill(cr, lighter(kRed, 0.12));
    cairo_move_to(cr, -r * 0.8, bottom);
    cairo_line_to(cr, r * 0.8, bottom);
    cairo_line_to(cr, r * 0.25, midY);
    cairo_line_to(cr, -r * 0.25, midY);
    cairo_close_path(cr);
    fill(cr, darker(kRed, 0.22));
    cairo_rectangle(cr, -r * 0.8, midY - r * 0.07, r * 1.6, r * 0.14);
    fill(cr, kWhite, 0.9);
    pennant(cr, r * 0.75, r * 0.95, r * 0.4, r * 0.23, kYellow, r * 0.04);
}

void drawSurfboard(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    const Rgb board = kBright[static_cast<std::size_t>((c.variant * 2 + 1) % kBright.size())];
    cairo_move_to(cr, 0, -h);
    cairo_curve_to(cr, w * 1.1, -h * 0.6, w * 1.1, h * 0.6, 0, h);
    cairo_curve_to(cr, -w * 1.1, h * 0.6, -w * 1.1, -h * 0.6, 0, -h);
    cairo_close_path(cr);
    fillShaded(cr, board, 0, 0, h * 0.6);
    cairo_move_to(cr, 0, -h * 0.92);
    cairo_line_to(cr, 0, h * 0.92);
    stroke(cr, kWhite, w * 0.22);
    cairo_move_to(cr, -w * 0.5, h * 0.4);
    cairo_line_to(cr, w * 0.5, h * 0.4);
    stroke(cr, darker(board, 0.3), w * 0.12);
}

void drawTowel(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    const Rgb a = kBright[static_cast<std::size_t>(c.variant % kBright.size())];
    const Rgb b = c.variant % 2 == 0 ? kWhite : kYellow;
    roundRectPath(cr, -w, -h, 2 * w, 2 * h, w * 0.08);
    fill(cr, b);
    for (int i = 0; i < 7; i += 2) {
        cairo_rectangle(cr, -w, -h + 2 * h * i / 7.0, 2 * w, 2 * h / 7.0);
    }
    fill(cr, a);
}

void drawInflatablePool(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    ball(cr, 0, 0, r, {90, 200, 255});
    circlePath(cr, 0, 0, r * 0.86);
    stroke(cr, kWhite, r * 0.08);
    circlePath(cr, 0, 0, r * 0.7);
    fillShaded(cr, {110, 220, 255}, 0, 0, r * 0.7);
    ball(cr, r * 0.2, -r * 0.15, r * 0.2, kYellow);
}

void drawPalm(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    const int fronds = 7 + c.variant % 3;
    const double twist = c.variant * 0.4;
    for (int i = 0; i < fronds; ++i) {
        const double a = twist + kTau * i / fronds;
        const double len = r * c.random.range(0.85, 1.0);
        const double bend = c.random.range(-0.25, 0.25);
        const double tipX = std::cos(a + bend) * len;
        const double tipY = std::sin(a + bend) * len;
        const double nx = -std::sin(a) * r * 0.2;
        const double ny = std::cos(a) * r * 0.2;
        const double mx = std::cos(a) * len * 0.5;
        const double my = std::sin(a) * len * 0.5;
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, mx + nx, my + ny, tipX + nx * 0.2, tipY + ny * 0.2, tipX, tipY);
        cairo_curve_to(cr, tipX - nx * 0.2, tipY - ny * 0.2, mx - nx, my - ny, 0, 0);
        cairo_close_path(cr);
        fill(cr, i % 2 == 0 ? Rgb{40, 160, 70} : Rgb{70, 190, 80});
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, mx, my, tipX, tipY, tipX, tipY);
        stroke(cr, {30, 120, 50}, r * 0.025);
    }
    ball(cr, 0, 0, r * 0.14, {150, 100, 50});
    for (int i = 0; i < 3; ++i) {
        ball(cr, std::cos(i * 2.1) * r * 0.12, std::sin(i * 2.1) * r * 0.12, r * 0.07, {120, 80, 40});
    }
}

void drawPool(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    const double round = c.variant == 1 ? std::min(w, h) : std::min(w, h) * 0.25;
    roundRectPath(cr, -w, -h, 2 * w, 2 * h, round);
    fill(cr, {246, 246, 240});
    roundRectPath(cr, -w * 0.88, -h * 0.84, 1.76 * w, 1.68 * h, round * 0.85);
    fillShaded(cr, {50, 180, 240}, 0, 0, std::max(w, h));
    for (int i = 0; i < 4; ++i) {
        const double x = c.random.range(-w * 0.6, w * 0.5);
        const double y = c.random.range(-h * 0.6, h * 0.6);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.1, y - h * 0.08, x + w * 0.2, y + h * 0.08, x + w * 0.3, y);
        stroke(cr, kWhite, h * 0.03, 0.6);
    }
    cairo_move_to(cr, w * 0.55, -h * 0.95);
    cairo_line_to(cr, w * 0.55, -h * 0.6);
    cairo_move_to(cr, w * 0.7, -h * 0.95);
    cairo_line_to(cr, w * 0.7, -h * 0.6);
    stroke(cr, {160, 170, 180}, w * 0.03);
}

void drawSunbed(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    const Rgb cushion = kBright[static_cast<std::size_t>((c.variant + 2) % kBright.size())];
    roundRectPath(cr, -w, -h, 2 * w, 2 * h, w * 0.25);
    fill(cr, kWhite);
    roundRectPath(cr, -w * 0.78, -h * 0.6, 1.56 * w, 1.5 * h, w * 0.2);
    fill(cr, cushion);
    roundRectPath(cr, -w * 0.78, -h * 0.92, 1.56 * w, h * 0.26, w * 0.15);
    fill(cr, lighter(cushion, 0.4));
}

void drawUmbrella(Canvas& c)
{
    const double r = c.r();
    const Rgb a = kBright[static_cast<std::size_t>(c.variant % kBright.size())];
    wedges(c.cr, r, 8, a, c.variant % 3 == 0 ? kYellow : kWhite, c.variant * 0.2);
    circlePath(c.cr, 0, 0, r);
    stroke(c.cr, darker(a, 0.2), r * 0.05);
    sheen(c.cr, r);
    ball(c.cr, 0, 0, r * 0.1, kWhite);
}

void drawBeachTent(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    cairo_move_to(cr, 0, -r);
    cairo_line_to(cr, r, 0);
    cairo_line_to(cr, 0, r);
    cairo_line_to(cr, -r, 0);
    cairo_close_path(cr);
    fill(cr, kWhite);
    for (int i = 0; i < 4; i += 2) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, i == 0 ? 0 : 0, i == 0 ? -r : r);
        cairo_line_to(cr, i == 0 ? r : -r, 0);
        cairo_close_path(cr);
        fill(cr, kBlue);
    }
    sheen(cr, r * 0.8);
    ball(cr, 0, 0, r * 0.08, kRed);
}

void drawSandcastle(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    const Rgb sand{236, 194, 120};
    roundRectPath(cr, -r * 0.7, -r * 0.7, r * 1.4, r * 1.4, r * 0.05);
    fillShaded(cr, sand, 0, 0, r);
    for (int i = 0; i < 4; ++i) {
        const double x = (i % 2 == 0 ? -1 : 1) * r * 0.7;
        const double y = (i < 2 ? -1 : 1) * r * 0.7;
        ball(cr, x, y, r * 0.28, darker(sand, 0.05));
        circlePath(cr, x, y, r * 0.14);
        fill(cr, darker(sand, 0.25));
    }
    ball(cr, 0, 0, r * 0.32, lighter(sand, 0.1));
    pennant(cr, 0, 0, r * 0.55, r * 0.3, kRed, r * 0.04);
}

// ------------------------------------------------------------------ volcano

void drawLavaPool(Canvas& c)
{
    cairo_t* cr = c.cr;
    sameBlobPath(c, 0, 0, c.hw, c.hh, 10, 0.2);
    fill(cr, {110, 40, 30});
    sameBlobPath(c, 0, 0, c.hw * 0.86, c.hh * 0.84, 10, 0.2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, std::max(c.hw, c.hh));
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 1.0, 0.65, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.3, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 5; ++i) {
        const double x = c.random.range(-c.hw * 0.5, c.hw * 0.5);
        const double y = c.random.range(-c.hh * 0.5, c.hh * 0.5);
        blobPath(cr, x, y, c.hw * 0.12, c.hh * 0.1, c.random, 6, 0.3);
        fill(cr, {150, 50, 30}, 0.8);
    }
}

void drawLavaIsland(Canvas& c)
{
    cairo_t* cr = c.cr;
    sameBlobPath(c, 0, 0, c.hw, c.hh, 11, 0.22);
    fill(cr, {255, 170, 40});
    sameBlobPath(c, 0, 0, c.hw * 0.88, c.hh * 0.86, 11, 0.22);
    fillShaded(cr, {84, 70, 68}, 0, 0, std::max(c.hw, c.hh));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double x = c.random.range(-c.hw * 0.5, c.hw * 0.3);
        const double y = c.random.range(-c.hh * 0.5, c.hh * 0.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + c.hw * 0.15, y + c.hh * 0.1);
        cairo_line_to(cr, x + c.hw * 0.3, y + c.hh * 0.02);
        stroke(cr, {255, 140, 30}, c.r() * 0.04);
    }
}

void drawVolcano(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    sameBlobPath(c, 0, 0, r, r, 12, 0.1);
    fillShaded(cr, {130, 90, 70}, 0, 0, r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i) {
        const double a = kTau * i / 14 + c.random.range(-0.1, 0.1);
        cairo_move_to(cr, std::cos(a) * r * 0.4, std::sin(a) * r * 0.4);
        cairo_line_to(cr, std::cos(a) * r * 0.9, std::sin(a) * r * 0.9);
    }
    stroke(cr, {100, 68, 54}, r * 0.04);
    blobPath(cr, 0, 0, r * 0.42, r * 0.42, c.random, 9, 0.15);
    fill(cr, {80, 56, 48});
    glow(cr, 0, 0, r * 0.36, {255, 220, 80}, 1.0);
    blobPath(cr, 0, 0, r * 0.24, r * 0.24, c.random, 8, 0.2);
    fill(cr, {255, 120, 20});
    for (int i = 0; i < 2 + c.variant % 2; ++i) {
        const double a = c.random.range(0, kTau);
        cairo_move_to(cr, std::cos(a) * r * 0.3, std::sin(a) * r * 0.3);
        cairo_curve_to(cr, std::cos(a + 0.2) * r * 0.55, std::sin(a + 0.2) * r * 0.55, std::cos(a - 0.1) * r * 0.7,
                       std::sin(a - 0.1) * r * 0.7, std::cos(a) * r * 0.85, std::sin(a) * r * 0.85);
        stroke(cr, {255, 140, 30}, r * 0.06);
    }
}

// ------------------------------------------------------------------ desert

void drawCactus(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    const Rgb green = c.variant % 2 == 0 ? Rgb{70, 160, 80} : Rgb{90, 170, 70};
    if (c.variant % 3 == 2) {
        // A round barrel cactus with ribs and a flower.
        ball(cr, 0, 0, r, green);
        for (int i = 0; i < 12; ++i) {
            const double a = kTau * i / 12;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(a) * r * 0.95, std::sin(a) * r * 0.95);
        }
        stroke(cr, darker(green, 0.25), r * 0.04);
        ball(cr, 0, 0, r * 0.2, kPink);
        return;
    }
    // A branching cactus from above: a trunk and two arms.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -r * 0.75, r * 0.1);
    cairo_line_to(cr, -r * 0.75, -r * 0.35);
    cairo_move_to(cr, -r * 0.75, r * 0.1);
    cairo_line_to(cr, r * 0.75, r * 0.1);
    cairo_line_to(cr, r * 0.75, -r * 0.55);
    stroke(cr, darker(green, 0.2), r * 0.42);
    cairo_move_to(cr, -r * 0.75, r * 0.1);
    cairo_line_to(cr, -r * 0.75, -r * 0.35);
    cairo_move_to(cr, -r * 0.75, r * 0.1);
    cairo_line_to(cr, r * 0.75, r * 0.1);
    cairo_line_to(cr, r * 0.75, -r * 0.55);
    stroke(cr, green, r * 0.3);
    ball(cr, 0, r * 0.1, r * 0.36, lighter(green, 0.1));
    for (int i = 0; i < 10; ++i) {
        ball(cr, c.random.range(-r * 0.8, r * 0.8), c.random.range(-r * 0.5, r * 0.3), r * 0.03, kWhite);
    }
}

void drawWell(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    for (int i = 0; i < 12; ++i) {
        const double a = kTau * i / 12;
        cairo_arc(cr, 0, 0, r, a + 0.02, a + kTau / 12 - 0.02);
        cairo_arc_negative(cr, 0, 0, r * 0.66, a + kTau / 12 - 0.02, a + 0.02);
        cairo_close_path(cr);
        fill(cr, i % 2 == 0 ? Rgb{190, 170, 140} : Rgb{170, 150, 122});
    }
    circlePath(cr, 0, 0, r * 0.66);
    fill(cr, {50, 40, 34});
    cairo_move_to(cr, -r, 0);
    cairo_line_to(cr, r, 0);
    stroke(cr, kWood, r * 0.12);
    ball(cr, 0, 0, r * 0.14, {120, 80, 50});
}

void drawDune(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    sameBlobPath(c, 0, 0, w, h, 9, 0.15);
    fill(cr, {240, 206, 140});
    cairo_move_to(cr, -w * 0.9, h * 0.1);
    cairo_curve_to(cr, -w * 0.4, -h * 0.7, w * 0.4, -h * 0.7, w * 0.9, h * 0.1);
    cairo_curve_to(cr, w * 0.4, -h * 0.2, -w * 0.4, -h * 0.2, -w * 0.9, h * 0.1);
    fill(cr, {252, 228, 176});
    cairo_move_to(cr, -w * 0.9, h * 0.1);
    cairo_curve_to(cr, -w * 0.4, -h * 0.2, w * 0.4, -h * 0.2, w * 0.9, h * 0.1);
    stroke(cr, {214, 170, 104}, h * 0.05);
    for (int i = 0; i < 3; ++i) {
        const double y = h * (0.35 + 0.17 * i);
        cairo_move_to(cr, -w * 0.6, y);
        cairo_curve_to(cr, -w * 0.2, y - h * 0.08, w * 0.2, y - h * 0.08, w * 0.6, y);
        stroke(cr, {226, 186, 120}, h * 0.03, 0.8);
    }
}

void drawSkeleton(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double w = c.hw;
    const double h = c.hh;
    const Rgb bone{250, 246, 232};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -w * 0.5, 0);
    cairo_line_to(cr, w * 0.9, 0);
    stroke(cr, bone, h * 0.14);
    for (int i = 0; i < 6; ++i) {
        const double x = -w * 0.25 + w * 0.18 * i;
        cairo_move_to(cr, x, -h * 0.75);
        cairo_curve_to(cr, x - w * 0.08, -h * 0.3, x - w * 0.08, h * 0.3, x, h * 0.75);
    }
    stroke(cr, bone, h * 0.09);
    ellipsePath(cr, -w * 0.72, 0, w * 0.24, h * 0.4);
    fillShaded(cr, bone, -w * 0.72, 0, w * 0.3);
    for (const double side : {-1.0, 1.0}) {
        circlePath(cr, -w * 0.74, side * h * 0.15, h * 0.09);
        fill(cr, {90, 80, 70});
        cairo_move_to(cr, -w * 0.82, side * h * 0.3);
        cairo_curve_to(cr, -w * 0.95, side * h * 0.7, -w * 0.7, side * h * 0.9, -w * 0.6, side * h * 0.95);
        stroke(cr, bone, h * 0.08);
    }
}

void drawSnake(Canvas& c)
{
    cairo_t* cr = c.cr;
    const double r = c.r();
    auto body = [&] {
        cairo_move_to(cr, -r * 0.85, r * 0.6);
        cairo_curve_to(cr, -r * 0.3, r * 1.0, -r * 0.1, -r * 0.2, r * 0.3, r * 0.2);
        cairo_curve_to(cr, r * 0.7, r * 0.6, r * 1.0, -r * 0.1, r * 0.55, -r * 0.6);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    body();
    stroke(cr, {70, 120, 40}, r * 0.2);
    body();
    const double dashes[] = {r * 0.12, r * 0.12};
    cairo_set_dash(cr, dashes, 2, 0);
    stroke(cr, {200, 180, 60}, r * 0.12);
    cairo_set_dash(cr, nullptr, 0, 0);
    ellipsePath(cr, r * 0.5, -r * 0.68, r * 0.16, r * 0.12, -0.6);
    fill(cr, {70, 120, 40});
    cairo_move_to(cr, r * 0.6, -r * 0.8);
    cairo_line_to(cr, r * 0.72, -r * 0.95);
    stroke(cr, kRed, r * 0.03);
}

}  // namespace

void drawDecoration(cairo_t* cr, const levelgen::DecorationDesign& design, double width, double height,
                    bool mirrored, std::uint64_t seed)
{
    const bool flat = design.art == Art::Lake || design.art == Art::FrozenRiver || design.art == Art::Pool ||
                      design.art == Art::LavaPool || design.art == Art::LavaIsland || design.art == Art::Dune ||
                      design.art == Art::Stone || design.art == Art::Towel || design.art == Art::Smoke;
    const double fillShare = design.fullBleed ? 0.5 : 0.44;
    Random random(seed);
    Canvas c{cr, width * fillShare, height * fillShare, design.variant, random};
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    // Everything is drawn into a group first so its shadow can be laid under it.
    cairo_push_group(cr);
    switch (design.art) {
    case Art::Balloons: drawBalloons(c); break;
    case Art::BigWheel: drawBigWheel(c); break;
    case Art::Boat: drawBoat(c, kBright[static_cast<std::size_t>(design.variant % 6)], {250, 246, 236}, design.variant >= 2); break;
    case Art::Bush: drawTree(c, design.variant % 2 == 0 ? Rgb{60, 170, 60} : Rgb{80, 180, 50}, 5); break;
    case Art::Fountain: drawFountain(c); break;
    case Art::Lamp: drawLamp(c); break;
    case Art::Lake: drawLake(c); break;
    case Art::Popcorn: drawPopcorn(c); break;
    case Art::Rock: {
        const bool snow = design.variant >= 4 && design.variant < 8;
        const bool lava = design.variant >= 8;
        drawRock(c, lava ? Rgb{80, 70, 70} : snow ? Rgb{130, 140, 156} : Rgb{150, 150, 156}, snow);
        break;
    }
    case Art::SkyBalloon: drawSkyBalloon(c); break;
    case Art::Stone: drawStone(c); break;
    case Art::Tent: drawTent(c); break;
    case Art::Tree: {
        static constexpr std::array<Rgb, 5> kCanopies{{{56, 166, 60}, {86, 184, 56}, {40, 140, 70},
                                                      {255, 150, 60}, {250, 130, 170}}};
        drawTree(c, kCanopies[static_cast<std::size_t>(design.variant % 5)], 6);
        break;
    }
    case Art::WaterSlide: drawWaterSlide(c, kBright[static_cast<std::size_t>(design.variant % 6)]); break;
    case Art::Bear: drawBear(c); break;
    case Art::Bonfire: drawBonfire(c); break;
    case Art::House: drawHouse(c, design.variant == 0 ? kRed : design.variant == 1 ? Rgb{70, 110, 200} : design.variant == 2 ? Rgb{140, 90, 60} : Rgb{220, 150, 100}, design.variant < 3, design.variant == 3); break;
    case Art::Icicle: drawIcicle(c); break;
    case Art::Igloo: drawIgloo(c); break;
    case Art::Penguin: drawPenguin(c); break;
    case Art::FrozenRiver: drawFrozenRiver(c); break;
    case Art::Sleigh: drawSleigh(c); break;
    case Art::Snowdrift: drawSnowdrift(c); break;
    case Art::Snowman: drawSnowman(c); break;
    case Art::SnowTree: drawSnowTree(c); break;
    case Art::Ball: drawBeachBall(c); break;
    case Art::Bar: drawBar(c); break;
    case Art::Chair: drawChair(c); break;
    case Art::Lifebuoy: drawLifebuoy(c); break;
    case Art::Lifeguard: drawLifeguard(c); break;
    case Art::Surfboard: drawSurfboard(c); break;
    case Art::Towel: drawTowel(c); break;
    case Art::InflatablePool: drawInflatablePool(c); break;
    case Art::Palm: drawPalm(c); break;
    case Art::Pool: drawPool(c); break;
    case Art::Sunbed: drawSunbed(c); break;
    case Art::Umbrella: drawUmbrella(c); break;
    case Art::BeachTent: drawBeachTent(c); break;
    case Art::Sandcastle: drawSandcastle(c); break;
    case Art::LavaPool: drawLavaPool(c); break;
    case Art::LavaIsland: drawLavaIsland(c); break;
    case Art::Smoke: drawSmokePuffs(c, {178, 172, 170}, 0.92); break;
    case Art::BurntTree: drawTree(c, design.variant % 2 == 0 ? Rgb{110, 120, 60} : Rgb{90, 100, 56}, 5); break;
    case Art::Volcano: drawVolcano(c); break;
    case Art::Cactus: drawCactus(c); break;
    case Art::Well: drawWell(c); break;
    case Art::Dune: drawDune(c); break;
    case Art::SandRock: drawRock(c, design.variant % 2 == 0 ? Rgb{214, 150, 90} : Rgb{200, 132, 80}, false); break;
    case Art::Skeleton: drawSkeleton(c); break;
    case Art::Snake: drawSnake(c); break;
    case Art::DesertTree: drawTree(c, design.variant % 2 == 0 ? Rgb{120, 160, 60} : Rgb{100, 150, 70}, 5); break;
    }
    cairo_pattern_t* picture = cairo_pop_group(cr);
    if (!flat) {
        // Light from the top left: the shadow falls to the bottom right of the
        // drawn decoration, so a mirrored world's picture has it bottom left.
        const double dx = std::min(width, height) * 0.035 * (mirrored ? -1.0 : 1.0);
        const double dy = std::min(width, height) * 0.045;
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_mask(cr, picture);
        cairo_restore(cr);
    }
    cairo_set_source(cr, picture);
    cairo_paint(cr);
    cairo_pattern_destroy(picture);
    cairo_restore(cr);
}

}  // namespace trackart
