#pragma once

#include "engine/services/GameServices.h"
#include "engine/services/detail/CallbackQueue.h"

namespace eng {

/// Game services on a desktop: there are none. Never signed in; every
/// request fails (through poll, like a real answer) and is logged.
class DesktopGameServices final : public GameServices {
public:
    [[nodiscard]] bool isAvailable() const override { return false; }
    void init(ServicesDone done) override;
    void signIn(bool userInitiated, ServicesDone done) override;
    [[nodiscard]] bool isSignedIn() const override { return false; }
    void loadLocalPlayer(ServicesPlayerDone done) override;
    void loadPlayer(const std::string& playerId, ServicesPlayerDone done) override;
    void downloadSmallPicture(const std::string& playerId, const std::filesystem::path& file,
                              ServicesDone done) override;
    void unlockAchievement(const std::string& achievementId) override;
    void submitScore(const std::string& leaderboardId, long long score) override;
    void showAchievements() override;
    void poll() override { m_queue.run(); }

private:
    void fail(ServicesDone done);
    void failPlayer(ServicesPlayerDone done);

    detail::CallbackQueue m_queue;
};

}  // namespace eng
