#include "race/Bot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/physics/Body.h"
#include "levels/Geometry.h"
#include "levels/Outline.h"
#include "levels/TrackFrame.h"
#include "race/CarAssembly.h"
#include "race/Driving.h"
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
constexpr double kFrame = 1.0 / 60;

// How the car answers, as a player learns it by driving (fitted to races):
// the drive accelerates it by this much a second per unit of drive force, and
// each unit of the engine's damping takes this share of its speed a second.
constexpr double kAccelPerForce = 30.15;
constexpr double kDampingShare = 0.205;
/// The car's side stands this far from its centre; the side sensors reach
/// this far ahead of and behind it.
constexpr double kHalfWidth = 15;
constexpr double kHalfLength = 14;
/// The engine is this near a checkpoint point when the car passes it.
constexpr double kPassRadius = 168;
constexpr int kBoostFrames = 180;
/// Lift lengths the bot weighs, in frames.
constexpr std::array<int, 12> kLifts{2, 4, 6, 9, 12, 16, 20, 25, 30, 40, 50, 60};

/// Angle in degrees between two directions given in radians, 0 to 180.
double degreesBetween(double a, double b) {
    double d = std::fabs(a - b) * 180.0 / kPi;
    d = std::fmod(d, 360.0);
    return d > 180 ? 360 - d : d;
}

}  // namespace

/// The track as the bot sees it (its walls, its checkpoints) and a model of
/// its own car to play lines forward on.
struct Bot::Foresight {
    struct Segment {
        levels::Vec2 a, b;
    };
    static constexpr double kCell = 48;

    std::vector<Segment> segments;
    std::unordered_map<long long, std::vector<int>> cells;  ///< segments within reach of each cell
    std::vector<levels::Vec2> points;                        ///< checkpoints, 1-based through index - 1
    double reach = 0;

    struct Car {
        double x = 0, y = 0, vx = 0, vy = 0;
        float r = 0;
        int next = 1;
        float force = 5;
        bool regain = true;
        int boostLeft = 0;
    };

    static long long key(long long cx, long long cy) { return (cx << 32) ^ (cy & 0xffffffffLL); }

    void build(const RaceScene& scene, RaceScene& mutableScene, double margin) {
        reach = kHalfWidth + margin;
        const RaceState& s = mutableScene.state();
        if (const auto module = levels::loadOutlineModule(s.world, s.track)) {
            const levels::OutlineSet set = module->physicsData(levels::kOutlineScale);
            for (const auto& [name, fixtures] : set.data) {
                for (const levels::Fixture& f : fixtures) {
                    const std::size_t n = f.shape.size() / 2;
                    for (std::size_t i = 0; i < n; ++i) {
                        const std::size_t j = (i + 1) % n;
                        segments.push_back({{levels::kPictureCentreX + f.shape[2 * i], levels::kPictureCentreY + f.shape[2 * i + 1]},
                                            {levels::kPictureCentreX + f.shape[2 * j], levels::kPictureCentreY + f.shape[2 * j + 1]}});
                    }
                }
            }
        }
        for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
            const Segment& g = segments[static_cast<std::size_t>(i)];
            const auto lo = [&](double u) { return static_cast<long long>(std::floor((u - reach) / kCell)); };
            const auto hi = [&](double u) { return static_cast<long long>(std::floor((u + reach) / kCell)); };
            for (long long cx = lo(std::min(g.a.x, g.b.x)); cx <= hi(std::max(g.a.x, g.b.x)); ++cx) {
                for (long long cy = lo(std::min(g.a.y, g.b.y)); cy <= hi(std::max(g.a.y, g.b.y)); ++cy) {
                    cells[key(cx, cy)].push_back(i);
                }
            }
        }
        points.push_back({});
        for (int n = 1; n <= scene.checkpointCount(); ++n) {
            const eng::DisplayObject& m = scene.checkpointMarker(n);
            points.push_back({m.x, m.y});
        }
    }

    /// True when a wall lies within reach of p.
    [[nodiscard]] bool nearWall(levels::Vec2 p) const {
        const auto it = cells.find(key(static_cast<long long>(std::floor(p.x / kCell)),
                                       static_cast<long long>(std::floor(p.y / kCell))));
        if (it == cells.end()) {
            return false;
        }
        for (const int i : it->second) {
            const Segment& g = segments[static_cast<std::size_t>(i)];
            if (levels::distancePointSegment(p, g.a, g.b) < reach) {
                return true;
            }
        }
        return false;
    }

    /// One frame of the car: steering toward its checkpoint, the drive (or
    /// none), the damping, the move, a checkpoint passed.
    void step(Car& c, bool throttle) const {
        const int count = static_cast<int>(points.size()) - 1;
        if (c.force < tuning::kFullForce && c.regain) {
            c.force = std::min(tuning::kFullForce, c.force + tuning::kForceRegainPerFrame);
        }
        const levels::Vec2 p = points[static_cast<std::size_t>(c.next)];
        const int h = targetHeading({static_cast<float>(c.x), static_cast<float>(c.y)},
                                    {static_cast<float>(p.x), static_cast<float>(p.y)});
        c.r = stepHeading(unwrapHeading(c.r, h), h);
        const bool boost = c.boostLeft > 0;
        double damping = tuning::kDampingThrottleOn;
        if (throttle) {
            const double rad = (c.r - 90.0) * kPi / 180.0;
            const double a = kAccelPerForce * c.force * (boost ? tuning::kBoostFactor : 1.0) * kFrame;
            c.vx += a * std::cos(rad);
            c.vy += a * std::sin(rad);
        } else {
            damping = boost ? tuning::kDampingBoostOff : tuning::kDampingThrottleOff;
        }
        const double keep = 1.0 / (1.0 + kFrame * kDampingShare * damping);
        c.vx *= keep;
        c.vy *= keep;
        c.x += c.vx * kFrame;
        c.y += c.vy * kFrame;
        if (boost) {
            --c.boostLeft;
        }
        if (std::hypot(c.x - p.x, c.y - p.y) < kPassRadius) {
            c.next = c.next % count + 1;
        }
    }

    [[nodiscard]] bool touches(const Car& c) const {
        const double rad = (c.r - 90.0) * kPi / 180.0;
        const double dx = std::cos(rad) * kHalfLength;
        const double dy = std::sin(rad) * kHalfLength;
        return nearWall({c.x + dx, c.y + dy}) || nearWall({c.x - dx, c.y - dy});
    }

    /// The first frame on which the line (hold for `delay` frames, let go for
    /// `lift`, then hold) touches a wall; nothing when it stays clear for
    /// `frames`.
    [[nodiscard]] std::optional<int> firstTouch(Car c, int delay, int lift, int frames) const {
        if (points.size() < 2) {
            return std::nullopt;
        }
        for (int f = 1; f <= frames; ++f) {
            step(c, f <= delay || f > delay + lift);
            if (touches(c)) {
                return f;
            }
        }
        return std::nullopt;
    }
};

Bot::Bot(BotPolicy policy, BotTuning tuning) : m_policy(policy), m_tuning(tuning) {}
Bot::~Bot() = default;
Bot::Bot(Bot&&) noexcept = default;
Bot& Bot::operator=(Bot&&) noexcept = default;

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
    tuning.wallMargin = values[0];
    tuning.reactionFrames = values[1];
    tuning.horizonFrames = values[2];
    tuning.clearFrames = values[3];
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
    }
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

bool Bot::wantsLift(RaceScene& scene) {
    const RaceState& s = scene.state();
    const eng::Body* engine = scene.playerCar().engineBody;
    if (m_policy != BotPolicy::Driver || !s.racing() || engine == nullptr) {
        return false;
    }
    if (!m_foresight) {
        m_foresight = std::make_unique<Foresight>();
        m_foresight->build(scene, scene, m_tuning.wallMargin);
    }
    Foresight::Car car;
    const eng::Vec2 at = engine->position();
    const eng::Vec2 v = engine->linearVelocity();
    car.x = at.x;
    car.y = at.y;
    car.vx = v.x;
    car.vy = v.y;
    car.r = engine->angle();
    car.next = s.player.nextCheckpoint;
    car.force = s.player.driveForce;
    car.regain = s.player.regainAllowed;
    car.boostLeft = scene.nitroFlame().alpha > 0 ? std::max(0, m_boostUntil - m_frame) : 0;

    const auto horizon = static_cast<int>(m_tuning.horizonFrames);
    const std::optional<int> touch = m_foresight->firstTouch(car, 0, 0, horizon);
    if (!touch) {
        return false;
    }
    const int clear = *touch + static_cast<int>(m_tuning.clearFrames);
    const auto reaction = static_cast<int>(m_tuning.reactionFrames);
    // Not yet while a lift a moment later would still keep the car off that wall.
    for (const int lift : kLifts) {
        if (!m_foresight->firstTouch(car, reaction, lift, clear)) {
            return false;
        }
    }
    // Let go when a lift now keeps it off; where none can, the speed is worth more.
    for (const int lift : kLifts) {
        if (!m_foresight->firstTouch(car, 0, lift, clear)) {
            return true;
        }
    }
    return false;
}

void Bot::act(RaceScene& scene, eng::Runtime& runtime) {
    const RaceState& s = scene.state();
    if (s.racing()) {
        ++m_frame;
    }
    if (s.finished()) {
        // The car drives on by itself; the finger has nothing left to do.
        if (m_down) {
            runtime.touch(eng::TouchPhase::Ended, kFingerX, m_raised ? kSwipeY : kFingerY, kFinger);
            m_down = false;
        }
        return;
    }
    const RoadAhead road = look(scene);
    if (wantsLift(scene)) {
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
        m_boostUntil = m_frame + kBoostFrames;
        ++m_swipes;
        return;
    }
    if (!s.throttle) {
        // The stuck rescue let go of the throttle: a nudge of the finger takes it again.
        runtime.touch(eng::TouchPhase::Moved, kFingerX, kFingerY - 1, kFinger);
    }
}

}  // namespace race
