#pragma once

#include <string>

namespace race {

class RaceScene;
struct CarState;
struct RaceState;

/// Timing constants of a race.
namespace timing {
inline constexpr double kStartDelayMs = 1000;      ///< from the build to the start sequence
inline constexpr double kLightIntervalMs = 1000;   ///< lights 1..4, the fourth starts the race
inline constexpr int kLights = 4;
inline constexpr double kZoomInMs = 3900;
inline constexpr double kLightsFadeInMs = 500;
inline constexpr double kLightsFadeOutDelayMs = 300;
inline constexpr double kLightsFadeOutMs = 250;
inline constexpr float kHudButtonShift = 10000;
inline constexpr int kLimitSeconds = 60;
inline constexpr int kFinishCrossing = 3;
inline constexpr double kBannerInMs = 500;
inline constexpr double kBannerHoldMs = 1000;
inline constexpr double kBannerOutMs = 500;
inline constexpr double kMusicFadeInMs = 2000;
inline constexpr int kEngineFadeOutMs = 5000;
}  // namespace timing

/// Game-services ids of the race's achievements and of the wins leaderboard,
/// as registered with the services for this game.
namespace achievement {
inline constexpr const char* kFinisher = "skidlark.race.finisher";
inline constexpr const char* kFirstWin = "skidlark.race.firstwin";
inline constexpr const char* kTenWins = "skidlark.race.wins10";
inline constexpr const char* kFiftyWins = "skidlark.race.wins50";
inline constexpr const char* kHundredWins = "skidlark.race.wins100";
inline constexpr const char* kTrackLeader = "skidlark.race.trackleader";
inline constexpr const char* kWinsLeaderboard = "skidlark.leaderboard.wins";
}  // namespace achievement

/// One frame of the race timer: 2, 2 and 1 hundredths in every three frames,
/// so a second is 60 frames; at 60 s it stops for good (the tick phase 4).
/// True when the limit was reached on this or an earlier frame.
bool tickRaceTimer(RaceState& state);

/// "SS" + separator + "HH": two-digit seconds and hundredths ("45.07" with ".").
[[nodiscard]] std::string timeText(int seconds, int hundredths, char separator = '.');

/// A car touched checkpoint sensor `number`: when it is the car's next
/// checkpoint, the next one becomes the following point (1 after the last).
void passCheckpoint(CarState& car, int number, int checkpointCount);

/// Start sequence and lights, the race timer, checkpoints, start-line
/// crossings, the final-lap banner and the finish with its win.
class Progress {
public:
    explicit Progress(RaceScene& scene);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// Starts the start sequence one second from now.
    void scheduleStart();
    /// Frame step 1.
    void tick();
    /// "Car" or "OpCar" began touching checkpoint sensor `number`.
    void onCheckpoint(bool player, int number);
    /// "Car" began touching "Start".
    void onPlayerCrossing();
    /// "OpCar" began touching "Start"; true from the ghost's fourth crossing on.
    [[nodiscard]] bool onGhostCrossing();

private:
    void startSequence();
    void light(int n);
    void finalLap();
    void finish();

    RaceScene& m_scene;
    RaceState& m_state;
};

}  // namespace race
