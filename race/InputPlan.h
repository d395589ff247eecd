#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "race/Finger.h"
#include "race/PassageCounter.h"

namespace eng {
class Runtime;
}

namespace race {

class RaceScene;

/// Race frames from A to B, both included.
struct FrameRange {
    int first = 1;
    int last = 1;
    [[nodiscard]] bool contains(int frame) const { return frame >= first && frame <= last; }
};

/// The finger up for `length` frames, starting `start` frames after the
/// player's `passage`-th checkpoint passage of the race (both laps counted).
struct LiftAfterPassage {
    int passage = 1;
    int start = 1;
    int length = 1;
};

/// A scripted race: when the finger holds, when it lets go, when it swipes.
/// Frame 1 is the race's first frame; frames before it count as frame 1. A
/// frame is held when it lies in a hold range (or there is none) and in no
/// lift.
struct InputPlan {
    std::vector<FrameRange> holds;
    std::vector<FrameRange> lifts;
    std::vector<LiftAfterPassage> liftsAfter;
    std::vector<int> boosts;  ///< frames of an upward swipe

    /// The plan as text that parses back to the same plan.
    [[nodiscard]] std::string toText() const;
    /// Held as written, before any passage-timed lift.
    [[nodiscard]] bool heldByFrames(int frame) const;
};

/// Why a plan text was refused.
struct PlanError {
    int line = 0;  ///< 1-based
    std::string reason;
};

/// A plan, or the first bad line.
struct ParsedPlan {
    InputPlan plan;
    std::optional<PlanError> error;
};

/// Reads a plan, one statement a line ("hold A B", "lift A B", "lift@ N S L",
/// "boost F"); "#" starts a comment and blank lines are fine.
[[nodiscard]] ParsedPlan parseInputPlan(std::string_view text);

/// Drives the race from a plan with a finger on the touch area, as the bot
/// does: down to hold, up to let go, an upward swipe to boost. It reads only
/// the race frame and the player's checkpoint passages.
class PlanDriver {
public:
    explicit PlanDriver(InputPlan plan) : m_plan(std::move(plan)) {}

    /// Decides this frame's touches; call before each frame runs.
    void act(RaceScene& scene, eng::Runtime& runtime);

private:
    [[nodiscard]] bool held(int frame) const;

    InputPlan m_plan;
    Finger m_finger;
    PassageCounter m_passages;
    int m_firstSwipeFrame = 0;  ///< the first frame the race could take a swipe on
};

}  // namespace race
