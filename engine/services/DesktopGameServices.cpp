/*
 * Answers every request that has a callback with a failure, queued on m_queue so that it arrives
 * from poll() and not inside the request itself.
 */
#include "engine/services/DesktopGameServices.h"

#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

void note(const std::string& what) { log("GameServices", "unavailable on this platform: " + what); }

}  // namespace

// An empty callback is not queued, since calling an empty std::function throws. The callback is
// moved into the lambda because it must outlive this call.
void DesktopGameServices::fail(ServicesDone done) {
    if (done) {
        m_queue.post([done = std::move(done)] { done(false); });
    }
}

void DesktopGameServices::failPlayer(ServicesPlayerDone done) {
    if (done) {
        // No player is the failure answer here, in place of false.
        m_queue.post([done = std::move(done)] { done(std::nullopt); });
    }
}

void DesktopGameServices::init(ServicesDone done) {
    note("init");
    fail(std::move(done));
}

void DesktopGameServices::signIn(bool, ServicesDone done) {
    note("sign-in");
    fail(std::move(done));
}

// Player lookups and picture downloads fail without a log line, unlike init and sign-in.
void DesktopGameServices::loadLocalPlayer(ServicesPlayerDone done) { failPlayer(std::move(done)); }

void DesktopGameServices::loadPlayer(const std::string&, ServicesPlayerDone done) { failPlayer(std::move(done)); }

void DesktopGameServices::downloadSmallPicture(const std::string&, const std::filesystem::path&, ServicesDone done) {
    fail(std::move(done));
}

// There is no callback to answer, so the log line is the only trace.
void DesktopGameServices::unlockAchievement(const std::string& achievementId) {
    note("achievement " + achievementId);
}

void DesktopGameServices::submitScore(const std::string& leaderboardId, long long score) {
    note("score " + std::to_string(score) + " for " + leaderboardId);
}

void DesktopGameServices::showAchievements() { note("achievements screen"); }

}  // namespace eng
