#include "race/Bot.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/physics/Body.h"
#include "race/CarAssembly.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace race {
namespace {

// Where the finger rests on the touch area, and where a swipe takes it.
constexpr float kFingerX = 160;
constexpr float kFingerY = 420;
constexpr float kSwipeY = 340;  // 80 units up: well past the 60 a boost needs
constexpr int kFinger = 7;

constexpr double kPi = 3.14159265358979323846;

/// Angle in degrees between the engine's heading and the direction of travel.
float headingToVelocityDeg(const eng::Body& engine) {
    const eng::Vec2 v = engine.linearVelocity();
    const double rad = (engine.angle() - 90.0) * kPi / 180.0;
    const double hx = std::cos(rad);
    const double hy = std::sin(rad);
    const double speed = std::hypot(v.x, v.y);
    if (speed < 1e-3) {
        return 0;
    }
    const double c = std::clamp((hx * v.x + hy * v.y) / speed, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 180.0 / kPi);
}

}  // namespace

bool parseBotPolicy(std::string_view name, BotPolicy& policy) {
    if (name == "bot" || name == "driver") {
        policy = BotPolicy::Driver;
        return true;
    }
    if (name == "dumb") {
        policy = BotPolicy::Dumb;
        return true;
    }
    return false;
}

bool Bot::wantsBoost(RaceScene& scene) const {
    const RaceState& s = scene.state();
    const eng::Body* engine = scene.playerCar().engineBody;
    if (m_policy != BotPolicy::Driver || !s.racing() || !s.gameMode.empty() || s.nitroCount <= 0 ||
        scene.nitroFlame().alpha > 0 || engine == nullptr) {
        return false;
    }
    if (s.player.driveForce < 5 || !s.player.crashReady || s.onWall) {
        return false;
    }
    // A straight: the car goes where it points, and the road bends little at
    // the next checkpoint.
    const eng::DisplayObject& marker = scene.checkpointMarker(s.player.nextCheckpoint);
    const int after = s.player.nextCheckpoint % scene.checkpointCount() + 1;
    const eng::DisplayObject& beyond = scene.checkpointMarker(after);
    const eng::Vec2 at = engine->position();
    const double in = std::atan2(marker.y - at.y, marker.x - at.x);
    const double out = std::atan2(beyond.y - marker.y, beyond.x - marker.x);
    double bend = std::fabs(in - out) * 180.0 / kPi;
    if (bend > 180) {
        bend = 360 - bend;
    }
    return headingToVelocityDeg(*engine) < m_tuning.boostAlignDeg && bend < m_tuning.boostMaxBendDeg;
}

void Bot::act(RaceScene& scene, eng::Runtime& runtime) {
    const RaceState& s = scene.state();
    if (s.finished()) {
        // The car drives on by itself; the finger has nothing left to do.
        if (m_down) {
            runtime.touch(eng::TouchPhase::Ended, kFingerX, m_raised ? kSwipeY : kFingerY, kFinger);
            m_down = false;
        }
        return;
    }
    if (!m_down) {
        runtime.touch(eng::TouchPhase::Began, kFingerX, kFingerY, kFinger);
        m_down = true;
        return;
    }
    if (m_raised) {
        // Back down after a swipe, so the next one is a movement of its own.
        runtime.touch(eng::TouchPhase::Moved, kFingerX, kFingerY, kFinger);
        m_raised = false;
        return;
    }
    if (wantsBoost(scene)) {
        runtime.touch(eng::TouchPhase::Moved, kFingerX, kSwipeY, kFinger);
        m_raised = true;
        ++m_swipes;
        return;
    }
    if (!s.throttle) {
        // The stuck rescue let go of the throttle: a nudge of the finger takes it again.
        runtime.touch(eng::TouchPhase::Moved, kFingerX, kFingerY - 1, kFinger);
    }
}

}  // namespace race
