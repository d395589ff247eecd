#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/GameServices.h"
#include "engine/services/detail/CallbackQueue.h"

namespace eng {

/// A game-services client for tests: what it answers is set in `script`,
/// every call is kept in calls(), and answers come from the next poll().
class ScriptedGameServices final : public GameServices {
public:
    /// What the client answers; change it at any time.
    struct Script {
        bool available = true;
        bool initSucceeds = true;
        bool signInSucceeds = true;  ///< a good sign-in makes signedIn true
        bool signedIn = false;
        std::optional<ServicesPlayer> localPlayer;     ///< loadLocalPlayer's answer
        std::map<std::string, ServicesPlayer> players;  ///< loadPlayer's answers by id
        std::map<std::string, std::string> pictures;    ///< picture bytes by player id
    };
    Script script;

    /// Every call in order: "init", "signIn user" / "signIn auto",
    /// "loadLocalPlayer", "loadPlayer <id>", "downloadSmallPicture <id>",
    /// "unlockAchievement <id>", "submitScore <id> <score>", "showAchievements".
    [[nodiscard]] const std::vector<std::string>& calls() const { return m_calls; }
    [[nodiscard]] const std::vector<std::string>& unlocked() const { return m_unlocked; }
    [[nodiscard]] const std::vector<std::pair<std::string, long long>>& scores() const { return m_scores; }
    /// Answers waiting for the next poll.
    [[nodiscard]] std::size_t waitingCount() const { return m_queue.size(); }

    [[nodiscard]] bool isAvailable() const override { return script.available; }
    void init(ServicesDone done) override;
    void signIn(bool userInitiated, ServicesDone done) override;
    [[nodiscard]] bool isSignedIn() const override { return script.signedIn; }
    void loadLocalPlayer(ServicesPlayerDone done) override;
    void loadPlayer(const std::string& playerId, ServicesPlayerDone done) override;
    void downloadSmallPicture(const std::string& playerId, const std::filesystem::path& file,
                              ServicesDone done) override;
    void unlockAchievement(const std::string& achievementId) override;
    void submitScore(const std::string& leaderboardId, long long score) override;
    void showAchievements() override;
    void poll() override { m_queue.run(); }

private:
    void answer(ServicesDone done, bool ok);
    void answerPlayer(ServicesPlayerDone done, std::optional<ServicesPlayer> player);

    detail::CallbackQueue m_queue;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_unlocked;
    std::vector<std::pair<std::string, long long>> m_scores;
};

}  // namespace eng
