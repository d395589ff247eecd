#pragma once

#include "tools/trackart/Cairo.h"

namespace trackart {

/// Side of a track picture in pixels; one pixel per world unit.
inline constexpr int kPicturePixels = 3000;

/// Draws the track picture of world W, track T: the road with its kerbs on a
/// transparent ground, one pixel per world unit, so the picture's road edge
/// lies exactly on the wall outlines' edge. Null if the level data is missing.
[[nodiscard]] Surface drawTrackPicture(int world, int track);

}  // namespace trackart
