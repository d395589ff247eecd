#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Transform.h"

namespace race {

struct RaceState;

/// How often a run is sampled: one sample a frame for the first 49 race
/// frames, then one every fourth frame. Race frames count from 1, the first
/// frame after the fourth start light.
namespace cadence {
inline constexpr int kEveryFrameSamples = 49;
inline constexpr int kSampleEvery = 4;
/// Room reserved up front for a run, so recording never allocates while
/// driving: a 100-second race needs 1537 samples.
inline constexpr std::size_t kReservedSamples = 2048;
}  // namespace cadence

/// The race frame on which sample k (1-based) is taken.
[[nodiscard]] int sampleFrame(int k);
/// How many samples a race of `frames` race frames records.
[[nodiscard]] int samplesForFrames(int frames);

/// The nearest whole number, halves upwards (2.5 gives 3, -2.5 gives -2).
[[nodiscard]] int roundHalfUp(float value);

/// A recorded run: the engine's positions at the sampling cadence, in world
/// units, and its velocity at the finish crossing, in world units a second.
struct RecordedRun {
    std::vector<int> xs;
    std::vector<int> ys;
    int velocityX = 0;
    int velocityY = 0;

    [[nodiscard]] std::size_t sampleCount() const { return xs.size(); }
    /// Sample k (1-based); nothing past the end.
    [[nodiscard]] std::optional<eng::Vec2> sample(int k) const;
    bool operator==(const RecordedRun&) const = default;
};

/// The run text, as "race.txt" and "data.txt" hold it: every x followed by
/// ",", "x", every y followed by ",", "x", then the velocity as "vx,vy".
/// The samples (10, -5), (12, -7) and velocity (3, -40) give
/// "10,12,x-5,-7,x3,-40".
[[nodiscard]] std::string writeRunText(const RecordedRun& run);

/// Reads a run text. Nothing unless it is whole: three sections cut by "x",
/// at least one sample, as many y as x, every coordinate a whole number
/// followed by ",", and a velocity pair. A line break at the end (a file
/// saved by an editor) is allowed. Numbers past six digits are refused: no
/// track is a million units wide, and the physics would not take them.
[[nodiscard]] std::optional<RecordedRun> parseRunText(std::string_view text);

/// Records the player's own run into the race state's lists, one call a race
/// frame from the first frame after the fourth light to the finish.
class RunRecorder {
public:
    explicit RunRecorder(RaceState& state);

    /// Frame step 12: the engine's position this frame, unrounded.
    void record(eng::Vec2 engine);

    /// The run so far with the finish velocity (0, 0 before any crossing).
    [[nodiscard]] RecordedRun run() const;
    [[nodiscard]] std::string runText() const { return writeRunText(run()); }

private:
    RaceState& m_state;
};

}  // namespace race
