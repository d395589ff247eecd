#pragma once

#include <limits>
#include <string_view>

namespace eng {
class Runtime;
}

namespace race {

class RaceScene;

/// How the bot decides.
enum class BotPolicy {
    /// Holds the throttle and swipes for nitro on clear straights. It never
    /// lets go: the drive pushes toward the next checkpoint, so every frame
    /// without it is lost ground. Measured over all tracks, lifting whenever
    /// the heading is 30, 45 or 60 degrees off the direction of travel cost
    /// 9, 4 and 2 % of race time, lifting before checkpoints at speed 1 %.
    /// Letting go pays only where it is learnt for the track: see the lift
    /// rule of BotTuning.
    Driver,
    /// Holds the throttle from before the lights to the end, never swipes.
    Dumb,
};

/// Parses "bot"/"driver" and "dumb"; false for anything else.
[[nodiscard]] bool parseBotPolicy(std::string_view name, BotPolicy& policy);

/// The bot's tunables (the defaults are what it races with).
struct BotTuning {
    /// A boost goes on a straight: heading within this of the velocity, the
    /// road turning by less than boostMaxBendDeg at the next checkpoint, no
    /// wall in contact, the drive at full force.
    float boostAlignDeg = 15;
    float boostMaxBendDeg = 60;

    /// The lift rule: let go while the car is faster than liftSpeed (units a
    /// second) and either slides more than liftSlideDeg off the line to its
    /// next checkpoint, or is within liftNearDist of a checkpoint where the
    /// road bends by more than liftBendDeg. Off by default: no one rule beats
    /// holding on over all tracks, though one suited to a track can
    /// (bench/race/throttle_gain.sh measures both).
    float liftSpeed = std::numeric_limits<float>::infinity();
    float liftSlideDeg = 180;
    float liftNearDist = 0;
    float liftBendDeg = 180;
};

/// Parses a lift rule written "SPEED,SLIDE,NEAR,BEND" into the tuning; false
/// (and the tuning untouched) for anything else.
[[nodiscard]] bool parseLiftRule(std::string_view text, BotTuning& tuning);

/// Plays the race as a player does, with nothing but a finger on the touch
/// area: down to hold the throttle, up to let go, a swipe up for nitro. It
/// reads what a player sees (the car, where it goes, the track ahead) and
/// touches through the runtime's input, like a finger.
class Bot {
public:
    explicit Bot(BotPolicy policy, BotTuning tuning = {}) : m_policy(policy), m_tuning(tuning) {}

    /// Decides this frame's touches; call before each frame runs.
    void act(RaceScene& scene, eng::Runtime& runtime);

    [[nodiscard]] int swipes() const { return m_swipes; }

private:
    /// What the driver reads off the screen this frame.
    struct RoadAhead {
        double speed = 0;       ///< units a second
        double headingOff = 0;  ///< degrees between where the car points and where it goes
        double slide = 0;       ///< degrees between where it goes and its next checkpoint
        double distance = 0;    ///< to the next checkpoint
        double bend = 0;        ///< degrees the road turns at the next checkpoint
    };
    [[nodiscard]] static RoadAhead look(RaceScene& scene);
    [[nodiscard]] bool wantsBoost(RaceScene& scene, const RoadAhead& road) const;
    [[nodiscard]] bool wantsLift(RaceScene& scene, const RoadAhead& road) const;

    BotPolicy m_policy;
    BotTuning m_tuning;
    bool m_down = false;
    bool m_raised = false;  ///< the finger is up from a swipe and must come back
    int m_swipes = 0;
};

}  // namespace race
