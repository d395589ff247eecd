#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "race/Bot.h"
#include "race/InputPlan.h"

namespace race {
class RaceScene;
}

namespace app {

class Game;

/// One race for the bot to drive.
struct BotRace {
    int world = 1;
    int track = 1;
    race::BotPolicy policy = race::BotPolicy::Driver;
    race::BotTuning tuning;
    /// A plan at the wheel in place of the bot.
    std::optional<race::InputPlan> plan;
    std::string gameMode;             ///< "" the nitro mode, "x" the no-nitro mode
    int nitro = 3;                    ///< boosts held at the start
    std::optional<std::string> ghost; ///< the opponent run; none: an empty "race.txt"
    std::string opponentTime;         ///< "OpTime"; empty: "60.00"
    std::uint64_t seed = 1;
    bool render = false;              ///< draw every frame (offscreen)
    int renderScale = 2;
    /// Race frames after which an unfinished race is given up (100 s).
    int maxRaceFrames = 6000;
    /// Frames to run on after the finish (the results' first moments).
    int framesAfterFinish = 0;
    std::filesystem::path dataDir;    ///< empty: a fresh temporary folder, removed afterwards
    /// Called after every frame, with the race frame (0 before the lights).
    std::function<void(Game&, race::RaceScene&, int raceFrame)> onFrame;
    /// Asked after every frame: true ends the race there.
    std::function<bool(const race::RaceScene&)> stopWhen;
};

/// What the race gave.
struct BotRaceResult {
    bool finished = false;  ///< the third crossing came
    std::string time;       ///< the time text, "45.07"
    int frames = 0;         ///< race frames from the fourth light to the finish (or the cut-off)
    int hits = 0;
    int rescues = 0;
    int nitro = 0;          ///< boosts fired
    int wallFrames = 0;     ///< race frames up to the finish with the car body on a wall
    std::vector<int> passageFrames;  ///< race frames of the player's checkpoint passages
    std::string run;        ///< the recorded run text
};

/// Runs the real race scene headless with the bot (or the plan) at the wheel. Nothing when
/// the race could not be set up (the reason on stderr).
[[nodiscard]] std::optional<BotRaceResult> driveBotRace(const BotRace& race);

/// `skidlark race --world W --track T [--ghost FILE] [--out FILE] [--json]
/// [--policy dumb | --inputs PLAN] [--mode x] [--nitro N] [--seed N]`.
int runRaceCommand(int argc, char** argv);

}  // namespace app
