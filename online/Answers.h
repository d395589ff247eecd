#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

// Parsers of the race server's answers. An answer that is shorter than its
// record or does not read as one gives nothing: callers treat it exactly as a
// request that failed to complete.

/// "insertuser.php": the new player's id, the name the server holds and the
/// player's secret key (empty from a server that hands out none).
struct Registration {
    long long userId = 0;
    std::string userName;
    std::string key;
};
[[nodiscard]] std::optional<Registration> parseRegistration(std::string_view answer);

/// "download.php" / "create.php": the opponent's keys as received, the
/// player's own icon and the opponent run text.
struct OpponentRecord {
    std::string opId;
    std::string opUserName;
    std::string opCar;
    std::string opTime;
    std::string myTime;
    std::string opRank;
    std::string myRank;
    std::string opServicesId;
    std::string opIcon;
    std::string myIcon;  ///< kept only when it does not read as 0
    std::string run;

    /// True when `myIcon` should replace the stored icon ("0" keeps it).
    [[nodiscard]] bool hasMyIcon() const;
};
[[nodiscard]] std::optional<OpponentRecord> parseOpponentRecord(std::string_view answer);

/// "download2.php": the picked run's driver (services id, icon) and the run.
struct PickedRace {
    std::string servicesId;
    std::string icon;
    std::string run;
};
[[nodiscard]] std::optional<PickedRace> parsePickedRace(std::string_view answer);

/// One row of a leaderboard page. `value` is the time text on a track board
/// and the wins count on the wins board. A divider row carries nothing else.
struct LeaderboardRow {
    bool divider = false;
    std::string value;
    int car = 0;
    std::string raceId;
    std::string name;
    long long userId = 0;
    long long rank = 0;
};

/// "getraces2.php" / "getwins.php": the board's total and its rows in order.
struct LeaderboardPage {
    long long total = 0;
    std::vector<LeaderboardRow> rows;
};
[[nodiscard]] std::optional<LeaderboardPage> parseLeaderboardPage(std::string_view answer);

/// "getpos.php": the player's position on each of the 45 boards, world-major
/// (entry (world - 1) * 9 + track - 1); 0 where the player has no run.
inline constexpr int kBoardCount = 45;
using Positions = std::array<long long, kBoardCount>;
[[nodiscard]] std::optional<Positions> parsePositions(std::string_view answer);

/// Reads a time text ("12.50") as hundredths; nothing when it is not one.
[[nodiscard]] std::optional<int> parseTimeText(std::string_view text);

}  // namespace online
