#pragma once

#include <memory>
#include <string_view>

#include "race/Finger.h"

namespace eng {
class Runtime;
}

namespace race {

class RaceScene;

/// How the bot decides.
enum class BotPolicy {
    /// Holds the throttle, lets go before a bend it would otherwise slide into
    /// the wall in (the braking rule of BotTuning), and in the nitro mode
    /// swipes for a boost where one pays.
    Driver,
    /// Holds the throttle from before the lights to the end, never swipes.
    Dumb,
};

/// Parses "bot"/"driver" and "dumb"; false for anything else.
[[nodiscard]] bool parseBotPolicy(std::string_view name, BotPolicy& policy);

/// The bot's tunables (the defaults are what it races with, on every track).
struct BotTuning {
    /// The braking rule. Each frame the bot plays its car forward in its head
    /// (the drive, the steering toward the checkpoints, the walls it sees and
    /// what touching one costs) with the finger held from now on. Should that
    /// line touch a wall within horizonFrames, it weighs lifts of a few lengths,
    /// starting now or reactionFrames or twice that later, by how soon each
    /// gets the car beyondCheckpoints checkpoints past the touch, and lets go
    /// when a lift now is the quickest line; it never lets go with a side on
    /// a wall. Walls count as touched wallMargin units before a side sensor
    /// reaches them.
    float wallMargin = 0;
    float reactionFrames = 5;
    float horizonFrames = 180;
    float beyondCheckpoints = 2;

    /// A boost goes where the car, boosted and held flat out, would stay off
    /// every wall for the boost and this many frames after it.
    float boostRunOutFrames = 150;
};

/// Parses a braking rule written "MARGIN,REACTION,HORIZON,BEYOND" into the
/// tuning (each 0 or more, and at most 50 units, 60 frames, 600 frames and 10
/// checkpoints); false (and the tuning untouched) for anything else.
[[nodiscard]] bool parseLiftRule(std::string_view text, BotTuning& tuning);

/// Plays the race as a player does, with nothing but a finger on the touch
/// area: down to hold the throttle, up to let go, a swipe up for nitro. It
/// reads what a player sees (the car, where it goes, the track ahead and its
/// walls) and touches through the runtime's input, like a finger.
class Bot {
public:
    explicit Bot(BotPolicy policy, BotTuning tuning = {});
    ~Bot();
    Bot(Bot&&) noexcept;
    Bot& operator=(Bot&&) noexcept;

    /// Decides this frame's touches; call before each frame runs.
    void act(RaceScene& scene, eng::Runtime& runtime);

    [[nodiscard]] int swipes() const { return m_swipes; }

private:
    struct Foresight;

    [[nodiscard]] Foresight& foresight(RaceScene& scene);
    [[nodiscard]] bool wantsBoost(RaceScene& scene);
    [[nodiscard]] bool wantsLift(RaceScene& scene);

    BotPolicy m_policy;
    BotTuning m_tuning;
    std::unique_ptr<Foresight> m_foresight;  ///< the walls as the bot sees them, built on the first frame
    Finger m_finger;
    int m_swipes = 0;
    int m_frame = 0;       ///< race frames seen
    int m_boostUntil = 0;  ///< race frame the running boost ends on
};

}  // namespace race
