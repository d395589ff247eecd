#pragma once

#include <ctime>
#include <optional>

namespace app {

struct AppState;

/// Settings of a build that start-up reads.
struct StartUpSettings {
    bool CreateIt = false;       ///< developer switches, false in every released build
    bool CreateObjects = false;
    bool CreateRace = false;
    std::optional<unsigned long long> seed;  ///< fixed random seed; else the time in whole seconds
    std::time_t now = 0;                     ///< 0: the current time
};

/// The program's start-up sequence: the root group, the random seed, the
/// sounds, the player record brought up to date, the house banner, the key
/// handler, then the first scene ("game", "gamemode" or "loader").
void startUp(AppState& app, const StartUpSettings& settings);

/// The key handler: the back and menu keys are always consumed; key-down of
/// "back" calls the current back handler once.
void installKeyHandler(AppState& app);

}  // namespace app
