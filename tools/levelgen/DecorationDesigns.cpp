/*
 * Holds one table of decoration designs per world and hands out the right one by world number. A
 * row's position is its identity: row i describes frame i + 1 of that world's sheet, and
 * decorationCatalogue pairs the two by index and gives up when the counts differ. Rows must
 * therefore be added, removed or moved together with the sheet's frames. The placing code reads
 * art, placement, weight and maxPerTrack from here, but takes the real sizes from the packed
 * sheet, not from width and height.
 */
#include "tools/levelgen/DecorationDesigns.h"

#include <array>

namespace levelgen {

namespace {

// Short names keep the table rows on one line. Ground rows are drawn from first, between one and
// six times a track, and an object keeps a wider distance from them than from another object of
// the same size.
constexpr Placement G = Placement::Ground;
// Object rows fill whatever count the ground and water rows leave over. A world needs enough of
// them with room under their caps, because placeDecorations fails as a whole when no further
// object can be placed.
constexpr Placement O = Placement::Object;
// Water rows are used only when the track has a sea or a picture of kind Art::Lake has already
// been placed. Pools, frozen rivers and lava do not count as lakes.
constexpr Placement W = Placement::Water;
// An ordinary cap that pickKind compares like any other, just set high; it is counted per frame,
// not per art. Weights are per frame too, and compete only within one placement. In the park the
// object weights add up to 47.05, of which the ten trees at 2.5 hold 25, so while no cap is
// reached about 53% of the object draws give a tree and about 0.5% the big wheel at 0.25.
constexpr int kMany = 1000;

// Frame numbers follow the object scale table: a frame drawn at a small scale
// is a large picture of a small thing (world 3's beach chairs at 0.05).

constexpr std::array<DecorationDesign, 38> kPark{{
    {"balloon1", Art::Balloons, 0, 70, 78, O, 0.6, 3, false},
    {"balloon2", Art::Balloons, 1, 56, 62, O, 0.6, 3, false},
    {"balloon3", Art::Balloons, 2, 60, 66, O, 0.6, 3, false},
    {"bigwheel", Art::BigWheel, 0, 250, 250, O, 0.25, 1, false},
    {"boat1", Art::Boat, 0, 38, 64, W, 1.0, 4, false},
    {"boat2", Art::Boat, 1, 40, 72, W, 1.0, 4, false},
    {"bush1", Art::Bush, 0, 60, 56, O, 2.0, kMany, false},
    {"bush2", Art::Bush, 1, 56, 50, O, 2.0, kMany, false},
    {"bush3", Art::Bush, 2, 72, 64, O, 2.0, kMany, false},
    {"bush4", Art::Bush, 3, 46, 44, O, 2.0, kMany, false},
    {"fountain", Art::Fountain, 0, 140, 140, O, 0.3, 1, false},
    {"lamp1", Art::Lamp, 0, 40, 40, O, 1.2, kMany, false},
    {"lamp2", Art::Lamp, 1, 44, 44, O, 1.2, kMany, false},
    {"lake1", Art::Lake, 0, 420, 300, G, 0.5, 2, false},
    {"lake2", Art::Lake, 1, 340, 260, G, 0.5, 2, false},
    {"popcorn", Art::Popcorn, 0, 56, 56, O, 0.5, 2, false},
    {"rock1", Art::Rock, 0, 50, 44, O, 1.2, kMany, false},
    {"rock2", Art::Rock, 1, 64, 54, O, 1.2, kMany, false},
    {"rock3", Art::Rock, 2, 40, 36, O, 1.2, kMany, false},
    {"rock4", Art::Rock, 3, 56, 50, O, 1.2, kMany, false},
    {"skyballoon1", Art::SkyBalloon, 0, 110, 110, O, 0.4, 2, false},
    {"skyballoon2", Art::SkyBalloon, 1, 120, 120, O, 0.4, 2, false},
    {"skyballoon3", Art::SkyBalloon, 2, 100, 100, O, 0.4, 2, false},
    {"stone1", Art::Stone, 0, 36, 36, O, 1.0, kMany, true},
    {"stone2", Art::Stone, 1, 30, 30, O, 1.0, kMany, true},
    {"tent", Art::Tent, 0, 190, 190, O, 0.3, 1, false},
    {"tree1", Art::Tree, 0, 110, 110, O, 2.5, kMany, false},
    {"tree2", Art::Tree, 1, 130, 130, O, 2.5, kMany, false},
    {"tree3", Art::Tree, 2, 96, 96, O, 2.5, kMany, false},
    {"tree4", Art::Tree, 3, 150, 150, O, 2.5, kMany, false},
    {"tree5", Art::Tree, 4, 120, 120, O, 2.5, kMany, false},
    {"tree6", Art::Tree, 5, 100, 100, O, 2.5, kMany, false},
    {"tree7", Art::Tree, 6, 140, 140, O, 2.5, kMany, false},
    {"tree8", Art::Tree, 7, 90, 90, O, 2.5, kMany, false},
    {"tree9", Art::Tree, 8, 118, 118, O, 2.5, kMany, false},
    {"tree10", Art::Tree, 9, 108, 108, O, 2.5, kMany, false},
    {"waterslide1", Art::WaterSlide, 0, 240, 150, O, 0.25, 1, false},
    {"waterslide2", Art::WaterSlide, 1, 220, 140, O, 0.25, 1, false},
}};

// World 2 has no Water rows, so no boats are placed there. Its only ground features are the two
// rivers, at most two of each, so a track gets four at most even when more are asked for. Rock
// variants run on from the park's 0 to 3 with 4 to 6: the variant, not the name, tells the
// pictures apart, as "rock1" occurs in several worlds. Houses draw the snowman as their companion,
// and once its cap of 3 is reached they stand alone.
constexpr std::array<DecorationDesign, 28> kSnow{{
    {"bear", Art::Bear, 0, 60, 60, O, 0.4, 2, false},
    {"bonfire", Art::Bonfire, 0, 40, 40, O, 0.5, 2, false},
    {"house1", Art::House, 0, 150, 120, O, 0.5, 2, false},
    {"house2", Art::House, 1, 130, 110, O, 0.5, 2, false},
    {"house3", Art::House, 2, 140, 115, O, 0.5, 2, false},
    {"icicle1", Art::Icicle, 0, 40, 40, O, 1.0, kMany, false},
    {"icicle2", Art::Icicle, 1, 34, 34, O, 1.0, kMany, false},
    {"icicle3", Art::Icicle, 2, 46, 46, O, 1.0, kMany, false},
    {"igloo", Art::Igloo, 0, 130, 130, O, 0.4, 2, false},
    {"penguin1", Art::Penguin, 0, 30, 30, O, 1.0, kMany, false},
    {"penguin2", Art::Penguin, 1, 20, 20, O, 1.0, kMany, false},
    {"penguin3", Art::Penguin, 2, 22, 22, O, 1.0, kMany, false},
    {"river1", Art::FrozenRiver, 0, 420, 160, G, 0.6, 2, false},
    {"river2", Art::FrozenRiver, 1, 360, 140, G, 0.6, 2, false},
    {"rock1", Art::Rock, 4, 40, 36, O, 1.2, kMany, false},
    {"rock2", Art::Rock, 5, 60, 52, O, 1.2, kMany, false},
    {"rock3", Art::Rock, 6, 44, 40, O, 1.2, kMany, false},
    {"sleigh", Art::Sleigh, 0, 36, 56, O, 0.4, 2, false},
    {"snowdrift1", Art::Snowdrift, 0, 90, 60, O, 1.5, kMany, false},
    {"snowdrift2", Art::Snowdrift, 1, 110, 70, O, 1.5, kMany, false},
    {"snowdrift3", Art::Snowdrift, 2, 80, 52, O, 1.5, kMany, false},
    {"snowman", Art::Snowman, 0, 50, 50, O, 0.6, 3, false},
    {"tree1", Art::SnowTree, 0, 100, 100, O, 2.5, kMany, false},
    {"tree2", Art::SnowTree, 1, 90, 90, O, 2.5, kMany, false},
    {"tree3", Art::SnowTree, 2, 110, 110, O, 2.5, kMany, false},
    {"tree4", Art::SnowTree, 3, 130, 130, O, 2.5, kMany, false},
    {"tree5", Art::SnowTree, 4, 90, 90, O, 2.5, kMany, false},
    {"tree6", Art::SnowTree, 5, 150, 150, O, 2.5, kMany, false},
}};

// The numbered names do not run in one block here: "towel4" is frame 28 and "palm7" frame 52, far
// from their siblings, so sorting the rows by name would give frames the wrong design. Boats have
// no tight cap because a sea track asks for one boat per ten decorations. An umbrella picks its
// companions from eight sunbeds, four towels and four chairs, all of weight 1.0, so half of those
// draws give a sunbed. The tent is Art::BeachTent, which has no companions, unlike the park's
// Art::Tent.
constexpr std::array<DecorationDesign, 52> kBeach{{
    {"ball", Art::Ball, 0, 18, 18, O, 0.5, 2, false},
    {"bar", Art::Bar, 0, 110, 80, O, 0.3, 1, false},
    {"boat1", Art::Boat, 2, 44, 100, W, 1.0, kMany, false},
    {"boat2", Art::Boat, 3, 40, 90, W, 1.0, kMany, false},
    {"boat3", Art::Boat, 4, 48, 110, W, 1.0, kMany, false},
    {"chair1", Art::Chair, 0, 14, 20, O, 1.0, kMany, false},
    {"chair2", Art::Chair, 1, 14, 20, O, 1.0, kMany, false},
    {"chair3", Art::Chair, 2, 14, 20, O, 1.0, kMany, false},
    {"chair4", Art::Chair, 3, 14, 20, O, 1.0, kMany, false},
    {"lifebuoy1", Art::Lifebuoy, 0, 14, 14, O, 0.6, kMany, false},
    {"lifebuoy2", Art::Lifebuoy, 1, 14, 14, O, 0.6, kMany, false},
    {"lifebuoy3", Art::Lifebuoy, 2, 14, 14, O, 0.6, kMany, false},
    {"lifebuoy4", Art::Lifebuoy, 3, 14, 14, O, 0.6, kMany, false},
    {"lifeguard", Art::Lifeguard, 0, 60, 60, O, 0.3, 1, false},
    {"surfboard1", Art::Surfboard, 0, 10, 36, O, 0.8, kMany, false},
    {"surfboard2", Art::Surfboard, 1, 10, 36, O, 0.8, kMany, false},
    {"surfboard3", Art::Surfboard, 2, 10, 36, O, 0.8, kMany, false},
    {"towel1", Art::Towel, 0, 16, 28, O, 1.0, kMany, false},
    {"towel2", Art::Towel, 1, 16, 28, O, 1.0, kMany, false},
    {"towel3", Art::Towel, 2, 16, 28, O, 1.0, kMany, false},
    {"inflatablepool", Art::InflatablePool, 0, 70, 70, O, 0.4, 2, false},
    {"palm1", Art::Palm, 0, 96, 96, O, 2.5, kMany, false},
    {"palm2", Art::Palm, 1, 84, 84, O, 2.5, kMany, false},
    {"palm3", Art::Palm, 2, 110, 110, O, 2.5, kMany, false},
    {"pool1", Art::Pool, 0, 220, 130, G, 0.5, 2, false},
    {"pool2", Art::Pool, 1, 180, 180, G, 0.5, 2, false},
    {"pool3", Art::Pool, 2, 240, 110, G, 0.5, 2, false},
    {"towel4", Art::Towel, 3, 16, 28, O, 1.0, kMany, false},
    {"sunbed1", Art::Sunbed, 0, 20, 40, O, 1.0, kMany, false},
    {"sunbed2", Art::Sunbed, 1, 20, 40, O, 1.0, kMany, false},
    {"sunbed3", Art::Sunbed, 2, 20, 40, O, 1.0, kMany, false},
    {"sunbed4", Art::Sunbed, 3, 20, 40, O, 1.0, kMany, false},
    {"umbrella1", Art::Umbrella, 0, 36, 36, O, 1.2, kMany, false},
    {"tent", Art::BeachTent, 0, 80, 80, O, 0.3, 1, false},
    {"sandcastle", Art::Sandcastle, 0, 60, 60, O, 0.4, 2, false},
    {"palm4", Art::Palm, 3, 100, 100, O, 2.5, kMany, false},
    {"umbrella2", Art::Umbrella, 1, 36, 36, O, 1.2, kMany, false},
    {"umbrella3", Art::Umbrella, 2, 36, 36, O, 1.2, kMany, false},
    {"umbrella4", Art::Umbrella, 3, 36, 36, O, 1.2, kMany, false},
    {"umbrella5", Art::Umbrella, 4, 36, 36, O, 1.2, kMany, false},
    {"umbrella6", Art::Umbrella, 5, 36, 36, O, 1.2, kMany, false},
    {"umbrella7", Art::Umbrella, 6, 36, 36, O, 1.2, kMany, false},
    {"umbrella8", Art::Umbrella, 7, 36, 36, O, 1.2, kMany, false},
    {"sunbed5", Art::Sunbed, 4, 20, 40, O, 1.0, kMany, false},
    {"sunbed6", Art::Sunbed, 5, 20, 40, O, 1.0, kMany, false},
    {"sunbed7", Art::Sunbed, 6, 20, 40, O, 1.0, kMany, false},
    {"sunbed8", Art::Sunbed, 7, 20, 40, O, 1.0, kMany, false},
    {"palm5", Art::Palm, 4, 90, 90, O, 2.5, kMany, false},
    {"palm6", Art::Palm, 5, 104, 104, O, 2.5, kMany, false},
    {"waterslide1", Art::WaterSlide, 2, 220, 140, O, 0.25, 1, false},
    {"waterslide2", Art::WaterSlide, 3, 200, 130, O, 0.25, 1, false},
    {"palm7", Art::Palm, 6, 100, 100, O, 2.5, kMany, false},
}};

// Lava pools and islands are both Ground, so they keep apart from each other like any two ground
// features; an island is not put inside a pool. Ten such frames with a cap of 3 leave plenty for
// the six draws a track makes at most. The four volcanoes share a weight of 1.4 out of 35.8, about
// 4% of the object draws. Smoke comes beside a volcano as its companion, but is also drawn by
// itself as a plain object.
constexpr std::array<DecorationDesign, 36> kVolcano{{
    {"lava1", Art::LavaPool, 0, 300, 220, G, 0.6, 3, false},
    {"lava2", Art::LavaPool, 1, 260, 200, G, 0.6, 3, false},
    {"lava3", Art::LavaPool, 2, 220, 180, G, 0.6, 3, false},
    {"lava4", Art::LavaPool, 3, 320, 200, G, 0.6, 3, false},
    {"lava5", Art::LavaPool, 4, 200, 160, G, 0.6, 3, false},
    {"lava6", Art::LavaPool, 5, 240, 240, G, 0.6, 3, false},
    {"island1", Art::LavaIsland, 0, 240, 180, G, 0.6, 3, false},
    {"island2", Art::LavaIsland, 1, 200, 160, G, 0.6, 3, false},
    {"island3", Art::LavaIsland, 2, 260, 200, G, 0.6, 3, false},
    {"island4", Art::LavaIsland, 3, 180, 150, G, 0.6, 3, false},
    {"rock1", Art::Rock, 8, 60, 52, O, 2.0, kMany, false},
    {"rock2", Art::Rock, 9, 80, 66, O, 2.0, kMany, false},
    {"rock3", Art::Rock, 10, 46, 40, O, 2.0, kMany, false},
    {"rock4", Art::Rock, 11, 100, 80, O, 2.0, kMany, false},
    {"rock5", Art::Rock, 12, 56, 50, O, 2.0, kMany, false},
    {"rock6", Art::Rock, 13, 70, 60, O, 2.0, kMany, false},
    {"rock7", Art::Rock, 14, 40, 36, O, 2.0, kMany, false},
    {"rock8", Art::Rock, 15, 90, 74, O, 2.0, kMany, false},
    {"rock9", Art::Rock, 16, 110, 90, O, 2.0, kMany, false},
    {"smoke1", Art::Smoke, 0, 100, 100, O, 0.8, kMany, false},
    {"smoke2", Art::Smoke, 1, 84, 84, O, 0.8, kMany, false},
    {"smoke3", Art::Smoke, 2, 110, 110, O, 0.8, kMany, false},
    {"smoke4", Art::Smoke, 3, 76, 76, O, 0.8, kMany, false},
    {"smoke5", Art::Smoke, 4, 96, 96, O, 0.8, kMany, false},
    {"smoke6", Art::Smoke, 5, 90, 90, O, 0.8, kMany, false},
    {"smoke7", Art::Smoke, 6, 70, 70, O, 0.8, kMany, false},
    {"tree1", Art::BurntTree, 0, 100, 100, O, 1.8, kMany, false},
    {"tree2", Art::BurntTree, 1, 120, 120, O, 1.8, kMany, false},
    {"tree3", Art::BurntTree, 2, 86, 86, O, 1.8, kMany, false},
    {"tree4", Art::BurntTree, 3, 130, 130, O, 1.8, kMany, false},
    {"tree5", Art::BurntTree, 4, 96, 96, O, 1.8, kMany, false},
    {"tree6", Art::BurntTree, 5, 110, 110, O, 1.8, kMany, false},
    {"volcano1", Art::Volcano, 0, 320, 320, O, 0.35, 2, false},
    {"volcano2", Art::Volcano, 1, 280, 280, O, 0.35, 2, false},
    {"volcano3", Art::Volcano, 2, 360, 360, O, 0.35, 2, false},
    {"volcano4", Art::Volcano, 3, 260, 260, O, 0.35, 2, false},
}};

constexpr std::array<DecorationDesign, 30> kDesert{{
    {"cactus1", Art::Cactus, 0, 50, 50, O, 2.0, kMany, false},
    {"cactus2", Art::Cactus, 1, 60, 60, O, 2.0, kMany, false},
    {"cactus3", Art::Cactus, 2, 44, 44, O, 2.0, kMany, false},
    {"cactus4", Art::Cactus, 3, 70, 70, O, 2.0, kMany, false},
    {"cactus5", Art::Cactus, 4, 40, 40, O, 2.0, kMany, false},
    {"cactus6", Art::Cactus, 5, 56, 56, O, 2.0, kMany, false},
    {"well", Art::Well, 0, 60, 60, O, 0.3, 1, false},
    {"dune1", Art::Dune, 0, 300, 160, G, 0.7, 3, false},
    {"dune2", Art::Dune, 1, 260, 140, G, 0.7, 3, false},
    {"dune3", Art::Dune, 2, 340, 180, G, 0.7, 3, false},
    {"dune4", Art::Dune, 3, 220, 120, G, 0.7, 3, false},
    {"dune5", Art::Dune, 4, 280, 150, G, 0.7, 3, false},
    {"house", Art::House, 3, 150, 130, O, 0.3, 1, false},
    {"rock1", Art::SandRock, 0, 70, 60, O, 1.5, kMany, false},
    {"rock2", Art::SandRock, 1, 50, 44, O, 1.5, kMany, false},
    {"rock3", Art::SandRock, 2, 80, 66, O, 1.5, kMany, false},
    {"rock4", Art::SandRock, 3, 60, 52, O, 1.5, kMany, false},
    {"rock5", Art::SandRock, 4, 40, 36, O, 1.5, kMany, false},
    {"rock6", Art::SandRock, 5, 90, 76, O, 1.5, kMany, false},
    {"rock7", Art::SandRock, 6, 56, 50, O, 1.5, kMany, false},
    {"rock8", Art::SandRock, 7, 76, 64, O, 1.5, kMany, false},
    {"rock9", Art::SandRock, 8, 46, 40, O, 1.5, kMany, false},
    {"skeleton", Art::Skeleton, 0, 50, 30, O, 0.3, 2, false},
    {"snake", Art::Snake, 0, 50, 50, O, 0.4, 2, false},
    {"tree1", Art::DesertTree, 0, 110, 110, O, 1.5, kMany, false},
    {"tree2", Art::DesertTree, 1, 90, 90, O, 1.5, kMany, false},
    {"tree3", Art::DesertTree, 2, 130, 130, O, 1.5, kMany, false},
    {"tree4", Art::DesertTree, 3, 100, 100, O, 1.5, kMany, false},
    {"tree5", Art::DesertTree, 4, 120, 120, O, 1.5, kMany, false},
    {"tree6", Art::DesertTree, 5, 96, 96, O, 1.5, kMany, false},
}};

}  // namespace

// The span points into the constant tables, which live as long as the program, so callers may keep
// it and the name pointers without copying.
std::span<const DecorationDesign> decorationDesigns(int world)
{
    switch (world) {
    case 1: return kPark;
    case 2: return kSnow;
    case 3: return kBeach;
    case 4: return kVolcano;
    case 5: return kDesert;
    // An unknown world gets an empty span rather than an error, and decorationCatalogue then
    // yields an empty catalogue as well.
    default: return {};
    }
}

}  // namespace levelgen
