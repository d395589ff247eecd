#pragma once

#include <string_view>

namespace server {

// Limits of what the server takes from the game.
inline constexpr long long kMaxUserId = 999'999'999'999LL;
inline constexpr int kMaxCar = 102;
inline constexpr int kMaxIcon = 44;
inline constexpr long long kMaxWins = 1'000'000'000LL;

inline constexpr std::size_t kMaxServicesIdBytes = 128;

/// A player name the server keeps and shows as it is: what the shared name
/// rule makes of it (cleaned, not empty, at most names::kMaxChars
/// characters) and nothing that could break an answer.
[[nodiscard]] bool isValidName(std::string_view name);

/// Names of the form "Player" + digits belong to the fallback names; a
/// player may only hold their own. Names that begin with "Skidlark" belong
/// to the house players. Look-alikes of either count too.
[[nodiscard]] bool isReservedName(std::string_view name);
/// Whether `name` is, or looks like, the fallback name `fallback`.
[[nodiscard]] bool isOwnFallback(std::string_view name, std::string_view fallback);

/// A game-services player id: letters, digits and . _ : - only.
[[nodiscard]] bool isValidServicesId(std::string_view id);

/// The secret handed out at registration: 32 lower-case hex digits.
[[nodiscard]] bool isWellFormedKey(std::string_view key);

}  // namespace server
