#pragma once

// What a recorded run can hold, reckoned from the driving constants: the
// fastest a car goes and the most its speed can grow from one frame to the
// next. The race server checks uploaded runs against these, so it keeps to
// this header alone and links nothing of the game.

#include "race/DrivingTuning.h"

namespace race::bounds {

// Every body of the assembly moves with the welds as one. A step adds the
// force's momentum h·F, then the damping takes h·c/(1 + h·c) of the momentum
// of the bodies that carry it (the engine and the car body, in that order
// before the welds share it out), so the speed settles where
// h·F = h·c·m_damped·v, at v = F / (c·m_damped).
inline constexpr double kFrame = 1.0 / tuning::kFramesPerSecond;
inline constexpr double kEngineMass = tuning::kEngineDensity * (tuning::kEngineWidth / tuning::kUnitsPerMetre) *
                                      (tuning::kEngineHeight / tuning::kUnitsPerMetre);
inline constexpr double kDampedMass = kEngineMass + tuning::kWeightlessPartMass;
inline constexpr double kCarMass = kDampedMass + tuning::kSensorCount * tuning::kWeightlessPartMass;

/// Top speed on a held throttle, in units a frame (about 4.05).
inline constexpr double kTopPerFrame =
    tuning::kFullForce / (tuning::kDampingThrottleOn * kDampedMass) * tuning::kUnitsPerMetre * kFrame;
/// The same with a boost running (the throttle is held then).
inline constexpr double kBoostTopPerFrame = kTopPerFrame * tuning::kBoostFactor;

/// What a step may gain at most, in units a frame, a frame: the boosted
/// force on the whole car from a standstill, where no damping takes any of
/// it. A wall stops or turns the car and never throws it faster, so this
/// bounds every gain of speed; a loss has no bound.
inline constexpr double kMostGainPerFrame =
    tuning::kFullForce * tuning::kBoostFactor / kCarMass * tuning::kUnitsPerMetre * kFrame * kFrame;

/// Headroom over the reckoned top speeds for what the reckoning leaves out
/// (the welds' give, the wall's push out of an overlap): 5 %. The reckoning
/// matches the car to a tenth of a unit a second.
inline constexpr double kSpeedMargin = 1.05;

/// Frames a boost lasts.
inline constexpr int kBoostFrames = static_cast<int>(tuning::kBoostMs * tuning::kFramesPerSecond / 1000.0);

/// Frames after a boost during which the car is still faster than the plain
/// top speed with its margin: the speed falls back toward the top speed by
/// the damping's share h·c·m_damped/m_car of the difference each frame.
[[nodiscard]] constexpr int boostFadeFrames() {
    const double top = kTopPerFrame;
    const double share = kFrame * tuning::kDampingThrottleOn * kDampedMass / kCarMass;
    double v = kBoostTopPerFrame * kSpeedMargin;
    int frames = 0;
    while (v > top * kSpeedMargin) {
        v -= (v - top) * share;
        ++frames;
    }
    return frames;
}

/// Boosts a player can hold at once, so the most one race can fire.
inline constexpr int kMostBoosts = tuning::kMostNitros;

/// The stuck rescue moves a car that has touched a wall for this long.
inline constexpr int kRescueFrames = static_cast<int>(tuning::kRescueMs * tuning::kFramesPerSecond / 1000.0);
/// How far a car can get while it touches a wall for the rescue's wait:
/// it meets the wall at its fastest and slides on, frictionless, while the
/// wall's weak force lets the speed fall toward that force's top speed.
[[nodiscard]] constexpr double stuckDrift(bool boosts) {
    const double boost = boosts ? static_cast<double>(tuning::kBoostFactor) : 1.0;
    const double crawl = kTopPerFrame * boost * kSpeedMargin * tuning::kForceAfterHit / tuning::kFullForce;
    const double share = kFrame * tuning::kDampingThrottleOn * kDampedMass / kCarMass;
    double v = kTopPerFrame * boost * kSpeedMargin;
    double path = 0;
    for (int frame = 0; frame < kRescueFrames; ++frame) {
        path += v;
        v -= (v - crawl) * share;
    }
    return path;
}

}  // namespace race::bounds
