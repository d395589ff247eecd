#pragma once

#include "online/LeaderboardScreen.h"

namespace online {

/// "leader": the leaderboard of the current track in the current game mode.
/// Any other player's run on it can be picked as the next opponent: the run
/// is downloaded, the row's player becomes the opponent and the menu opens.
class TrackLeaderboardScene final : public LeaderboardScreen {
public:
    explicit TrackLeaderboardScene(app::AppState& app);

private:
    void addRowContent(eng::Group& row, const LeaderboardRow& entry, bool own) override;
    void pick(const LeaderboardRow& entry);
    void storePick(const LeaderboardRow& entry, const PickedRace& race);

    std::string m_gameMode;
};

}  // namespace online
