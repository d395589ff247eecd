#pragma once

namespace menus::links {

// Web addresses the menu opens or shares; settings of the build.
inline constexpr const char* kSocialPage1 = "https://www.facebook.com/skidlarkgame";
inline constexpr const char* kSocialPage2 = "https://twitter.com/skidlarkgame";
inline constexpr const char* kPrivacyPage = "https://skidlark.example/privacy";
inline constexpr const char* kWebPage = "https://skidlark.example/";
/// The game's identifier in the app store, after the store-page prefix.
inline constexpr const char* kAppIdentifier = "skidlark";

}  // namespace menus::links
