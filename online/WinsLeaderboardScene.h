#pragma once

#include "online/LeaderboardScreen.h"

namespace online {

/// "leader2": the players ranked by their race wins, one table for both game
/// modes. Read-only: touching the list only scrolls it.
class WinsLeaderboardScene final : public LeaderboardScreen {
public:
    explicit WinsLeaderboardScene(app::AppState& app);

private:
    void addRowContent(eng::Group& row, const LeaderboardRow& entry, bool own) override;
    [[nodiscard]] std::string closingText(long long total) const override;
};

}  // namespace online
