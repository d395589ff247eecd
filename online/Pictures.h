#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/display/Transform.h"

namespace online {

// Picture names and colours the online screens draw with. Numbers come from
// the record or the server; out of range they fall back to 1, so no value
// can name another file.

inline constexpr int kWorlds = 5;
inline constexpr int kTracksPerWorld = 9;
inline constexpr int kIcons = 44;

[[nodiscard]] std::string carImage(long long car);
[[nodiscard]] std::string iconImage(long long icon);
/// "images/worldW/mapT.png" and "images/worldW/titleT.png".
[[nodiscard]] std::string trackMapImage(int world, int track);
[[nodiscard]] std::string trackTitleImage(int world, int track);

/// The colour of a world's track discs, and of its panel in the track list.
[[nodiscard]] eng::Color worldColour(int world);
[[nodiscard]] eng::Color worldPanelColour(int world);

/// The first `maxChars` characters (not bytes) of a name, with "..." when it
/// was longer.
[[nodiscard]] std::string shortName(std::string_view name, std::size_t maxChars);

}  // namespace online
