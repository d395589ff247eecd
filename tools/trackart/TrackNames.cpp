/*
 * Looks up a track's display name in a fixed table of five worlds with nine tracks each.
 */
#include "tools/trackart/TrackNames.h"

#include <array>

namespace trackart {

namespace {

// Rows are worlds and columns tracks, both shifted down by one from the numbers callers use.
constexpr std::array<std::array<const char*, 9>, 5> kNames{{
    {"Sunny Loop", "Daisy Dash", "Fairground", "Lakeside", "Balloon Bend", "Maple Ring", "Carousel", "Big Wheel",
     "Park Master"},
    {"First Frost", "Snowball", "Igloo Run", "Penguin Bay", "Sleigh Ride", "Icicle Alley", "Blizzard", "Polar Twist",
     "Frozen Crown"},
    {"Sandy Start", "Palm Drive", "Seashell", "Surf Side", "Lifeguard", "Coral Coast", "Sunset Strip", "Tidal Turns",
     "Beach King"},
    {"Ash Valley", "Ember Road", "Lava Lane", "Cinder Loop", "Magma Mile", "Smoke Ridge", "Fire Fangs", "Inferno",
     "Eruption"},
    {"Dry Creek", "Dune Dash", "Cactus Run", "Red Canyon", "Sandstorm", "Old Well", "Rattlesnake", "Mirage",
     "Desert Fox"},
}};

}  // namespace

// Numbers outside the table give an empty string, never null. The text is a literal, so the
// pointer stays valid and must not be freed.
const char* trackName(int world, int track)
{
    if (world < 1 || world > 5 || track < 1 || track > 9) {
        return "";
    }
    return kNames[static_cast<std::size_t>(world - 1)][static_cast<std::size_t>(track - 1)];
}

}  // namespace trackart
