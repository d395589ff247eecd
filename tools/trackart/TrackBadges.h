#pragma once

#include "tools/trackart/Cairo.h"

namespace trackart {

/// Pixel sizes of the menu pictures: twice the size the menus draw them at
/// (a map at 70 x 70, a title at 120 x 30), for sharp high-density screens.
inline constexpr int kMapPixels = 140;
inline constexpr int kTitleWidth = 240;
inline constexpr int kTitleHeight = 60;

/// A track's map for the menus: the road's shape in its colours on a
/// transparent square (the menus put a disc of the world's colour behind),
/// with the start line chequered and an arrow giving the driving direction.
[[nodiscard]] Surface drawTrackMap(int world, int track);

/// A track's title for the menus: its number on a disc of the world's colour
/// and its name, white with a dark outline, on a transparent strip.
[[nodiscard]] Surface drawTrackTitle(int world, int track);

}  // namespace trackart
