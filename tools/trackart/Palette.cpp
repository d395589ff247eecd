#include "tools/trackart/Palette.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>

namespace trackart {

namespace {

constexpr std::array<WorldPalette, 5> kPalettes{{
    // Park: blue-grey asphalt, red and white kerbs.
    {{96, 104, 122}, {80, 87, 104}, {128, 136, 154}, {255, 226, 92}, {232, 56, 50}, {250, 250, 250}, true},
    // Snow: packed ice-blue snow, red and white kerbs.
    {{150, 174, 200}, {128, 152, 180}, {176, 196, 218}, {255, 170, 40}, {222, 40, 52}, {255, 255, 255}, false},
    // Beach: warm asphalt, red and white kerbs.
    {{112, 108, 118}, {94, 90, 100}, {142, 138, 148}, {255, 232, 110}, {236, 72, 58}, {252, 252, 252}, true},
    // Volcano: ash-grey road, yellow and charcoal hazard kerbs.
    {{122, 110, 106}, {104, 93, 90}, {146, 134, 128}, {255, 250, 210}, {255, 204, 0}, {36, 30, 30}, false},
    // Desert: packed dirt, red and white kerbs.
    {{196, 142, 86}, {174, 122, 70}, {214, 162, 106}, {255, 214, 40}, {206, 46, 38}, {255, 255, 255}, false},
}};

int distance2(Rgb c, int r, int g, int b)
{
    return (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b);
}

/// Squared distance from a colour to the blends between two colours (the
/// anti-aliased seams where kerb stripes meet).
double blendDistance2(Rgb a, Rgb b, int r, int g, int bl)
{
    const double dr = b.r - a.r;
    const double dg = b.g - a.g;
    const double db = b.b - a.b;
    const double len2 = dr * dr + dg * dg + db * db;
    double t = len2 > 0 ? ((r - a.r) * dr + (g - a.g) * dg + (bl - a.b) * db) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double er = a.r + dr * t - r;
    const double eg = a.g + dg * t - g;
    const double eb = a.b + db * t - bl;
    return er * er + eg * eg + eb * eb;
}

}  // namespace

const WorldPalette& worldPalette(int world)
{
    const int index = world >= 1 && world <= 5 ? world - 1 : 0;
    return kPalettes[static_cast<std::size_t>(index)];
}

PixelKind classifyPixel(int world, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    if (a < 128) {
        return PixelKind::OffRoad;
    }
    // Cairo stores premultiplied colour: undo it before comparing.
    const int ur = a == 255 ? r : r * 255 / a;
    const int ug = a == 255 ? g : g * 255 / a;
    const int ub = a == 255 ? b : b * 255 / a;
    const WorldPalette& p = worldPalette(world);
    int bestRoad = std::numeric_limits<int>::max();
    for (const Rgb c : {p.road, p.roadDark, p.roadLight, p.paint}) {
        bestRoad = std::min(bestRoad, distance2(c, ur, ug, ub));
    }
    const double bestWall = blendDistance2(p.kerbA, p.kerbB, ur, ug, ub);
    return bestRoad <= bestWall ? PixelKind::Road : PixelKind::Wall;
}

}  // namespace trackart
