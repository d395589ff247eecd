/*
 * Turns car, icon, world and track numbers into picture paths and colours, and shortens names for
 * display. The functions keep no state, and a number outside its range is drawn as number 1, so
 * odd server data still gives a path of the usual form.
 */
#include "online/Pictures.h"

namespace online {
namespace {

// Car 102 stays 102, while 0, -5 and 103 all become 1.
long long inRange(long long n, long long hi) { return n >= 1 && n <= hi ? n : 1; }

constexpr int kCars = 102;

}  // namespace

std::string carImage(long long car) { return "images/car" + std::to_string(inRange(car, kCars)) + ".png"; }

std::string iconImage(long long icon) { return "images/icon" + std::to_string(inRange(icon, kIcons)) + ".png"; }

std::string trackMapImage(int world, int track) {
    return "images/world" + std::to_string(inRange(world, kWorlds)) + "/map" +
           std::to_string(inRange(track, kTracksPerWorld)) + ".png";
}

std::string trackTitleImage(int world, int track) {
    return "images/world" + std::to_string(inRange(world, kWorlds)) + "/title" +
           std::to_string(inRange(track, kTracksPerWorld)) + ".png";
}

eng::Color worldColour(int world) {
    switch (world) {
        case 2: return eng::Color::rgb255(255, 255, 255);
        case 3: return eng::Color::rgb255(255, 210, 156);
        case 4: return eng::Color::rgb255(255, 90, 25);
        case 5: return eng::Color::rgb255(255, 230, 165);
        // World 1 and unknown numbers share this colour, matching the fallback of the paths.
        default: return eng::Color::rgb255(51, 237, 31);
    }
}

eng::Color worldPanelColour(int world) {
    // Only world 2 differs, with a light blue tint in place of plain white.
    return world == 2 ? eng::Color::rgb255(210, 255, 255) : worldColour(world);
}

// Cuts only when one character too many begins: with a limit of 3, "abc" stays whole and "abcd"
// becomes "abc...". The dots come on top of the limit, and a multi-byte character is never split.
std::string shortName(std::string_view name, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A UTF-8 character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) {
                return std::string(name.substr(0, i)) + "...";
            }
            ++chars;
        }
    }
    return std::string(name);
}

}  // namespace online
