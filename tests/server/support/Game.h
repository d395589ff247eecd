#pragma once

#include <optional>
#include <string>

#include "online/Answers.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "tests/server/support/LoopbackClient.h"

namespace testing_support {

/// One player as the game would drive the server: requests built and answers
/// parsed by the game's own protocol layer.
struct GamePlayer {
    online::Player id;
    std::string name;
};

class Game {
public:
    explicit Game(LoopbackClient& client, std::string basePath = "/")
        : m_client(client), m_base(std::move(basePath)) {}

    Reply send(const online::Request& request) { return m_client.post(m_base + request.script, request.body); }

    std::optional<GamePlayer> registerPlayer(std::string_view servicesName = "", int car = 7, int icon = 3);
    std::optional<online::OpponentRecord> download(const GamePlayer& p, std::string_view mode, int world,
                                                   int track);
    /// Uploads a valid run of `hundredths`; nothing when refused.
    std::optional<online::OpponentRecord> upload(const GamePlayer& p, std::string_view mode, int world,
                                                 int track, int hundredths, long long wins = 0);
    std::optional<online::LeaderboardPage> board(const GamePlayer& p, std::string_view mode, int world,
                                                 int track);

private:
    LoopbackClient& m_client;
    std::string m_base;
};

}  // namespace testing_support
