# Settings of the adverts: the advert networks' ids and the outside services'
# addresses. An address left empty lies under the race server's base address
# given at run time (--server), which answers 404 there: the desktop then
# takes the adverts' failure paths and never talks to anything else.
set(SKIDLARK_AD_APP_ID "skidlark-desktop-app" CACHE STRING "Primary advert network: application id")
set(SKIDLARK_AD_BANNER_ID "skidlark-desktop-banner" CACHE STRING "Primary advert network: banner unit id")
set(SKIDLARK_AD_INTERSTITIAL_ID "skidlark-desktop-interstitial" CACHE STRING
    "Primary advert network: interstitial unit id")
set(SKIDLARK_AD_REWARDED_ID "skidlark-desktop-rewarded" CACHE STRING
    "Primary advert network: rewarded video unit id")
set(SKIDLARK_VIDEO_AD_GAME_ID "skidlark-desktop-video" CACHE STRING "Video advert network: game id")
set(SKIDLARK_CONSENT_URL "" CACHE STRING
    "Consent lookup address (GET, JSON answer); empty: consent/lookup.json under the race server")
set(SKIDLARK_HOUSE_AD_URL "" CACHE STRING
    "Base address of the house-advert service, ending in /; empty: house/ under the race server")
set(SKIDLARK_STORE_PAGE_PREFIX "https://play.google.com/store/apps/details?id=" CACHE STRING
    "Store page of an app: this followed by its identifier")
set(SKIDLARK_OTHER_STORE_PAGE_PREFIX "https://apps.apple.com/app/" CACHE STRING
    "Store page of an app on other platforms: this followed by its store id")

set_property(SOURCE "${CMAKE_CURRENT_LIST_DIR}/Adverts.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
  "SKIDLARK_AD_APP_ID=\"${SKIDLARK_AD_APP_ID}\""
  "SKIDLARK_AD_BANNER_ID=\"${SKIDLARK_AD_BANNER_ID}\""
  "SKIDLARK_AD_INTERSTITIAL_ID=\"${SKIDLARK_AD_INTERSTITIAL_ID}\""
  "SKIDLARK_AD_REWARDED_ID=\"${SKIDLARK_AD_REWARDED_ID}\""
  "SKIDLARK_VIDEO_AD_GAME_ID=\"${SKIDLARK_VIDEO_AD_GAME_ID}\""
  "SKIDLARK_CONSENT_URL=\"${SKIDLARK_CONSENT_URL}\""
  "SKIDLARK_HOUSE_AD_URL=\"${SKIDLARK_HOUSE_AD_URL}\""
  "SKIDLARK_STORE_PAGE_PREFIX=\"${SKIDLARK_STORE_PAGE_PREFIX}\""
  "SKIDLARK_OTHER_STORE_PAGE_PREFIX=\"${SKIDLARK_OTHER_STORE_PAGE_PREFIX}\"")
