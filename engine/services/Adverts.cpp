/*
 * Gives the advert enums their fixed text names, as views of string literals that stay valid for
 * the whole run.
 */
#include "engine/services/Adverts.h"

namespace eng {

std::string_view adKindName(AdKind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a missing case.
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::RewardedVideo: return "rewardedVideo";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return "";
}

std::string_view adPhaseName(AdPhase phase) {
    switch (phase) {
        case AdPhase::Init: return "init";
        case AdPhase::Loaded: return "loaded";
        case AdPhase::Failed: return "failed";
        case AdPhase::Closed: return "closed";
        case AdPhase::Reward: return "reward";
    }
    return "";
}

std::string_view videoAdPhaseName(VideoAdPhase phase) {
    switch (phase) {
        case VideoAdPhase::Init: return "init";
        case VideoAdPhase::Loaded: return "loaded";
        case VideoAdPhase::Displayed: return "displayed";
        case VideoAdPhase::Completed: return "completed";
        case VideoAdPhase::Skipped: return "skipped";
        case VideoAdPhase::Failed: return "failed";
    }
    return "";
}

}  // namespace eng
