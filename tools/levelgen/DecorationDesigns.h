#pragma once

#include <span>

namespace levelgen {

/// The picture a decoration frame shows; trackart draws each kind, with the
/// design's variant picking colours and shape details.
enum class Art {
    Balloons, BigWheel, Boat, Bush, Fountain, Lamp, Lake, Popcorn, Rock, SkyBalloon, Stone, Tent, Tree,
    WaterSlide,                                                              // park
    Bear, Bonfire, House, Icicle, Igloo, Penguin, FrozenRiver, Sleigh, Snowdrift, Snowman, SnowTree,  // snow
    Ball, Bar, Chair, Lifebuoy, Lifeguard, Surfboard, Towel, InflatablePool, Palm, Pool, Sunbed,
    Umbrella, BeachTent, Sandcastle,                                          // beach
    LavaPool, LavaIsland, Smoke, BurntTree, Volcano,                          // volcano
    Cactus, Well, Dune, SandRock, Skeleton, Snake, DesertTree,                // desert
};

/// Where a decoration may stand.
enum class Placement {
    Ground,  ///< large flat features (lakes, pools, dunes): placed first, apart from each other
    Object,  ///< everything else standing on the ground
    Water,   ///< boats: on a lake of the same track, or on world 3's sea
};

/// One frame of a world's decoration sheet as designed: its name (frameIndex
/// key), picture, intended drawn size in world units, and how levelgen uses it.
struct DecorationDesign {
    const char* name;
    Art art;
    int variant;
    double width;   ///< intended drawn size (world units); the sheet packer may shrink a world evenly
    double height;
    Placement placement;
    double weight;  ///< how often levelgen picks it
    int maxPerTrack;
    bool fullBleed; ///< the picture fills its frame, so the packer cannot trim it
};

/// The designs of world 1..5 in frame-number order (frame 1 first).
[[nodiscard]] std::span<const DecorationDesign> decorationDesigns(int world);

}  // namespace levelgen
