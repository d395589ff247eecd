#pragma once

#include <string>
#include <string_view>

namespace online {

/// Separator words of the race server's answers.
inline constexpr std::string_view kFieldSeparator = "<splitter>";
inline constexpr std::string_view kRowSeparator = "<splatter>";
inline constexpr std::string_view kCountSeparator = "<splotter>";
inline constexpr std::string_view kPositionSeparator = ",";

/// Every script of the race server.
enum class Script {
    InsertUser,
    Download,
    Download2,
    GetRaces2,
    GetWins,
    GetPos,
    Create,
    UpdateCar,
    UpdateUserName,
};

/// True for the four scripts that belong to a race pool and so carry the game
/// mode in front of their name.
[[nodiscard]] bool isPoolScript(Script script);

/// The script's file name on the server; pool scripts get `gameMode` ("" or
/// "x") in front, the shared ones never do.
[[nodiscard]] std::string scriptName(Script script, std::string_view gameMode);

/// A player name as the game sends and keeps it: the shared name rule
/// (names/PlayerName.h), which also removes ' , / and " and turns ? and &
/// into spaces, so the name cannot break a form body. May be empty; not cut
/// to the length limit.
[[nodiscard]] std::string cleanName(std::string_view name);

/// A race time as the server reads it: "07.05" for 7 s and 5 hundredths.
/// Out-of-range parts are clamped to 0..60 and 0..99.
[[nodiscard]] std::string timeText(int seconds, int hundredths);

/// Reads a whole decimal number that fills the text (no sign, spaces or
/// leading "+"); nothing for anything else.
[[nodiscard]] bool readWholeNumber(std::string_view text, long long& out);

}  // namespace online
