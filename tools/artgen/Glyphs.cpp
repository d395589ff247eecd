/*
 * Builds icon outlines as cairo paths and paints them, along with a few ready-coloured pictures.
 * glyphPath traces a shape in a unit space of roughly -1 to 1 with y pointing down, and sets the
 * fill rule that decides which overlaps become holes. paintGlyph scales that space to a centre and
 * radius and paints the outline as shadow, edge and face. The draw functions scale the same way,
 * so their line widths are fractions of r, and they restore the context before returning. drawCup
 * also reuses the trophy outline from glyphPath.
 */
#include "tools/artgen/Glyphs.h"

#include "tools/artgen/Paths.h"
#include "tools/artgen/Text.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

constexpr double kPi = std::numbers::pi;

// `to` should be the larger angle, since the outer arc runs with growing angle (clockwise on
// screen) and the head points that way. The inner arc returns from `to` to `from`, which makes the
// band and its head one closed outline.
void arcArrow(cairo_t* cr, double from, double to)
{
    // A thick ring segment with an arrow head at its end.
    const double ro = 0.82, ri = 0.5;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, ro, from, to);
    const double hx = std::cos(to), hy = std::sin(to);
    const double tx = -hy, ty = hx;  // direction of travel
    const double mid = (ro + ri) / 2;
    cairo_line_to(cr, hx * (ro + 0.2), hy * (ro + 0.2));
    // The tip lies 0.42 ahead of the band's end, on its middle radius of 0.66. For `to` = 1.25 pi
    // that puts it at about (-0.17, -0.76).
    cairo_line_to(cr, hx * mid + tx * 0.42, hy * mid + ty * 0.42);
    cairo_line_to(cr, hx * (ri - 0.2), hy * (ri - 0.2));
    cairo_arc_negative(cr, 0, 0, ri, to, from);
    cairo_close_path(cr);
}

void speaker(cairo_t* cr)
{
    const double body[] = {-0.85, -0.3, -0.45, -0.3, 0.05, -0.75, 0.05, 0.75, -0.45, 0.3, -0.85, 0.3};
    polygon(cr, body, 6);
}

// Three nested outlines: under the even-odd rule that glyphPath sets, the screen and the button
// become holes in the case.
void phone(cairo_t* cr)
{
    roundedBox(cr, 0, 0, 0.9, 1.7, 0.18);
    roundedBox(cr, 0, -0.08, 0.62, 1.1, 0.05);
    circle(cr, 0, 0.63, 0.08);
}

} // namespace

// Appends to the current path without clearing it or painting, so a caller that wants only this
// glyph must start a new path first. The fill rule stays set on the context afterwards; fill the
// path under that same rule, then put the old one back, for instance with a save and restore
// around the call.
void glyphPath(cairo_t* cr, Glyph g)
{
    // Even-odd is the starting point, so a shape drawn inside another is cut out of it. Some cases
    // below switch to winding; the rule applies when the path is filled, so it covers the whole
    // glyph and not just the parts added after the switch.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    switch (g) {
    case Glyph::House: {
        const double roof[] = {0, -0.9, 0.95, -0.05, 0.68, -0.05, 0.68, 0.8, 0.2, 0.8, 0.2, 0.25,
                               -0.2, 0.25, -0.2, 0.8, -0.68, 0.8, -0.68, -0.05, -0.95, -0.05};
        polygon(cr, roof, 11);
        break;
    }
    case Glyph::Play: {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -0.5, -0.8);
        cairo_line_to(cr, 0.85, 0);
        cairo_line_to(cr, -0.5, 0.8);
        cairo_close_path(cr);
        break;
    }
    // Sweeps 1.6 pi, or 288 degrees, and leaves the rest of the circle open for the arrow head.
    case Glyph::Restart: arcArrow(cr, -kPi * 0.35, kPi * 1.25); break;
    case Glyph::Pause:
        roundedBox(cr, -0.38, 0, 0.42, 1.5, 0.1);
        roundedBox(cr, 0.38, 0, 0.42, 1.5, 0.1);
        break;
    case Glyph::Gear: {
        cairo_new_sub_path(cr);
        const int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            const double a = (i / 4.0) * 2 * kPi / teeth;
            const double r = (i % 4 == 1 || i % 4 == 2) ? 0.95 : 0.72;
            const double da = (i % 4 == 0 || i % 4 == 2) ? -0.1 : 0.1;
            // There is no current point after cairo_new_sub_path, so the first of these 32 calls
            // acts as a move.
            cairo_line_to(cr, r * std::cos(a + da), r * std::sin(a + da));
        }
        cairo_close_path(cr);
        // Lies inside the toothed outline, so even-odd turns it into the axle hole.
        circle(cr, 0, 0, 0.32);
        break;
    }
    case Glyph::Share:
        circle(cr, 0.55, -0.6, 0.3);
        circle(cr, -0.55, 0, 0.3);
        circle(cr, 0.55, 0.6, 0.3);
        {
            const double a[] = {0.5, -0.72, 0.62, -0.5, -0.5, 0.12, -0.62, -0.1};
            polygon(cr, a, 4);
            const double b[] = {0.5, 0.72, 0.62, 0.5, -0.5, -0.12, -0.62, 0.1};
            polygon(cr, b, 4);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    case Glyph::Star: star(cr, 0, 0.06, 1.0, 5, 0.46); break;
    case Glyph::Heart:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, 0.85);
        // The two curves mirror each other in x and meet at the notch (0, -0.45) and at the point
        // (0, 0.85).
        cairo_curve_to(cr, -1.3, -0.1, -0.6, -1.15, 0, -0.45);
        cairo_curve_to(cr, 0.6, -1.15, 1.3, -0.1, 0, 0.85);
        cairo_close_path(cr);
        break;
    case Glyph::Trophy:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -0.6, -0.85);
        cairo_line_to(cr, 0.6, -0.85);
        cairo_curve_to(cr, 0.6, -0.1, 0.35, 0.15, 0.12, 0.22);
        cairo_line_to(cr, 0.12, 0.5);
        cairo_line_to(cr, 0.45, 0.6);
        cairo_line_to(cr, 0.45, 0.85);
        cairo_line_to(cr, -0.45, 0.85);
        cairo_line_to(cr, -0.45, 0.6);
        cairo_line_to(cr, -0.12, 0.5);
        cairo_line_to(cr, -0.12, 0.22);
        cairo_curve_to(cr, -0.35, 0.15, -0.6, -0.1, -0.6, -0.85);
        cairo_close_path(cr);
        // handles
        cairo_new_sub_path(cr);
        // Each handle is a half ring: out along radius 0.3, back along 0.15 in the other
        // direction, then closed. They start at x = 0.62 on either side, just clear of the cup's
        // rim at 0.6.
        cairo_arc(cr, -0.62, -0.45, 0.3, kPi * 0.5, kPi * 1.5);
        cairo_arc_negative(cr, -0.62, -0.45, 0.15, kPi * 1.5, kPi * 0.5);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0.62, -0.45, 0.3, kPi * 0.5, -kPi * 0.5);
        cairo_arc(cr, 0.62, -0.45, 0.15, -kPi * 0.5, kPi * 0.5);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    case Glyph::Flag: {
        cairo_rectangle(cr, -0.8, -0.9, 0.14, 1.8);
        // Chequered cloth: the dark squares are holes.
        cairo_rectangle(cr, -0.62, -0.85, 1.45, 0.96);
        const double s = 1.45 / 5, t = 0.96 / 3;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 5; ++c) {
                // Cutting the squares with an odd r + c leaves the corners filled. The first hole,
                // r = 0 and c = 1, runs from x = -0.33 to -0.04.
                if ((r + c) % 2 == 1) {
                    cairo_rectangle(cr, -0.62 + c * s, -0.85 + r * t, s, t);
                }
            }
        }
        break;
    }
    case Glyph::Lock:
        roundedBox(cr, 0, 0.3, 1.5, 1.1, 0.18);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -0.3, 0.52, kPi, 2 * kPi);
        cairo_line_to(cr, 0.52, -0.2);
        cairo_line_to(cr, 0.3, -0.2);
        cairo_arc_negative(cr, 0, -0.3, 0.3, 2 * kPi, kPi);
        cairo_line_to(cr, -0.3, -0.2);
        cairo_line_to(cr, -0.52, -0.2);
        cairo_close_path(cr);
        circle(cr, 0, 0.22, 0.14);
        cairo_rectangle(cr, -0.06, 0.22, 0.12, 0.35);
        break;
    case Glyph::Gift:
        roundedRect(cr, -0.8, -0.3, 1.6, 0.4, 0.06);
        roundedRect(cr, -0.68, 0.16, 1.36, 0.74, 0.06);
        cairo_rectangle(cr, -0.13, -0.3, 0.26, 1.2);  // ribbon shows as a gap
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -0.36);
        cairo_curve_to(cr, -0.2, -0.95, -0.85, -0.9, -0.55, -0.4);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -0.36);
        cairo_curve_to(cr, 0.2, -0.95, 0.85, -0.9, 0.55, -0.4);
        cairo_close_path(cr);
        break;
    case Glyph::Plus: {
        const double p[] = {-0.25, -0.85, 0.25, -0.85, 0.25, -0.25, 0.85, -0.25, 0.85, 0.25, 0.25, 0.25,
                            0.25, 0.85, -0.25, 0.85, -0.25, 0.25, -0.85, 0.25, -0.85, -0.25, -0.25, -0.25};
        polygon(cr, p, 12);
        break;
    }
    case Glyph::Cross: {
        // A plus turned by 45 degrees. Points are transformed as they are added, so the restore
        // straight afterwards does not turn the path back.
        cairo_save(cr);
        cairo_rotate(cr, kPi / 4);
        const double p[] = {-0.22, -0.95, 0.22, -0.95, 0.22, -0.22, 0.95, -0.22, 0.95, 0.22, 0.22, 0.22,
                            0.22, 0.95, -0.22, 0.95, -0.22, 0.22, -0.95, 0.22, -0.95, -0.22, -0.22, -0.22};
        polygon(cr, p, 12);
        cairo_restore(cr);
        break;
    }
    case Glyph::ArrowLeft: {
        const double p[] = {-0.9, 0, -0.05, -0.8, -0.05, -0.32, 0.85, -0.32, 0.85, 0.32, -0.05, 0.32, -0.05, 0.8};
        polygon(cr, p, 7);
        break;
    }
    case Glyph::Bubble:
        roundedBox(cr, 0, -0.15, 1.8, 1.25, 0.45);
        {
            const double tail[] = {-0.45, 0.35, -0.1, 0.4, -0.6, 0.9};
            polygon(cr, tail, 3);
        }
        // The tail begins inside the bubble, and even-odd would leave that overlap as a hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    case Glyph::Medal: {
        const double l[] = {-0.55, -0.95, -0.15, -0.95, 0.15, -0.2, -0.25, -0.2};
        const double r[] = {0.55, -0.95, 0.15, -0.95, -0.15, -0.2, 0.25, -0.2};
        polygon(cr, l, 4);
        polygon(cr, r, 4);
        circle(cr, 0, 0.3, 0.62);
        // Lies within the disc, so it shows as a star-shaped hole.
        star(cr, 0, 0.32, 0.38, 5, 0.45);
        break;
    }
    case Glyph::Grid:
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row: i = 1 is top right, i = 2 bottom left.
            roundedBox(cr, (i % 2 ? 0.45 : -0.45), (i / 2 ? 0.45 : -0.45), 0.75, 0.75, 0.15);
        }
        break;
    case Glyph::Video:
        roundedBox(cr, 0, 0, 1.9, 1.35, 0.25);
        // The triangle is inside the frame and becomes a hole under even-odd.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -0.28, -0.4);
        cairo_line_to(cr, 0.45, 0);
        cairo_line_to(cr, -0.28, 0.4);
        cairo_close_path(cr);
        break;
    case Glyph::Person:
        circle(cr, 0, -0.45, 0.42);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -0.85, 0.9);
        cairo_curve_to(cr, -0.85, 0.05, 0.85, 0.05, 0.85, 0.9);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    case Glyph::Question:
        cairo_new_sub_path(cr);
        // The hook is one outline: over the top along radius 0.5, down around the stem, and back
        // along radius 0.22. cairo_arc and cairo_arc_negative join their start to the current
        // point with a line, which closes the gaps between the pieces.
        cairo_arc(cr, 0, -0.35, 0.5, kPi, kPi * 2.35);
        cairo_line_to(cr, 0.14, 0.35);
        cairo_line_to(cr, -0.16, 0.35);
        cairo_line_to(cr, -0.16, 0.05);
        cairo_arc_negative(cr, 0, -0.35, 0.22, kPi * 2.45, kPi);
        cairo_close_path(cr);
        circle(cr, 0, 0.7, 0.17);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    case Glyph::SpeakerOn:
        speaker(cr);
        // Each wave is a quarter-ring band 0.14 thick. The outer one ends at x = 0.15 + 0.84 =
        // 0.99, so it just fits the unit space.
        for (double r : {0.35, 0.7}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.15, 0, r + 0.14, -kPi / 4, kPi / 4);
            cairo_arc_negative(cr, 0.15, 0, r, kPi / 4, -kPi / 4);
            cairo_close_path(cr);
        }
        break;
    case Glyph::SpeakerOff: {
        speaker(cr);
        cairo_save(cr);
        cairo_translate(cr, 0.55, 0);
        cairo_scale(cr, 0.36, 0.36);
        // The nested call appends a cross at 0.36 of its size to the speaker path. It also sets
        // the fill rule, but the restore undoes that along with the transform, while the path
        // itself is kept because cairo does not save it with the state.
        glyphPath(cr, Glyph::Cross);
        cairo_restore(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    }
    case Glyph::VibrateOn:
        phone(cr);
        for (int s : {-1, 1}) {
            for (int k = 0; k < 2; ++k) {
                // The bars stand at 0.62 and 0.82 on both sides, outside the case, whose half
                // width is 0.45. The outer ones are shorter, 0.55 against 0.8.
                const double x = s * (0.62 + 0.2 * k);
                roundedBox(cr, x, 0, 0.09, 0.8 - 0.25 * k, 0.04);
            }
        }
        break;
    case Glyph::VibrateOff:
        phone(cr);
        break;
    case Glyph::Bolt: {
        const double p[] = {0.2, -0.95, -0.6, 0.12, -0.05, 0.12, -0.25, 0.95, 0.6, -0.15, 0.05, -0.15};
        polygon(cr, p, 6);
        break;
    }
    case Glyph::Wheel:
        // Even-odd counts the layers: the ring from 0.6 to 0.92 is filled, the space inside it is
        // open, and the hub of 0.18 is filled again. A spoke adds a third layer over the open
        // space, which makes it solid.
        circle(cr, 0, 0, 0.92);
        circle(cr, 0, 0, 0.6);
        circle(cr, 0, 0, 0.18);
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * 2 * kPi / 5);
            cairo_rectangle(cr, -0.07, -0.62, 0.14, 0.46);
            cairo_restore(cr);
        }
        break;
    case Glyph::Warning: {
        const double tri[] = {0, -0.95, 0.98, 0.8, -0.98, 0.8};
        polygon(cr, tri, 3);
        // The bar and the dot lie inside the triangle, so together they are cut out as an
        // exclamation mark.
        const double bar[] = {-0.12, -0.4, 0.12, -0.4, 0.08, 0.25, -0.08, 0.25};
        polygon(cr, bar, 4);
        circle(cr, 0, 0.5, 0.12);
        break;
    }
    case Glyph::Podium:
        // The three steps differ in height but share a base line: -0.25 + 1.1, 0.15 + 0.7 and 0.35
        // + 0.5 all give 0.85.
        cairo_rectangle(cr, -0.3, -0.25, 0.6, 1.1);
        cairo_rectangle(cr, -0.92, 0.15, 0.6, 0.7);
        cairo_rectangle(cr, 0.32, 0.35, 0.6, 0.5);
        star(cr, 0, -0.62, 0.3, 5, 0.45);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        break;
    }
}

// Paints glyph g around (cx, cy) at scale r. `edgeWidth` is a fraction of r: 0.1 at r = 20 gives
// an edge of 2 units. With 0 the edge pass is skipped. A path already on the context is discarded.
void paintGlyph(cairo_t* cr, Glyph g, double cx, double cy, double r, Rgb colour, Rgb edge,
                double edgeWidth)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    cairo_new_path(cr);
    glyphPath(cr, g);
    // The outline is needed for up to three passes, and a plain fill or stroke clears the current
    // path. The copy is in user coordinates, so it has to be appended under this same scale, and
    // it must be freed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    // Shadow, edge, face.
    cairo_save(cr);
    // Appending the copy under a shifted transform moves the whole shadow down by a tenth of r.
    cairo_translate(cr, 0, 0.1);
    cairo_append_path(cr, path);
    setColour(cr, palette::ink, 0.3);
    cairo_set_line_width(cr, edgeWidth * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    if (edgeWidth > 0) {
        cairo_append_path(cr, path);
        setColour(cr, edge);
        // A stroke is centred on the outline, so half of it lies inside the shape. The face
        // painted next covers that half, and doubling the width leaves edgeWidth visible outside.
        cairo_set_line_width(cr, edgeWidth * 2);
        cairo_stroke(cr);
    }
    cairo_append_path(cr, path);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(cr);
}

// Painted from back to front: a dark disc, a slightly raised gradient face, a ring, the star and a
// glint. It expects an empty current path, since anything left there would be filled with the
// first disc.
void drawCoin(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    circle(cr, 0, 0, 0.98);
    setColour(cr, Rgb::hex(0xb35c00));
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -0.9, 0, 0.9);
    addStop(g, 0, Rgb::hex(0xfff27a));
    addStop(g, 0.5, palette::gold);
    addStop(g, 1, palette::goldDeep);
    circle(cr, 0, -0.03, 0.86);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    circle(cr, 0, -0.03, 0.64);
    setColour(cr, Rgb::hex(0xe07b00));
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
    star(cr, 0, -0.02, 0.44, 5, 0.47);
    fillStroke(cr, Rgb::hex(0xfff6b0), Rgb::hex(0xd06a00), 0.06);
    // glint
    ellipse(cr, -0.38, -0.5, 0.2, 0.1);
    setColour(cr, palette::white, 0.7);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The flame's tip is 1.35 r from the centre, so the picture reaches beyond r at the lower left.
// The flame comes first so that the neck, drawn later, hides its flat root at y = 0.78.
void drawNitroBottle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    cairo_rotate(cr, kPi / 5);
    // Flame out of the nozzle (the bottle points down-left after the turn).
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -0.2, 0.78);
    cairo_curve_to(cr, -0.35, 1.05, -0.1, 1.2, 0, 1.35);
    cairo_curve_to(cr, 0.1, 1.2, 0.35, 1.05, 0.2, 0.78);
    cairo_close_path(cr);
    setColour(cr, Rgb::hex(0xff7a00));
    cairo_fill(cr);
    cairo_restore(cr);
    // Body
    roundedBox(cr, 0, -0.12, 0.86, 1.55, 0.42);
    setColour(cr, palette::ink);
    // Half of this 0.16 stroke is covered by the gradient fill that follows, which leaves an
    // outline of 0.08. The preserved path is what that fill uses.
    cairo_set_line_width(cr, 0.16);
    cairo_stroke_preserve(cr);
    fillLinear(cr, -0.43, 0, 0.43, 0, {{0, Rgb::hex(0x0b5fd6)}, {0.35, Rgb::hex(0x4fb3ff)}, {1, Rgb::hex(0x0a4bb0)}});
    // Neck and valve
    roundedBox(cr, 0, 0.72, 0.34, 0.22, 0.05);
    fillStroke(cr, Rgb::hex(0xc7ced9), palette::ink, 0.08);
    // Band with the N
    cairo_rectangle(cr, -0.43, -0.32, 0.86, 0.4);
    setColour(cr, palette::white);
    cairo_fill(cr);
    const TextStyle t = plainText(palette::red);
    drawText(cr, "N", {-0.3, -0.31, 0.6, 0.38}, t, 1.0);
    ellipse(cr, -0.18, -0.6, 0.08, 0.2);
    setColour(cr, palette::white, 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Leaves no fill rule behind: the one glyphPath sets is undone by the restore at the end.
void drawCup(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    cairo_new_path(cr);
    glyphPath(cr, Glyph::Trophy);
    setColour(cr, Rgb::hex(0x8a4a00));
    cairo_set_line_width(cr, 0.16);
    cairo_stroke_preserve(cr);
    // The gradient spans only the bowl, from -0.6 to 0.6. cairo extends the end colours beyond
    // that, so the handles come out in plain deep gold.
    fillLinear(cr, -0.6, 0, 0.6, 0, {{0, palette::goldDeep}, {0.4, Rgb::hex(0xfff27a)}, {1, palette::goldDeep}});
    star(cr, 0, -0.45, 0.22, 5, 0.45);
    setColour(cr, palette::white, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawPadlock(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r, r);
    // Shackle
    cairo_new_path(cr);
    cairo_arc(cr, 0, -0.25, 0.45, kPi, 2 * kPi);
    cairo_set_line_width(cr, 0.36);
    setColour(cr, palette::ink);
    cairo_stroke(cr);
    // The first stroke cleared the path, so the arc is traced again. The 0.2 light line over the
    // 0.36 dark one leaves a rim of 0.08 on either side.
    cairo_arc(cr, 0, -0.25, 0.45, kPi, 2 * kPi);
    cairo_set_line_width(cr, 0.2);
    setColour(cr, Rgb::hex(0xd9dee8));
    cairo_stroke(cr);
    // Body
    roundedBox(cr, 0, 0.35, 1.5, 1.1, 0.22);
    setColour(cr, palette::ink);
    cairo_set_line_width(cr, 0.16);
    cairo_stroke_preserve(cr);
    fillLinear(cr, 0, -0.2, 0, 0.9, {{0, Rgb::hex(0xffe066)}, {1, palette::goldDeep}});
    circle(cr, 0, 0.25, 0.15);
    // The slot overlaps the lower half of the circle. They merge into one keyhole under cairo's
    // default winding rule, which this function relies on but does not set.
    cairo_rectangle(cr, -0.07, 0.25, 0.14, 0.32);
    setColour(cr, palette::ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace artgen
