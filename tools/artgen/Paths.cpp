/*
 * Adds closed outlines to the current cairo path without painting, each as its own sub-path, so
 * that callers can gather several shapes and then fill, stroke or clip them together.
 */
#include "tools/artgen/Paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side: 8 on a 24 by 12 box becomes 6, giving round
    // ends. The straight sides come from cairo_arc, which joins each corner to the previous one.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void roundedBox(cairo_t* cr, double cx, double cy, double w, double h, double r)
{
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, r);
}

void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // Restoring before the caller strokes keeps the pen round, not stretched like the circle. Both
    // radii must be non-zero, as cairo rejects a zero scale.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double r, int points, double inner, double turnDeg)
{
    cairo_new_sub_path(cr);
    // Half the angle between two tips, since tips and notches alternate. Five points give 10
    // corners 36 degrees apart, starting straight up.
    const double step = std::numbers::pi / points;
    const double start = -std::numbers::pi / 2 + turnDeg * std::numbers::pi / 180;
    for (int i = 0; i < 2 * points; ++i) {
        const double rr = (i % 2 == 0) ? r : r * inner;
        const double a = start + i * step;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// xy holds x, y pairs, so it needs 2 * corners values.
void polygon(cairo_t* cr, const double* xy, int corners)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    }
    cairo_close_path(cr);
}

} // namespace artgen
