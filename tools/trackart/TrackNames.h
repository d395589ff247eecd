#pragma once

namespace trackart {

/// The name shown on a track's title picture, e.g. "Fairground" for world 1, track 3.
[[nodiscard]] const char* trackName(int world, int track);

}  // namespace trackart
