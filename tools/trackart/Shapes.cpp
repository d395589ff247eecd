/*
 * Builds outlines on a cairo context and paints them. The path functions only add to the current
 * path; fill, stroke and fillShaded then paint that path and clear it, so an outline must be built
 * again before it can be painted a second time. The irregular shapes draw from the caller's random
 * generator, so the number and order of those draws shape everything generated after them.
 */
#include "tools/trackart/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace trackart {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

void setSource(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

/// Closed smooth curve through the points (Catmull-Rom turned into Béziers).
void smoothClosed(cairo_t* cr, const std::vector<std::pair<double, double>>& p)
{
    // Needs at least one point, since the first is read unconditionally.
    const std::size_t n = p.size();
    cairo_move_to(cr, p[0].first, p[0].second);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping: with five points, i
        // = 0 gives 4.
        const auto& p0 = p[(i + n - 1) % n];
        const auto& p1 = p[i];
        const auto& p2 = p[(i + 1) % n];
        const auto& p3 = p[(i + 2) % n];
        // Each control point lies a sixth of the way along the line between a point's two
        // neighbours, so adjoining curves share a tangent and meet without a kink.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6.0, p1.second + (p2.second - p0.second) / 6.0,
                       p2.first - (p3.first - p1.first) / 6.0, p2.second - (p3.second - p1.second) / 6.0, p2.first,
                       p2.second);
    }
    cairo_close_path(cr);
}

}  // namespace

// Blends per channel, from a at t = 0 to b at t = 1, and rounds to the nearest integer. t is not
// clamped, so values outside that range can leave 0 to 255.
Rgb mix(Rgb a, Rgb b, double t)
{
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A channel of 100 at t = 0.35 becomes 154.
Rgb lighter(Rgb c, double t) { return mix(c, {255, 255, 255}, t); }

Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

void fill(cairo_t* cr, Rgb c, double alpha)
{
    setSource(cr, c, alpha);
    cairo_fill(cr);
}

// The width is in the units of the transform in force at this call.
void stroke(cairo_t* cr, Rgb c, double width, double alpha)
{
    setSource(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void circlePath(cairo_t* cr, double x, double y, double r)
{
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0.0, kTau);
    cairo_close_path(cr);
}

// Draws a unit circle under a stretched transform, with the angle in radians. The transform is
// restored before any painting, so a later stroke keeps an even width. Both radii must be
// non-zero, because cairo rejects a scale of zero.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, kTau);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius so opposite corners cannot overlap: a 10 by 4 box with radius 5 gets 2.
    // The straight sides come from cairo_arc, which joins each arc to the previous one.
    r = std::min({r, w / 2.0, h / 2.0});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
}

// Spaces the points evenly by angle and varies only their distance from the centre. Needs at least
// one lobe.
void blobPath(cairo_t* cr, double x, double y, double rx, double ry, levelgen::Random& random, int lobes,
              double wobble)
{
    std::vector<std::pair<double, double>> points;
    const double start = random.range(0.0, kTau);
    for (int i = 0; i < lobes; ++i) {
        const double a = start + kTau * i / lobes;
        // The wobble only pulls inwards: at wobble 0.2, a draw of 0.5 gives 0.9 of the radius.
        const double k = 1.0 - wobble + wobble * random.unit();
        points.emplace_back(x + std::cos(a) * rx * k, y + std::sin(a) * ry * k);
    }
    smoothClosed(cr, points);
}

void rockPath(cairo_t* cr, double x, double y, double rx, double ry, levelgen::Random& random, int corners,
              double wobble)
{
    const double start = random.range(0.0, kTau);
    for (int i = 0; i < corners; ++i) {
        // The jitter is at most a quarter step either way, so neighbouring corners stay at least
        // half a step apart and in order. With 8 corners the step is 45 degrees and the smallest
        // gap 22.5.
        const double a = start + kTau * (i + random.range(-0.25, 0.25)) / corners;
        const double k = 1.0 - wobble + wobble * random.unit();
        const double px = x + std::cos(a) * rx * k;
        const double py = y + std::sin(a) * ry * k;
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double x, double y, double r)
{
    // The highlight sits up and to the left of the centre. The outer circle reaches 1.15 r, so a
    // ball's rim stops just short of the darkest shade on most sides.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.05, x, y, r * 1.15);
    const Rgb hi = lighter(base, 0.35);
    const Rgb lo = darker(base, 0.18);
    cairo_pattern_add_color_stop_rgb(gradient, 0.0, hi.r / 255.0, hi.g / 255.0, hi.b / 255.0);
    cairo_pattern_add_color_stop_rgb(gradient, 0.55, base.r / 255.0, base.g / 255.0, base.b / 255.0);
    cairo_pattern_add_color_stop_rgb(gradient, 1.0, lo.r / 255.0, lo.g / 255.0, lo.b / 255.0);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this releases only the one created
    // here.
    cairo_pattern_destroy(gradient);
}

void ball(cairo_t* cr, double x, double y, double r, Rgb base)
{
    circlePath(cr, x, y, r);
    fillShaded(cr, base, x, y, r);
}

}  // namespace trackart
