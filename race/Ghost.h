#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/display/Transform.h"
#include "engine/physics/CollisionEvent.h"
#include "race/RecordedRun.h"

namespace eng {
class Body;
}

namespace race {

class RaceScene;
struct RaceState;

/// The ghost's constants.
namespace ghost {
inline constexpr float kGridOffset = 60;        ///< the grid's two slots lie this far apart
inline constexpr float kGridOffsetStep = 0.5f;  ///< a frame: the ghost slides onto its path in 120 frames
inline constexpr float kFadeDistance = 100;     ///< nearer than this the ghost turns see-through
inline constexpr float kMinAlpha = 0.3f;
inline constexpr float kFreeDamping = 3;
inline constexpr float kFreeForce = 2.5f;
inline constexpr float kSparkScale = 0.4f;
}  // namespace ghost

/// The fading rule: the ghost's opacity at `distance` units from the
/// player's car: distance / 100, not below 0.3, and 1 from 100 on.
[[nodiscard]] float ghostAlpha(float distance);

/// One frame of playback: where the ghost's engine goes, advancing the race
/// state's playback index and phase. The first 49 samples are shown on
/// their own frames; from sample 50 on one every fourth frame, with the
/// three frames between at 1/4, 2/4 and 3/4 of the way from the sample
/// before. Nothing, and the playback state Ended, once the path runs out.
[[nodiscard]] std::optional<eng::Vec2> playbackStep(RaceState& state, const RecordedRun& run);

/// The ghost car: replays the opponent run, slides off the grid's second
/// slot onto its path, fades as the player comes near, and drives on by
/// physics once the run has ended. An opponent run that cannot be read
/// (missing, empty, cut short, garbage) leaves the ghost parked on its grid
/// slot for the whole race; the race goes on without it.
class GhostCar {
public:
    /// `raceText`: the text of "race.txt" as read ("" when it could not be).
    GhostCar(RaceScene& scene, std::string_view raceText);
    GhostCar(const GhostCar&) = delete;
    GhostCar& operator=(const GhostCar&) = delete;

    /// Frame step 4: playback, then the ghost display.
    void playback();
    /// Frame step 8: free driving once the run has ended.
    void freeDrive();
    /// "OpSensor" and "Barrier" began or ended touching.
    void onWallContact(const eng::CollisionEvent& event);
    /// The ghost's fourth crossing and each later one: free driving from now,
    /// at the run's finish velocity.
    void endPlayback();

    /// The opponent run could not be read: the ghost stays on its grid slot.
    [[nodiscard]] bool parked() const { return !m_run.has_value(); }
    [[nodiscard]] const std::optional<RecordedRun>& run() const { return m_run; }

private:
    void moveEngineTo(eng::Vec2 at);
    void goFree();
    void display();
    void crashEffect(int side);

    RaceScene& m_scene;
    RaceState& m_state;
    std::optional<RecordedRun> m_run;
    std::vector<eng::Body*> m_assembly;  ///< scratch, kept so nothing is allocated while driving
};

}  // namespace race
