/*
 * Draws the larger pictures that are shared between assets straight onto the caller's Cairo
 * context: the game title, the sky, the sunburst and the road loop. Positions and line widths are
 * fractions of the size passed in, so a picture keeps its look at another scale. Layers go on back
 * to front, so the order of the calls is part of the result. Moved origins and dashes sit between
 * save and restore, but the current path is not covered by those, which is why paths are started
 * afresh or used up by a fill or stroke.
 */
#include "tools/artgen/Art.h"

#include "tools/artgen/Colour.h"
#include "tools/artgen/Paths.h"
#include "tools/artgen/Text.h"
#include "tools/artgen/Widgets.h"

#include <cmath>
#include <numbers>
#include <random>

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Works in a unit space scaled by s. The same six circles are filled twice: first 0.12 lower in
// faint blue as a shaded underside, then in white on top.
void cloud(cairo_t* cr, double cx, double cy, double s)
{
    const double bumps[][3] = {{-1.0, 0.15, 0.55}, {-0.4, -0.2, 0.7}, {0.3, -0.3, 0.8},
                               {0.95, 0.05, 0.55}, {0.1, 0.25, 0.6}, {-0.6, 0.3, 0.45}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_new_path(cr);
    // The circles share one path and one fill, so the translucent blue does not get darker where
    // they overlap.
    for (const auto& b : bumps) {
        circle(cr, b[0], b[1] + 0.12, b[2]);
    }
    setColour(cr, Rgb::hex(0x7fb7e6), 0.35);
    cairo_fill(cr);
    for (const auto& b : bumps) {
        circle(cr, b[0], b[1], b[2]);
    }
    fillLinear(cr, 0, -1, 0, 0.9, {{0, palette::white}, {1, Rgb::hex(0xdceefc)}});
    cairo_restore(cr);
}

void hills(cairo_t* cr, double w, double h, double top, double amp, double phase, Rgb colour)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 64; ++i) {
        const double x = w * i / 64.0;
        // Two waves of 1.3 and 3.1 periods across the width make the crest look irregular. It
        // stays within 1.45 * amp of top: for top 80 and amp 2.5, between about 76.4 and 83.6.
        const double y = top + amp * std::sin(x / w * 2 * kPi * 1.3 + phase) +
                         amp * 0.45 * std::sin(x / w * 2 * kPi * 3.1 + phase * 2);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillLinear(cr, 0, top - amp, 0, h, {{0, colour.lighter(0.15)}, {1, colour.darker(0.15)}});
}

} // namespace

// The lettering is drawn twice, a white halo with a wide outline and then the coloured face with a
// narrower one. The second pass takes the size the first one returned, so that both line up.
void drawGameTitle(cairo_t* cr, double w, double h)
{
    // Two skid stripes sweep under the name.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i) {
        const double y = h * (0.64 + 0.08 * i);
        cairo_move_to(cr, w * 0.06, y + h * 0.1);
        cairo_curve_to(cr, w * 0.3, y - h * 0.02, w * 0.6, y + h * 0.02, w * 0.94, y - h * 0.1);
        setColour(cr, palette::ink, 0.55);
        cairo_set_line_width(cr, h * 0.045);
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    TextStyle halo;
    halo.face = Face::Bold;
    halo.shear = 0.22;
    halo.outline = palette::white;
    halo.outlineRel = 0.34;
    halo.shadowRel = 0.1;
    halo.shadowAlpha = 0.45;
    halo.fillTop = halo.fillBottom = palette::white;
    const Box box{w * 0.02, h * 0.02, w * 0.96, h * 0.68};
    const double size = drawText(cr, "SKIDLARK", box, halo, 1000);
    TextStyle face = halo;
    face.outline = palette::ink;
    face.outlineRel = 0.2;
    face.shadowRel = 0;
    face.fillTop = Rgb::hex(0xfff36b);
    face.fillBottom = Rgb::hex(0xff7a00);
    // The face needs less room for its outline, so its box is narrowed by the same amount and kept
    // centred. At size 50 that is 0.14 * 50 = 7 units, 3.5 on each side.
    const double shrink = (halo.outlineRel - face.outlineRel) * size;
    drawText(cr, "SKIDLARK", {box.x + shrink / 2, box.y, box.w - shrink, box.h - halo.shadowRel * size}, face,
             size);

    // Subtitle tag.
    cairo_save(cr);
    cairo_translate(cr, w * 0.25, h * 0.71);
    tag(cr, w * 0.5, h * 0.27, palette::pink, "RALLY RACING");
    cairo_restore(cr);
}

void drawSky(cairo_t* cr, double w, double h)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, Rgb::hex(0x1f8cf0));
    addStop(g, 0.55, Rgb::hex(0x7cc8ff));
    addStop(g, 0.85, Rgb::hex(0xd8f1ff));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // Only this function's reference is dropped; the context keeps its own while the pattern is
    // its source.
    cairo_pattern_destroy(g);

    // Soft rays from the sun above the top edge.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, -h * 0.05);
    for (int i = 0; i < 18; ++i) {
        // Rays start 20 degrees apart and are 10 degrees wide, so ray and gap are equal. The
        // gradient reaches zero at 0.9 h, before the arcs end at 1.2 h, so the cut ends do not
        // show.
        const double a = i * kPi / 9;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, h * 1.2, a, a + kPi / 18);
        cairo_close_path(cr);
    }
    fillRadial(cr, 0, 0, 0, 0, 0, h * 0.9, {{0, palette::white, 0.22}, {1, palette::white, 0}});
    cairo_restore(cr);

    // The fixed seed repeats the same clouds on each run. The draws are taken in the order y, x,
    // size; one more or one fewer would move the clouds after it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 7; ++i) {
        const double y = h * (0.08 + 0.09 * i) + u(rng) * h * 0.03;
        const double x = w * ((i % 2 ? 0.2 : 0.75) + (u(rng) - 0.5) * 0.3);
        cloud(cr, x, y, w * (0.06 + 0.04 * u(rng)));
    }
    hills(cr, w, h, h * 0.8, h * 0.025, 0.5, Rgb::hex(0x8fd48a));
    hills(cr, w, h, h * 0.86, h * 0.02, 2.1, Rgb::hex(0x4cbf4c));
}

void drawRays(cairo_t* cr, double cx, double cy, double r, int count)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * kPi / count;
        cairo_move_to(cr, 0, 0);
        // A ray fills 60 percent of its share of the circle: with a count of 12, 18 degrees out of
        // 30. A count of 0 skips the loop and leaves only the glow.
        cairo_arc(cr, 0, 0, r, a - kPi / count * 0.6, a + kPi / count * 0.6);
        cairo_close_path(cr);
    }
    fillRadial(cr, 0, 0, r * 0.05, 0, 0, r, {{0, Rgb::hex(0xfff8c0), 1}, {0.5, palette::gold, 0.75}, {1, palette::goldDeep, 0}});
    // Glow in the middle.
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.55);
    addStop(glow, 0, palette::white, 0.8);
    addStop(glow, 1, palette::white, 0);
    circle(cr, 0, 0, r * 0.55);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void drawRoadLoop(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_new_path(cr);
    const int n = 96;
    for (int i = 0; i <= n; ++i) {
        const double t = i * 2 * kPi / n;
        // The radius swings round 0.72 r with a three-lobed and a five-lobed wave, which bends the
        // circle into a track. At t = 0 it is 0.78 r.
        const double rr = r * (0.72 + 0.16 * std::sin(3 * t) + 0.06 * std::cos(5 * t));
        cairo_line_to(cr, rr * std::cos(t), rr * std::sin(t) * 0.9);
    }
    cairo_close_path(cr);
    // cairo_stroke uses up the path, and the loop is stroked three times: ink, asphalt, dashes.
    // Widths of 0.26 r and 0.2 r leave an ink rim of 0.03 r on both sides.
    cairo_path_t* p = cairo_copy_path(cr);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, r * 0.26);
    cairo_stroke(cr);
    cairo_append_path(cr, p);
    setColour(cr, Rgb::hex(0x6b7385));
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    cairo_append_path(cr, p);
    const double dash[] = {r * 0.08, r * 0.08};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, palette::white);
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_path_destroy(p);
    cairo_restore(cr);
}

} // namespace artgen
