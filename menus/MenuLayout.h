#pragma once

#include <string>

#include "engine/display/Transform.h"

namespace eng {
class Box;
}

namespace menus {

/// Where the menu's pieces stand (content units, 320 × 480) and the picture
/// names built from record values.
namespace layout {

inline constexpr eng::Color kInk{26 / 255.0f, 36 / 255.0f, 64 / 255.0f, 1};

// Top line.
inline constexpr float kTitleX = 82;
inline constexpr float kTitleY = 27;
inline constexpr float kCoinY = 16;
inline constexpr float kNitroY = 40;
inline constexpr float kCoinAloneY = (kCoinY + kNitroY) / 2;  ///< no-nitro mode: between the two lines

// Header strip (a white band) and the track disc in its middle.
inline constexpr float kStripY = 102;
inline constexpr float kStripHeight = 100;
inline constexpr float kAvatarY = 80;
inline constexpr float kNameY = 116;
inline constexpr float kRankY = 137;
inline constexpr float kOwnAvatarX = 52;
inline constexpr float kOpponentAvatarX = 268;
inline constexpr float kDiscY = 92;
inline constexpr float kLabelY = 150;

// The two cars.
inline constexpr float kCarsY = 207;
inline constexpr float kOwnCarX = 60;
inline constexpr float kOpponentCarX = 260;

// Ground with the play button on its top edge and the 3 × 2 button grid.
inline constexpr float kGroundTop = 255;
inline constexpr float kGroundTopAfterDriveOff = 400;
inline constexpr float kGridRow1 = 322;
inline constexpr float kGridRow2 = 396;
inline constexpr float kGridLeft = 75;
inline constexpr float kGridMiddle = 160;
inline constexpr float kGridRight = 245;
inline constexpr float kCountdownY = 442;

}  // namespace layout

/// "images/iconN.png" for an icon number 1..44 (text or number); icon 1 for
/// anything else, so a value from the server can never name another file.
[[nodiscard]] std::string iconImage(const std::string& icon);
/// "images/carN.png" for a car 1..102; car 1 for anything else.
[[nodiscard]] std::string carImage(const std::string& car);

namespace layout {
/// A whole number from the record (number or text of digits) held to lo..hi; lo when absent or unreadable.
[[nodiscard]] int clampedNumber(const eng::Box& record, const char* key, int lo, int hi);
}  // namespace layout

}  // namespace menus
