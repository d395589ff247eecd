#pragma once

#include <cairo.h>

#include <cstdint>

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
