// The 44 avatar icons: drivers in their helmets, each with its own colours,
// helmet paint and look.

#include "tools/artgen/Asset.h"
#include "tools/artgen/Colour.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Paths.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace artgen {
namespace {

// Full turns and arc ends below are given as multiples of this, in radians as cairo expects.
constexpr double kPi = std::numbers::pi;
// 44 is the 11 helmet colours times the 4 patterns, so no two icons share both. A higher count
// would start to repeat the pairs.
constexpr int kIconCount = 44;
const Rgb kInk = Rgb::hex(0x101218);

// iconSpec picks from this table with a literal 11, so adding a colour here means changing that
// number and kIconCount too.
constexpr std::array<Rgb, 11> kHelmets = {
    Rgb::hex(0xe8322e), Rgb::hex(0x1e6ff0), Rgb::hex(0xffc21a), Rgb::hex(0x22b24c), Rgb::hex(0xff7a14),
    Rgb::hex(0xf4f4f0), Rgb::hex(0x9b3de0), Rgb::hex(0x12c2d8), Rgb::hex(0xff4fa3), Rgb::hex(0x2a2f3a),
    Rgb::hex(0x8fd12b)};
constexpr std::array<Rgb, 8> kBacks = {Rgb::hex(0x7fd3ff), Rgb::hex(0xffe27a), Rgb::hex(0xb8f0a0),
                                       Rgb::hex(0xffb8d8), Rgb::hex(0xd4c4ff), Rgb::hex(0xffc89a),
                                       Rgb::hex(0xa8f0e8), Rgb::hex(0xe0e6ee)};
constexpr std::array<Rgb, 5> kSkins = {Rgb::hex(0xffd9b8), Rgb::hex(0xf0b78e), Rgb::hex(0xc98a5e),
                                       Rgb::hex(0x8d5a3b), Rgb::hex(0xffe4cc)};

// Sum of the three channel differences, 0 for equal colours. iconSpec treats a result under 0.5 as
// too alike.
double distance(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct IconSpec {
    Rgb back, helmet, accent, skin;
    int pattern, face;
};

// Works out the whole look from n by arithmetic, so an icon comes out the same on every run. n
// counts from 1; a 0 would give a negative index. Icon 12 has i = 11, hence helmet 0, pattern 1,
// face 1 and skin (11 + 2) % 5 = 3.
IconSpec iconSpec(int n)
{
    const int i = n - 1;
    IconSpec s;
    s.helmet = kHelmets[static_cast<size_t>(i % 11)];
    s.pattern = (i / 11) % 4;
    s.face = i % 5;
    // The i / 5 term moves the skin on by one after five icons, so a face is not tied to one skin:
    // face 0 has skin 0 at i = 0 and skin 1 at i = 5.
    s.skin = kSkins[static_cast<size_t>((i + i / 5) % 5)];
    // Helmets of one colour differ in pattern; give each of them its own
    // backing too, away from the helmet's own colour.
    size_t b = static_cast<size_t>(i % 11 + 2 * (i / 11)) % kBacks.size();
    // The four icons of one helmet start 0, 2, 4 and 6 places along the eight backs. Moving on by
    // one gives an odd offset, so the four still differ from each other.
    if (distance(kBacks[b], s.helmet.lighter(0.4)) < 0.5) {
        b = (b + 1) % kBacks.size();
    }
    s.back = kBacks[b];
    const double lum = 0.3 * s.helmet.r + 0.59 * s.helmet.g + 0.11 * s.helmet.b;
    // A light helmet needs a dark accent to show up: yellow 0xffc21a, at about 0.76, gets navy,
    // while red 0xe8322e, at about 0.41, stays below the limit.
    s.accent = lum > 0.62 ? Rgb::hex(0x1e3a8a) : palette::white;
    // As 11 is odd, a darker helmet colour alternates between the two accents from pattern to
    // pattern: red has white at i = 0 and yellow at i = 11.
    if (i % 2 == 1 && lum < 0.62) {
        s.accent = Rgb::hex(0xffd21a);
    }
    return s;
}

// Leaves the outline as the current path for the caller to fill, clip or stroke. With y pointing
// down, the growing angle runs from the left over the top to the right. The arc ends near (41.1,
// 26.6), almost in line with the straight side at 41.2.
void shell(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, 25, 23, 16.5, kPi * 0.93, kPi * 2.07);
    cairo_line_to(cr, 41.2, 34);
    cairo_curve_to(cr, 41.2, 42, 36, 44.5, 30, 44.5);
    cairo_line_to(cr, 20, 44.5);
    cairo_curve_to(cr, 14, 44.5, 8.8, 42, 8.8, 34);
    cairo_close_path(cr);
}

void visor(cairo_t* cr) { roundedRect(cr, 13, 20.5, 24, 12, 5.5); }

void eyes(cairo_t* cr, int face)
{
    // The visor spans 13 to 37 by 20.5 to 32.5, so this height is its middle and the eyes sit 5
    // units either side of its centre.
    const double ly = 26.5, lx = 20, rx = 30;
    auto openEye = [&](double x) {
        ellipse(cr, x, ly, 2.6, 3.1);
        fillStroke(cr, palette::white, kInk, 0.6);
        circle(cr, x + 0.5, ly + 0.4, 1.45);
        setColour(cr, kInk);
        cairo_fill(cr);
        circle(cr, x + 0.9, ly - 0.3, 0.5);
        setColour(cr, palette::white);
        cairo_fill(cr);
    };
    auto shutEye = [&](double x) {
        // cairo_arc would draw a line from a leftover current point to its own start, so the path
        // is emptied first.
        cairo_new_path(cr);
        cairo_arc(cr, x, ly + 1.2, 2.4, kPi * 1.1, kPi * 1.9);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    switch (face) {
    case 0:
        openEye(lx);
        openEye(rx);
        break;
    case 1:
        shutEye(lx);
        shutEye(rx);
        for (double x : {lx - 1.5, rx + 1.5}) {
            ellipse(cr, x, ly + 3.6, 1.9, 1.1);
            setColour(cr, Rgb::hex(0xff7a8a), 0.7);
            cairo_fill(cr);
        }
        break;
    case 2:
        openEye(lx);
        openEye(rx);
        // The outer ends, at y = 22.1, are higher than the inner ends at 23.7, which gives a
        // frown. Both brows share one path and one stroke.
        cairo_move_to(cr, lx - 3, ly - 4.4);
        cairo_line_to(cr, lx + 2.6, ly - 2.8);
        cairo_move_to(cr, rx + 3, ly - 4.4);
        cairo_line_to(cr, rx - 2.6, ly - 2.8);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        break;
    case 3: {
        // Racing goggles.
        for (double x : {lx, rx}) {
            roundedBox(cr, x, ly, 7.4, 5.2, 2.4);
            // The last argument keeps the lens outline after the fill, as the stroke below draws
            // along it.
            fillLinear(cr, x - 3, ly - 3, x + 3, ly + 3, {{0, Rgb::hex(0xffb04a)}, {1, Rgb::hex(0xe0402a)}}, true);
            setColour(cr, kInk);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
            cairo_move_to(cr, x - 2, ly - 1);
            cairo_line_to(cr, x - 0.6, ly - 2);
            setColour(cr, palette::white, 0.8);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, lx + 3.7, ly);
        cairo_line_to(cr, rx - 3.7, ly);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        break;
    }
    default:
        openEye(lx);
        shutEye(rx);
        break;
    }
}

// Relies on the caller's clip to the shell: the stripes start at y = 0, above the helmet's top at
// 6.5, and the chin band is wider than the shell. The stripes end at 21, just under the visor edge
// at 20.5 that is painted later.
void helmetPattern(cairo_t* cr, const IconSpec& s)
{
    setColour(cr, s.accent);
    switch (s.pattern) {
    case 0:
        cairo_rectangle(cr, 22, 0, 6, 21);
        cairo_fill(cr);
        break;
    case 1:
        for (double x : {16.5, 31.0}) {
            cairo_rectangle(cr, x, 0, 2.5, 21);
        }
        cairo_fill(cr);
        cairo_rectangle(cr, 8, 38, 34, 3);
        cairo_fill(cr);
        break;
    case 2:
        star(cr, 25, 13, 5.2, 5, 0.45);
        cairo_fill(cr);
        break;
    default:
        // The bolt is turned first and then stretched, its box of -1 to 1 becoming 7.6 by 11
        // units. cairo_restore drops the transform but not the path, so the fill still finds the
        // bolt in its place.
        cairo_save(cr);
        cairo_translate(cr, 25, 13);
        cairo_scale(cr, 3.8, 5.5);
        cairo_rotate(cr, 0.3);
        glyphPath(cr, Glyph::Bolt);
        cairo_restore(cr);
        cairo_fill(cr);
        break;
    }
}

void drawIcon(cairo_t* cr, const IconSpec& s)
{
    // Backing disc.
    circle(cr, 25, 25, 24.6);
    setColour(cr, kInk);
    cairo_fill(cr);
    circle(cr, 25, 25, 23.2);
    fillRadial(cr, 25, 18, 2, 25, 25, 24, {{0, s.back.lighter(0.5)}, {1, s.back.darker(0.1)}});

    // The shoulders reach down to y = 57, beyond the 50-unit picture. Clipping them to the inner
    // disc keeps the dark rim clear.
    cairo_save(cr);
    circle(cr, 25, 25, 23.2);
    cairo_clip(cr);
    // Shoulders in the helmet's colour.
    roundedRect(cr, 6, 41, 38, 16, 8);
    fillStroke(cr, s.helmet.darker(0.2), kInk, 1.2);
    cairo_restore(cr);

    // Helmet shell with its paint, then the visor opening.
    shell(cr);
    fillLinear(cr, 10, 6, 40, 44, {{0, s.helmet.lighter(0.35)}, {0.55, s.helmet}, {1, s.helmet.darker(0.3)}}, true);
    cairo_save(cr);
    // cairo_clip uses up the path, so the shell is built again for its outline. Stroking after the
    // restore gives the line its full width and covers the cut edges of the pattern.
    cairo_clip(cr);
    helmetPattern(cr, s);
    cairo_restore(cr);
    shell(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    ellipse(cr, 17.5, 12, 4.5, 2.2);
    setColour(cr, palette::white, 0.45);
    cairo_fill(cr);

    // The opening is filled with skin colour over the helmet paint and the eyes go on top, so this
    // order must stay.
    visor(cr);
    fillStroke(cr, s.skin, kInk, 1.4);
    eyes(cr, s.face);
    // Chin vents.
    for (double x : {20.5, 25.0, 29.5}) {
        roundedBox(cr, x, 38.5, 2.6, 3.6, 1);
        setColour(cr, kInk, 0.55);
        cairo_fill(cr);
    }
}

} // namespace

std::vector<Asset> iconAssets()
{
    std::vector<Asset> v;
    for (int n = 1; n <= kIconCount; ++n) {
        // n is captured by value, so the function does not depend on the loop variable once the
        // loop has moved on.
        v.push_back(image("images/icon" + std::to_string(n) + ".png", 50, 50, 2.4,
                          [n](cairo_t* cr, int) { drawIcon(cr, iconSpec(n)); }));
    }
    return v;
}

} // namespace artgen
