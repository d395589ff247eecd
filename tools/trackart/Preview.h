#pragma once

#include "tools/trackart/Cairo.h"

namespace trackart {

/// A picture of a track as the race scene layers it (ground colour, world
/// 3's sea, the track's shadow, the decorations, the track picture), over the
/// track picture's square, `size` pixels wide. For looking at tracks; the
/// game composes its own scene. Null if the level data is missing.
[[nodiscard]] Surface drawTrackPreview(int world, int track, int size);

}  // namespace trackart
