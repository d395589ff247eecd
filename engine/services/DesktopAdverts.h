#pragma once

#include "engine/services/Adverts.h"

namespace eng {

/// The primary advert network on a desktop: it has none, so every call is
/// logged and nothing ever loads or shows.
class DesktopPrimaryAdNetwork final : public PrimaryAdNetwork {
public:
    void init(const PrimaryAdConfig& config, AdListener listener) override;
    void load(AdKind kind, const std::string& unitId, bool userConsent) override;
    [[nodiscard]] bool isLoaded(AdKind) const override { return false; }
    void show(AdKind kind) override;
    void hideBanner() override;
    void poll() override {}
};

/// The video advert network on a desktop: logs, never loads.
class DesktopVideoAdNetwork final : public VideoAdNetwork {
public:
    void init(const std::string& gameId, VideoAdListener listener) override;
    [[nodiscard]] bool isLoaded(const std::string&) const override { return false; }
    void show(const std::string& placementId) override;
    void poll() override {}
};

}  // namespace eng
