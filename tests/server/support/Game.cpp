/*
 * Plays the game's side of the online exchange for the server tests: a request is built by the
 * online layer, posted through send(), and the reply body parsed back into a record. Registration
 * comes first, since the id it returns goes into the later calls. An empty result stands for a
 * refusal or an answer that does not parse.
 */
#include "tests/server/support/Game.h"

#include "server/protocol/Wire.h"
#include "tests/server/support/TestServer.h"

namespace testing_support {

std::optional<GamePlayer> Game::registerPlayer(std::string_view servicesName, int car, int icon) {
    const auto reply = send(online::insertUser(car, servicesName, "", icon));
    const auto registration = online::parseRegistration(reply.body);
    // An upload checks for status 200 too, while download() and board() go by the parse alone.
    if (reply.status != 200 || !registration) {
        return std::nullopt;
    }
    return GamePlayer{{registration->userId, registration->key}, registration->userName};
}

std::optional<online::OpponentRecord> Game::download(const GamePlayer& p, std::string_view mode, int world,
                                                     int track) {
    return online::parseOpponentRecord(send(online::downloadForTrack(mode, world, track, p.id)).body);
}

std::optional<online::OpponentRecord> Game::upload(const GamePlayer& p, std::string_view mode, int world,
                                                   int track, int hundredths, long long wins) {
    // The id picks the circle's shift, so userId 9 uploads variant 2.
    const std::string run = makeRunText(hundredths, static_cast<int>(p.id.userId % 7));
    const auto reply = send(online::create(mode, base64(run), server::timeText(hundredths), world, track, p.id, wins));
    if (reply.status != 200) {
        return std::nullopt;
    }
    return online::parseOpponentRecord(reply.body);
}

std::optional<online::LeaderboardPage> Game::board(const GamePlayer& p, std::string_view mode, int world,
                                                   int track) {
    return online::parseLeaderboardPage(send(online::getRaces2(mode, world, track, p.id)).body);
}

}  // namespace testing_support
