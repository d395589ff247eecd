#pragma once

namespace menus::links {

// Web addresses the menu opens or shares; settings of the build.
inline constexpr const char* kSocialPage1 = "https://www.facebook.com/skidlarkgame";
inline constexpr const char* kSocialPage2 = "https://twitter.com/skidlarkgame";
inline constexpr const char* kPrivacyPage = "https://skidlark.example/privacy";
inline constexpr const char* kWebPage = "https://skidlark.example/";
/// The app store's page of an app is this followed by the app's identifier.
inline constexpr const char* kStorePagePrefix = "https://play.google.com/store/apps/details?id=";
inline constexpr const char* kAppIdentifier = "skidlark";

}  // namespace menus::links
