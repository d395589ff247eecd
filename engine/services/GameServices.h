#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

/// A player as the game services know them.
struct ServicesPlayer {
    std::string id;
    std::string name;  ///< display name
};

using ServicesDone = std::function<void(bool ok)>;
using ServicesPlayerDone = std::function<void(std::optional<ServicesPlayer> player)>;

/// The game-services client: sign-in, the signed-in player, other players by
/// id and their small pictures, achievements and leaderboard scores. Every
/// callback comes from poll(), which the runtime calls once a frame; a
/// callback may be empty. DesktopGameServices for a desktop, which has none;
/// ScriptedGameServices in tests.
class GameServices {
public:
    virtual ~GameServices() = default;

    /// False where the platform has no game services at all.
    [[nodiscard]] virtual bool isAvailable() const = 0;
    virtual void init(ServicesDone done) = 0;
    /// userInitiated: the player asked, so the client may show its sign-in screen.
    virtual void signIn(bool userInitiated, ServicesDone done) = 0;
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    /// The signed-in player, or nothing.
    virtual void loadLocalPlayer(ServicesPlayerDone done) = 0;
    /// Another player by id, or nothing.
    virtual void loadPlayer(const std::string& playerId, ServicesPlayerDone done) = 0;
    /// Stores the player's small picture in `file`; ok tells whether it did.
    virtual void downloadSmallPicture(const std::string& playerId, const std::filesystem::path& file,
                                      ServicesDone done) = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
    /// The answer is not reported: the game never looks at it.
    virtual void submitScore(const std::string& leaderboardId, long long score) = 0;
    virtual void showAchievements() = 0;

    /// Delivers what has happened since the last poll.
    virtual void poll() = 0;
};

}  // namespace eng
