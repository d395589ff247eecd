#pragma once

#include "levels/WorldTheme.h"

#include <cstdint>
#include <span>

namespace trackart {

using levels::Rgb;

/// The colours of a world's track pictures and maps. Road colours and wall
/// (kerb) colours are kept far apart, so that a picture's pixels can be told
/// apart by colour alone (the picture checks rely on that).
struct WorldPalette {
    Rgb road;       ///< road surface
    Rgb roadDark;   ///< tyre marks and edge shade
    Rgb roadLight;  ///< centre dashes
    Rgb paint;      ///< start grid boxes
    Rgb kerbA;      ///< kerb stripes, first colour
    Rgb kerbB;      ///< kerb stripes, second colour
    bool centreDashes = false;
};

[[nodiscard]] const WorldPalette& worldPalette(int world);

/// What a pixel of a track picture shows.
enum class PixelKind { Road, Wall, OffRoad };

/// Classifies a pixel of world W's track picture, given as Cairo stores it
/// (premultiplied): transparent is off-road; otherwise the nearest road
/// colour or blend of the two kerb colours decides between road and wall.
[[nodiscard]] PixelKind classifyPixel(int world, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

/// Width of the kerb drawn along each edge, on the wall side (world units).
inline constexpr double kKerbWidth = 24.0;
/// Length of one kerb stripe along the edge.
inline constexpr double kKerbStripe = 36.0;

}  // namespace trackart
