#pragma once

// The driving model's numbers, apart from the driving itself, so that code
// outside the game (the race server's run check) can reason from them.

namespace race {

/// The driving model's constants; every rate is per frame at 60 frames a second.
namespace tuning {
inline constexpr float kSteerStepDeg = 3;
inline constexpr float kFullForce = 5;
inline constexpr float kForceAfterHit = 1;
inline constexpr float kForceRegainPerFrame = 0.1f;
inline constexpr float kForceAfterFinish = 2.5f;
inline constexpr float kBoostFactor = 1.25f;
inline constexpr float kDampingThrottleOn = 3;
inline constexpr float kDampingThrottleOff = 4;
inline constexpr float kDampingBoostOff = 5;
inline constexpr float kBoostSwipeUnits = 60;  ///< the finger must go more than this far up
inline constexpr double kBoostMs = 3000;
inline constexpr int kMostNitros = 5;  ///< boosts a player can hold
inline constexpr double kJetLoopDelayMs = 1000;
inline constexpr double kCrashSpacingMs = 200;
inline constexpr double kCrashDeferMs = 1;
inline constexpr double kRescueMs = 4000;
inline constexpr float kPitchMin = 1;
inline constexpr float kPitchMax = 2.4f;
inline constexpr float kPitchUp = 0.015f;
inline constexpr float kPitchDown = 0.05f;
inline constexpr float kPitchFinishDown = 0.03f;
inline constexpr float kPitchFinishFloor = 1.4f;
inline constexpr float kZoomMin = 0.6f;
inline constexpr float kZoomMax = 0.8f;
inline constexpr float kZoomIn = 0.005f;
inline constexpr float kZoomOut = 0.01f;
inline constexpr int kSkidAfterFrames = 30;
inline constexpr int kSkidMinFrames = 30;
inline constexpr int kSkidMaxFrames = 60;
inline constexpr int kVibrateMs = 50;
inline constexpr double kHintShowMs = 3000;
inline constexpr double kHintFadeMs = 1000;
inline constexpr int kSkidMarks = 80;
inline constexpr int kSmokePuffs = 30;
inline constexpr int kSmallPuffs = 10;  ///< puff 10 is never used: the index wraps at 10
inline constexpr double kSmokeMs = 600;
inline constexpr double kSmallPuffMs = 350;
// The car's parts, in the physics' units: 30 content units to the metre.
inline constexpr float kUnitsPerMetre = 30;
inline constexpr float kFramesPerSecond = 60;
inline constexpr float kEngineWidth = 5;
inline constexpr float kEngineHeight = 10;
inline constexpr float kEngineDensity = 1;
/// What the car body and each sensor (shapes without density) weigh, in kg.
/// Light beside the engine, so the car reaches its pace in about 1.5 s and
/// letting go brakes; at 1 kg each the car took half a minute to get going.
inline constexpr float kWeightlessPartMass = 0.15f;
inline constexpr int kSensorCount = 5;
}  // namespace tuning

}  // namespace race
