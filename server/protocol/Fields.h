#pragma once

#include <string_view>

namespace server {

// Limits of what the server takes from the game.
inline constexpr long long kMaxUserId = 999'999'999'999LL;
inline constexpr int kMaxCar = 102;
inline constexpr int kMaxIcon = 44;
inline constexpr long long kMaxWins = 1'000'000'000LL;
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxServicesIdBytes = 128;

/// A player name the server keeps and shows: at most 64 bytes of UTF-8,
/// none of the characters the game's name rule removes or replaces, nothing
/// that could break an answer, and not only spaces.
[[nodiscard]] bool isValidName(std::string_view name);

/// Names of the form "Player" + digits belong to the fallback names; a
/// player may only hold their own. Names that begin with "Skidlark" belong
/// to the house players. `name` is a name key (letters folded).
[[nodiscard]] bool isReservedName(std::string_view name);

/// A game-services player id: letters, digits and . _ : - only.
[[nodiscard]] bool isValidServicesId(std::string_view id);

/// The secret handed out at registration: 32 lower-case hex digits.
[[nodiscard]] bool isWellFormedKey(std::string_view key);

}  // namespace server
