#pragma once

#include <string>
#include <string_view>

namespace online {

/// One request to the race server: the script (with its pool prefix already
/// applied) and the form body, fields in the order the server expects.
struct Request {
    std::string script;
    std::string body;

    bool operator==(const Request&) const = default;
};

/// Who is asking: the player's id and the secret the server handed out at
/// registration. Every body that names the player ends with "key".
struct Player {
    long long userId = 0;
    std::string key;
};

/// Registration of a new player. `servicesName` is the game-services name
/// (cleaned here) or empty when none was obtained; `servicesId` likewise.
[[nodiscard]] Request insertUser(int car, std::string_view servicesName,
                                 std::string_view servicesId, int icon);

/// The loader's opponent fetch for a registered player.
[[nodiscard]] Request downloadFromLoader(std::string_view gameMode, int world, int track,
                                         const Player& player, std::string_view userName,
                                         std::string_view servicesId, long long wins);

/// The loader's opponent fetch right after registration.
[[nodiscard]] Request downloadAfterRegistration(std::string_view gameMode, int world, int track,
                                                const Player& player, long long wins);

/// The track selection's opponent fetch for the chosen track.
[[nodiscard]] Request downloadForTrack(std::string_view gameMode, int world, int track,
                                       const Player& player);

/// A run picked from the track leaderboard, by its race id.
[[nodiscard]] Request download2(std::string_view gameMode, std::string_view raceId);

/// A track leaderboard page.
[[nodiscard]] Request getRaces2(std::string_view gameMode, int world, int track,
                                const Player& player);

/// The wins leaderboard page (one table for both modes).
[[nodiscard]] Request getWins(const Player& player);

/// The player's positions on all 45 boards of `gameMode`'s pool.
[[nodiscard]] Request getPos(const Player& player, std::string_view gameMode);

/// Upload of a new best run. `runBase64` is the base64 text of every byte of
/// "data.txt"; `raceTime` its time text.
[[nodiscard]] Request create(std::string_view gameMode, std::string_view runBase64,
                             std::string_view raceTime, int world, int track,
                             const Player& player, long long wins);

/// The car the player now races with.
[[nodiscard]] Request updateCar(int car, const Player& player);

/// A new name (cleaned here; may be empty) and avatar icon.
[[nodiscard]] Request updateUserName(const Player& player, std::string_view name, int icon);

}  // namespace online
