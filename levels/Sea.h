#pragma once

#include <optional>

namespace levels {

/// Where world 3's sea square lies for one track: its centre in world
/// coordinates and its rotation in degrees (clockwise), so that the sea lies
/// along one side of the track picture.
struct SeaPlacement {
    int x = 0;
    int y = 0;
    int rotation = 0;
    friend bool operator==(const SeaPlacement&, const SeaPlacement&) = default;
};

/// The sea of a track; nullopt for every world but 3 (kSeaWorld) and for
/// unknown tracks. Nine rows, one per track, from levels/world3/sea.json.
[[nodiscard]] std::optional<SeaPlacement> seaPlacement(int world, int track);

}  // namespace levels
