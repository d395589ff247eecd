#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

namespace artgen {

/// A colour with channels in 0..1. Built from 0xRRGGBB literals.
struct Rgb {
    double r = 0, g = 0, b = 0;

    [[nodiscard]] static constexpr Rgb hex(std::uint32_t v)
    {
        return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
    }
    [[nodiscard]] static constexpr Rgb bytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

    /// Linear blend toward `o` by t (0 keeps this colour).
    [[nodiscard]] constexpr Rgb mix(Rgb o, double t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    [[nodiscard]] constexpr Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    [[nodiscard]] constexpr Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

inline void setColour(cairo_t* cr, Rgb c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

inline void addStop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1.0)
{
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

/// Fills the current path, then strokes its edge.
inline void fillStroke(cairo_t* cr, Rgb fill, Rgb edge, double width)
{
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, edge);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

/// One colour stop of a gradient.
struct Stop {
    double at;
    Rgb colour;
    double alpha = 1.0;
};

/// Fills the current path with a linear gradient from (x0, y0) to (x1, y1);
/// `preserve` keeps the path for a stroke after it.
inline void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
                       std::initializer_list<Stop> stops, bool preserve = false)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const Stop& s : stops) {
        addStop(p, s.at, s.colour, s.alpha);
    }
    cairo_set_source(cr, p);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(p);
}

/// Fills the current path with a radial gradient between two circles.
inline void fillRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1,
                       double r1, std::initializer_list<Stop> stops)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    for (const Stop& s : stops) {
        addStop(p, s.at, s.colour, s.alpha);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

/// The game's palette: the list blues and row pink come from the screens that
/// use them, so generated art sits well on them.
namespace palette {
inline constexpr Rgb white = Rgb::hex(0xffffff);
inline constexpr Rgb ink = Rgb::hex(0x14213d);        // outlines and text edges
inline constexpr Rgb skyLight = Rgb::bytes(0, 185, 255);
inline constexpr Rgb skyDark = Rgb::bytes(0, 132, 211);
inline constexpr Rgb panelBlue = Rgb::bytes(0, 138, 234);
inline constexpr Rgb ownPink = Rgb::bytes(255, 0, 150);
inline constexpr Rgb green = Rgb::hex(0x34c759);
inline constexpr Rgb orange = Rgb::hex(0xff8c1a);
inline constexpr Rgb pink = Rgb::hex(0xff2d8f);
inline constexpr Rgb blue = Rgb::hex(0x1e88ff);
inline constexpr Rgb purple = Rgb::hex(0x8a4dff);
inline constexpr Rgb red = Rgb::hex(0xf03a3a);
inline constexpr Rgb gold = Rgb::hex(0xffc61a);
inline constexpr Rgb goldDeep = Rgb::hex(0xf08a00);
inline constexpr Rgb teal = Rgb::hex(0x14c4b4);
inline constexpr Rgb grey = Rgb::hex(0x8a94a6);
} // namespace palette

} // namespace artgen
