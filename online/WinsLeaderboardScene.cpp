#include "online/WinsLeaderboardScene.h"

#include "app/AppState.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "online/Pictures.h"

namespace online {

WinsLeaderboardScene::WinsLeaderboardScene(app::AppState& app)
    : LeaderboardScreen(app, "images/titleleader2.png", 250, 170) {
    requestPage(getWins(playerFromRecord(app.record)));
}

void WinsLeaderboardScene::addRowContent(eng::Group& row, const LeaderboardRow& entry, bool) {
    // The count goes out as the server sent it.
    addRowText(row, fitName(entry.name, kNameWidth), 92, 23, 10);
    addRowText(row, "WINS: " + entry.value, 312, 22, 12, true);
}

std::string WinsLeaderboardScene::closingText(long long total) const {
    // "out of 0" reads as a fault on a board nobody has won on yet.
    return total == 0 ? "Nobody has won a race yet." : LeaderboardScreen::closingText(total);
}

}  // namespace online
