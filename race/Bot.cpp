#include "race/Bot.h"

#include <charconv>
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

/// Angle in degrees between two directions given in radians, 0 to 180.
double degreesBetween(double a, double b) {
    double d = std::fabs(a - b) * 180.0 / kPi;
    d = std::fmod(d, 360.0);
    return d > 180 ? 360 - d : d;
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

bool parseLiftRule(std::string_view text, BotTuning& tuning) {
    float values[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, ec] = std::from_chars(at, end, values[i]);
        if (ec != std::errc() || !std::isfinite(values[i]) || values[i] < 0) {
            return false;
        }
        at = next;
        if (i < 3) {
            if (at == end || *at != ',') {
                return false;
            }
            ++at;
        }
    }
    if (at != end) {
        return false;
    }
    tuning.liftSpeed = values[0];
    tuning.liftSlideDeg = values[1];
    tuning.liftNearDist = values[2];
    tuning.liftBendDeg = values[3];
    return true;
}

Bot::RoadAhead Bot::look(RaceScene& scene) {
    RoadAhead road;
    const eng::Body* engine = scene.playerCar().engineBody;
    if (engine == nullptr) {
        return road;
    }
    const RaceState& s = scene.state();
    const eng::Vec2 v = engine->linearVelocity();
    const eng::Vec2 at = engine->position();
    const eng::DisplayObject& marker = scene.checkpointMarker(s.player.nextCheckpoint);
    const eng::DisplayObject& beyond = scene.checkpointMarker(s.player.nextCheckpoint % scene.checkpointCount() + 1);
    const double toMarker = std::atan2(marker.y - at.y, marker.x - at.x);
    const double travel = std::atan2(v.y, v.x);
    road.speed = std::hypot(v.x, v.y);
    if (road.speed > 1e-3) {
        road.headingOff = degreesBetween((engine->angle() - 90.0) * kPi / 180.0, travel);
        road.slide = degreesBetween(travel, toMarker);
    }
    road.distance = std::hypot(marker.x - at.x, marker.y - at.y);
    road.bend = degreesBetween(toMarker, std::atan2(beyond.y - marker.y, beyond.x - marker.x));
    return road;
}

bool Bot::wantsBoost(RaceScene& scene, const RoadAhead& road) const {
    const RaceState& s = scene.state();
    if (m_policy != BotPolicy::Driver || !s.racing() || !s.gameMode.empty() || s.nitroCount <= 0 ||
        scene.nitroFlame().alpha > 0 || scene.playerCar().engineBody == nullptr) {
        return false;
    }
    if (s.player.driveForce < 5 || !s.player.crashReady || s.onWall) {
        return false;
    }
    // A straight: the car goes where it points, and the road bends little at
    // the next checkpoint.
    return road.headingOff < m_tuning.boostAlignDeg && road.bend < m_tuning.boostMaxBendDeg;
}

bool Bot::wantsLift(RaceScene& scene, const RoadAhead& road) const {
    if (m_policy != BotPolicy::Driver || !scene.state().racing() || scene.playerCar().engineBody == nullptr) {
        return false;
    }
    if (!(road.speed > m_tuning.liftSpeed)) {
        return false;
    }
    return road.slide > m_tuning.liftSlideDeg ||
           (road.distance < m_tuning.liftNearDist && road.bend > m_tuning.liftBendDeg);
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
    const RoadAhead road = look(scene);
    if (wantsLift(scene, road)) {
        if (m_down) {
            runtime.touch(eng::TouchPhase::Ended, kFingerX, m_raised ? kSwipeY : kFingerY, kFinger);
            m_down = false;
            m_raised = false;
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
    if (wantsBoost(scene, road)) {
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
