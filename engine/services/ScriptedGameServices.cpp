/*
 * Answers game-service requests from the public `script` instead of a real service. Calls are
 * recorded at once, while a result for a callback is worked out from the script and queued, to be
 * delivered by a later poll(). Player and picture requests need script.signedIn, which a queued
 * sign-in sets only when polled, so signIn, poll, then load is the working order.
 */
#include "engine/services/ScriptedGameServices.h"

#include "engine/core/Files.h"

namespace eng {

void ScriptedGameServices::answer(ServicesDone done, bool ok) {
    // An empty callback queues nothing, so waitingCount() does not rise for it.
    if (done) {
        m_queue.post([done = std::move(done), ok] { done(ok); });
    }
}

void ScriptedGameServices::answerPlayer(ServicesPlayerDone done, std::optional<ServicesPlayer> player) {
    if (done) {
        m_queue.post([done = std::move(done), player = std::move(player)] { done(player); });
    }
}

void ScriptedGameServices::init(ServicesDone done) {
    m_calls.emplace_back("init");
    // The result is fixed here; changing the script before poll() does not alter an answer already
    // queued.
    answer(std::move(done), script.available && script.initSucceeds);
}

void ScriptedGameServices::signIn(bool userInitiated, ServicesDone done) {
    m_calls.emplace_back(userInitiated ? "signIn user" : "signIn auto");
    const bool ok = script.available && script.signInSucceeds;
    // The state changes when the answer arrives, as with a real client.
    m_queue.post([this, done = std::move(done), ok] {
        // A failed attempt keeps an earlier sign-in, as true || false stays true. This runs even
        // when no callback was given.
        script.signedIn = script.signedIn || ok;
        if (done) {
            done(ok);
        }
    });
}

void ScriptedGameServices::loadLocalPlayer(ServicesPlayerDone done) {
    m_calls.emplace_back("loadLocalPlayer");
    // signedIn is read now, not at poll(), so a sign-in still waiting in the queue does not count.
    answerPlayer(std::move(done), script.signedIn ? script.localPlayer : std::nullopt);
}

void ScriptedGameServices::loadPlayer(const std::string& playerId, ServicesPlayerDone done) {
    m_calls.push_back("loadPlayer " + playerId);
    auto it = script.players.find(playerId);
    const bool found = script.signedIn && it != script.players.end();
    answerPlayer(std::move(done), found ? std::optional<ServicesPlayer>(it->second) : std::nullopt);
}

void ScriptedGameServices::downloadSmallPicture(const std::string& playerId, const std::filesystem::path& file,
                                                ServicesDone done) {
    m_calls.push_back("downloadSmallPicture " + playerId);
    auto it = script.pictures.find(playerId);
    std::optional<std::string> bytes;
    if (script.signedIn && it != script.pictures.end()) {
        bytes = it->second;
    }
    // The file appears when the answer does, as with a real download.
    m_queue.post([done = std::move(done), bytes = std::move(bytes), file] {
        // With no bytes the file is left untouched and the answer is false; a failed write also
        // answers false.
        const bool ok = bytes && writeFileAtomic(file, *bytes).ok();
        if (done) {
            done(ok);
        }
    });
}

void ScriptedGameServices::unlockAchievement(const std::string& achievementId) {
    m_calls.push_back("unlockAchievement " + achievementId);
    // Repeated ids are kept, and sign-in is not checked.
    m_unlocked.push_back(achievementId);
}

void ScriptedGameServices::submitScore(const std::string& leaderboardId, long long score) {
    m_calls.push_back("submitScore " + leaderboardId + " " + std::to_string(score));
    m_scores.emplace_back(leaderboardId, score);
}

void ScriptedGameServices::showAchievements() { m_calls.emplace_back("showAchievements"); }

}  // namespace eng
