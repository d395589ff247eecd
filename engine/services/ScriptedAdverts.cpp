/*
 * Plays two advert networks from a script: calls are recorded as text, and answers wait in
 * m_waiting until poll() hands them to the listener. In the primary network an advert becomes
 * loaded only when poll() delivers its event. In the video network setLoaded changes the state at
 * once and only the event waits.
 */
#include "engine/services/ScriptedAdverts.h"

#include <utility>

namespace eng {
namespace {

// The enumerator's value is the index into m_loaded, which has three entries, so a new AdKind
// needs a larger array.
std::size_t slot(AdKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

// ---- Primary network ---------------------------------------------------------

void ScriptedPrimaryAdNetwork::emit(AdEvent event) { m_waiting.push_back(std::move(event)); }

void ScriptedPrimaryAdNetwork::closeShown(AdKind kind, bool rewarded) {
    // Queued before "closed", so the listener already knows of the reward when it handles the
    // closing.
    if (rewarded) {
        emit({AdPhase::Reward, kind, false, {}});
    }
    emit({AdPhase::Closed, kind, false, {}});
}

void ScriptedPrimaryAdNetwork::init(const PrimaryAdConfig& config, AdListener listener) {
    m_calls.push_back("init " + config.appId + (config.testMode ? " test" : " live"));
    // isInitialised() looks at this listener, so it can be true even when the script leaves init
    // unanswered.
    m_listener = std::move(listener);
    if (script.answerInit) {
        emit({AdPhase::Init, std::nullopt, false, {}});
    }
}

void ScriptedPrimaryAdNetwork::load(AdKind kind, const std::string& unitId, bool userConsent) {
    m_calls.push_back("load " + std::string(adKindName(kind)) + " " + unitId +
                      (userConsent ? " consent" : " noconsent"));
    if (script.answerLoads) {
        const bool ok = script.loadsSucceed;
        // Only queues the answer; isLoaded() keeps its old value until the next poll.
        emit({ok ? AdPhase::Loaded : AdPhase::Failed, kind, !ok, ok ? "" : "no fill"});
    }
}

bool ScriptedPrimaryAdNetwork::isLoaded(AdKind kind) const { return m_loaded[slot(kind)]; }

void ScriptedPrimaryAdNetwork::show(AdKind kind) {
    m_calls.push_back("show " + std::string(adKindName(kind)));
    // The call is recorded even when nothing is loaded, so a second show of the same interstitial
    // appears in calls() but has no effect.
    if (!m_loaded[slot(kind)]) {
        return;
    }
    if (kind == AdKind::Banner) {
        m_bannerVisible = true;
    } else {
        m_loaded[slot(kind)] = false;  // a full-screen advert is used up by showing it
    }
}

void ScriptedPrimaryAdNetwork::hideBanner() {
    m_calls.emplace_back("hideBanner");
    m_bannerVisible = false;
}

void ScriptedPrimaryAdNetwork::poll() {
    std::vector<AdEvent> now;
    // The queue is emptied before any listener runs, so events emitted by a handler wait for the
    // next poll and do not disturb this loop. A load() made on "closed" is answered one poll
    // later.
    std::swap(now, m_waiting);
    for (const AdEvent& event : now) {
        // Updated before the listener is called, so a handler of "loaded" can show the advert
        // straight away. A failed load also clears an earlier success.
        if (event.kind && (event.phase == AdPhase::Loaded || event.phase == AdPhase::Failed)) {
            m_loaded[slot(*event.kind)] = event.phase == AdPhase::Loaded;
        }
        if (m_listener) {
            m_listener(event);
        }
    }
}

// ---- Video network -------------------------------------------------------------

void ScriptedVideoAdNetwork::setLoaded(const std::string& placementId, bool loaded) {
    if (loaded) {
        m_loaded.insert(placementId);
        emit({VideoAdPhase::Loaded, placementId, script.provider, false, {}});
    } else {
        // Unloading is silent: no event is queued.
        m_loaded.erase(placementId);
    }
}

void ScriptedVideoAdNetwork::emit(VideoAdEvent event) { m_waiting.push_back(std::move(event)); }

void ScriptedVideoAdNetwork::init(const std::string& gameId, VideoAdListener listener) {
    m_calls.push_back("init " + gameId);
    m_listener = std::move(listener);
    if (script.answerInit) {
        emit({VideoAdPhase::Init, {}, script.provider, false, {}});
    }
}

bool ScriptedVideoAdNetwork::isLoaded(const std::string& placementId) const {
    return m_loaded.count(placementId) > 0;
}

void ScriptedVideoAdNetwork::show(const std::string& placementId) {
    m_calls.push_back("show " + placementId);
    // The placement stays loaded after being shown; only setLoaded(id, false) removes it.
    if (isLoaded(placementId) && script.completeOnShow) {
        emit({VideoAdPhase::Completed, placementId, script.provider, false, {}});
    }
}

void ScriptedVideoAdNetwork::poll() {
    std::vector<VideoAdEvent> now;
    // The same swap as in the primary network, but no loaded state changes here.
    std::swap(now, m_waiting);
    for (const VideoAdEvent& event : now) {
        if (m_listener) {
            m_listener(event);
        }
    }
}

}  // namespace eng
