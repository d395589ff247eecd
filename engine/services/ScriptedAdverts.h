#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Adverts.h"

namespace eng {

/// The primary advert network for tests: answers as `script` says, keeps
/// every call in calls(), and delivers events (its own and emitted ones)
/// from the next poll(). An advert counts as loaded from the delivery of its
/// "loaded" event until it is shown (a banner stays loaded).
class ScriptedPrimaryAdNetwork final : public PrimaryAdNetwork {
public:
    struct Script {
        bool answerInit = true;   ///< init() is answered with "init"
        bool answerLoads = true;  ///< load() is answered with "loaded" or "failed"
        bool loadsSucceed = true;
    };
    Script script;

    /// Queues an event for the next poll.
    void emit(AdEvent event);
    /// The player finishes the full-screen advert: "reward" when rewarded, then "closed".
    void closeShown(AdKind kind, bool rewarded);

    /// Every call in order: "init <app> live|test", "load <kind> <unit> consent|noconsent",
    /// "show <kind>", "hideBanner".
    [[nodiscard]] const std::vector<std::string>& calls() const { return m_calls; }
    [[nodiscard]] bool isInitialised() const { return static_cast<bool>(m_listener); }
    [[nodiscard]] bool isBannerVisible() const { return m_bannerVisible; }

    void init(const PrimaryAdConfig& config, AdListener listener) override;
    void load(AdKind kind, const std::string& unitId, bool userConsent) override;
    [[nodiscard]] bool isLoaded(AdKind kind) const override;
    void show(AdKind kind) override;
    void hideBanner() override;
    void poll() override;

private:
    AdListener m_listener;
    std::vector<AdEvent> m_waiting;
    std::vector<std::string> m_calls;
    std::array<bool, 3> m_loaded{};
    bool m_bannerVisible = false;
};

/// The video advert network for tests: placements are loaded by
/// setLoaded(); showing a loaded one is answered with "completed" (when
/// `script` says so), delivered by the next poll().
class ScriptedVideoAdNetwork final : public VideoAdNetwork {
public:
    struct Script {
        bool answerInit = true;  ///< init() is answered with "init"
        bool completeOnShow = true;
        std::string provider = "scripted";
    };
    Script script;

    /// Loads or unloads a placement; a load is also told with "loaded".
    void setLoaded(const std::string& placementId, bool loaded);
    void emit(VideoAdEvent event);

    /// Every call in order: "init <game>", "show <placement>".
    [[nodiscard]] const std::vector<std::string>& calls() const { return m_calls; }

    void init(const std::string& gameId, VideoAdListener listener) override;
    [[nodiscard]] bool isLoaded(const std::string& placementId) const override;
    void show(const std::string& placementId) override;
    void poll() override;

private:
    VideoAdListener m_listener;
    std::vector<VideoAdEvent> m_waiting;
    std::vector<std::string> m_calls;
    std::set<std::string> m_loaded;
};

}  // namespace eng
