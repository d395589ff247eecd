/*
 * Builds the script name and form body of the race server's requests. A function chains calls on a
 * temporary Body, so the order of the calls is the order of the fields, and to() ends the chain by
 * moving the text into a Request. Functions for pool scripts hand the game mode to to(), which
 * lets scriptName put it in front.
 */
#include "online/Requests.h"

#include "online/Protocol.h"

namespace online {
namespace {

/// Builds "a=1&b=2" bodies; values go in as they are, as the server reads them.
class Body {
public:
    Body& field(std::string_view name, std::string_view value) {
        // Empty text marks the first field: "world=1" starts the body and "&track=2" follows it.
        if (!m_text.empty()) {
            m_text += '&';
        }
        m_text += name;
        m_text += '=';
        m_text += value;
        return *this;
    }
    Body& field(std::string_view name, long long value) {
        // The temporary string lives until the call returns, by which time the other overload has
        // copied it into m_text.
        return field(name, std::string_view(std::to_string(value)));
    }
    Body& player(const Player& who) { return field("userid", who.userId); }
    Body& key(const Player& who) { return field("key", who.key); }

    // Moves the text out, so a Body is good for one request. The default mode suits the shared
    // scripts, whose names ignore it.
    [[nodiscard]] Request to(Script script, std::string_view gameMode = {}) {
        return Request{scriptName(script, gameMode), std::move(m_text)};
    }

private:
    std::string m_text;
};

// Stands in "0" for an empty value. The result may point into the caller's text, so it must be
// used while that text lives.
std::string_view orZero(std::string_view value) { return value.empty() ? "0" : value; }

}  // namespace

Request insertUser(int car, std::string_view servicesName, std::string_view servicesId, int icon) {
    // Only a missing name becomes "0"; a name that cleaning leaves empty goes out as an empty
    // field.
    const std::string name = servicesName.empty() ? std::string("0") : cleanName(servicesName);
    return Body()
        .field("game", "User")
        .field("carid", car)
        .field("username", name)
        .field("gpgsid", orZero(servicesId))
        .field("gpgsimg", icon)
        .to(Script::InsertUser);
}

Request downloadFromLoader(std::string_view gameMode, int world, int track, const Player& player,
                           std::string_view userName, std::string_view servicesId, long long wins) {
    // The fullest of three bodies for the Download script: the one after registration drops the
    // name and the two services fields, and the one for a chosen track drops the wins as well.
    return Body()
        .field("world", world)
        .field("track", track)
        .player(player)
        .field("username", userName)
        .field("gpgsid", orZero(servicesId))
        .field("gpgsimg", "0")
        .field("wins", wins)
        .key(player)
        .to(Script::Download, gameMode);
}

Request downloadAfterRegistration(std::string_view gameMode, int world, int track,
                                  const Player& player, long long wins) {
    return Body()
        .field("world", world)
        .field("track", track)
        .player(player)
        .field("wins", wins)
        .key(player)
        .to(Script::Download, gameMode);
}

Request downloadForTrack(std::string_view gameMode, int world, int track, const Player& player) {
    return Body()
        .field("world", world)
        .field("track", track)
        .player(player)
        .key(player)
        .to(Script::Download, gameMode);
}

Request download2(std::string_view gameMode, std::string_view raceId) {
    // No player is named here, so there is no key either; the race id alone selects the run.
    return Body().field("raceid", raceId).to(Script::Download2, gameMode);
}

Request getRaces2(std::string_view gameMode, int world, int track, const Player& player) {
    return Body()
        .field("world", world)
        .field("track", track)
        .player(player)
        .key(player)
        .to(Script::GetRaces2, gameMode);
}

Request getWins(const Player& player) {
    return Body().player(player).key(player).to(Script::GetWins);
}

Request getPos(const Player& player, std::string_view gameMode) {
    // GetPos is a shared script without a prefix, so the mode has to travel as a field.
    return Body().player(player).field("gamemode", gameMode).key(player).to(Script::GetPos);
}

Request create(std::string_view gameMode, std::string_view runBase64, std::string_view raceTime,
               int world, int track, const Player& player, long long wins) {
    // The track goes out as "level" here, not as "track" like in the download bodies.
    return Body()
        .field("image_file", runBase64)
        .field("image_filename", "data.txt")
        .field("timer", raceTime)
        .field("world", world)
        .field("level", track)
        .player(player)
        .field("wins", wins)
        .key(player)
        .to(Script::Create, gameMode);
}

Request updateCar(int car, const Player& player) {
    return Body().field("carid", car).player(player).key(player).to(Script::UpdateCar);
}

Request updateUserName(const Player& player, std::string_view name, int icon) {
    return Body()
        .player(player)
        .field("game", "User")
        .field("username", cleanName(name))
        .field("icon", icon)
        .key(player)
        .to(Script::UpdateUserName);
}

}  // namespace online
