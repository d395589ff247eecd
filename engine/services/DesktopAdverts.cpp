/*
 * Writes a log line for each init, load, show and hide request and does nothing more.
 */
#include "engine/services/DesktopAdverts.h"

#include "engine/core/Log.h"

namespace eng {
namespace {

void note(const std::string& what) { log("Adverts", what + " (no adverts on this platform)"); }

}  // namespace

// The listener is left unnamed and dropped, so a caller waiting for the "init" event never gets
// one.
void DesktopPrimaryAdNetwork::init(const PrimaryAdConfig& config, AdListener) {
    note("primary network init, app " + config.appId + (config.testMode ? ", test mode" : ""));
}

void DesktopPrimaryAdNetwork::load(AdKind kind, const std::string& unitId, bool userConsent) {
    // The kind's name is a string_view, so it is copied into a std::string to be concatenated.
    // Consent is only logged.
    note("primary network load " + std::string(adKindName(kind)) + ", unit " + unitId +
         (userConsent ? ", consent" : ", no consent"));
}

void DesktopPrimaryAdNetwork::show(AdKind kind) { note("primary network show " + std::string(adKindName(kind))); }

void DesktopPrimaryAdNetwork::hideBanner() { note("primary network hide banner"); }

void DesktopVideoAdNetwork::init(const std::string& gameId, VideoAdListener) {
    note("video network init, game " + gameId);
}

void DesktopVideoAdNetwork::show(const std::string& placementId) { note("video network show " + placementId); }

}  // namespace eng
