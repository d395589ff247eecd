/*
 * Gives the player record's fields their names, so that code such as prepareRecord and the
 * adverts' check of ShowAds agree on the stored text. Changing a string makes values already saved
 * under the old one look absent, and start-up would then write defaults again.
 */
#pragma once

namespace app::key {

// The player record: box "scores". Key names are part of the stored format.
inline constexpr const char* kBox = "scores";

inline constexpr const char* UserID = "UserID";
inline constexpr const char* UserName = "UserName";
inline constexpr const char* UserKey = "UserKey";
inline constexpr const char* myURI = "myURI";
inline constexpr const char* GameMode = "GameMode";
// Decides the first scene through StartUpRoute.
inline constexpr const char* GoGameMode = "GoGameMode";
inline constexpr const char* World = "World";
inline constexpr const char* Track = "Track";
// This number, World and Track are rewritten from the date at each start.
inline constexpr const char* TrackOfTheDay = "TrackOfTheDay";
inline constexpr const char* IsTOD = "IsTOD";
inline constexpr const char* LoaderImg = "LoaderImg";
inline constexpr const char* OpID = "OpID";
inline constexpr const char* OpUserName = "OpUserName";
inline constexpr const char* OpCar = "OpCar";
inline constexpr const char* OpTime = "OpTime";
inline constexpr const char* OpRank = "OpRank";
inline constexpr const char* OpGPGSID = "OpGPGSID";
inline constexpr const char* OpURI = "OpURI";
inline constexpr const char* MyTime = "MyTime";
inline constexpr const char* MyRank = "MyRank";
inline constexpr const char* CurOpID = "CurOpID";
// Holds the chosen car's number, and is also the prefix of the per-car flags "Car1" to "Car102".
inline constexpr const char* Car = "Car";
inline constexpr const char* FavCar = "FavCar";
inline constexpr const char* Coins = "Coins";
// Its absence also triggers the defaults of FirstNos and WinCounter.
inline constexpr const char* Nos = "Nos";
inline constexpr const char* WinCounter = "WinCounter";
inline constexpr const char* Wins = "Wins";
inline constexpr const char* StartPres = "StartPres";
inline constexpr const char* FirstGame = "FirstGame";
inline constexpr const char* FirstNos = "FirstNos";
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* SoundOn = "SoundOn";
inline constexpr const char* VibeOn = "VibeOn";
inline constexpr const char* ShowAds = "ShowAds";
inline constexpr const char* Language = "Language";
inline constexpr const char* errorscene = "errorscene";
inline constexpr const char* GameNo = "GameNo";
inline constexpr const char* NextAd = "NextAd";
inline constexpr const char* NextPres = "NextPres";
inline constexpr const char* MoveUp = "MoveUp";
inline constexpr const char* MoveDown = "MoveDown";

inline constexpr int kCars = 102;
// Must not exceed kCars, or the first car drawn could have no flag of its own.
inline constexpr int kFirstCarChoices = 53;

}  // namespace app::key
