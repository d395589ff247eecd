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

constexpr double kPi = 3.14159265358979323846;
constexpr double kFrame = 1.0 / 60;

// How the car answers, as a player learns it by driving (fitted to races):
// the drive accelerates it by this much a second per unit of drive force, and
// each unit of the engine's damping takes this share of its speed a second.
constexpr double kAccelPerForce = 30.15;
constexpr double kDampingShare = 0.205;
/// The car's side sensors reach this far out from its centre line, its body
/// this far; both reach kHalfLength ahead of and behind its centre.
constexpr double kHalfWidth = 15;
constexpr double kBodyHalfWidth = 12;
constexpr double kHalfLength = 14;
/// The engine is this near a checkpoint point when the car passes it.
constexpr double kPassRadius = 168;
constexpr int kBoostFrames = 180;
/// Lift lengths the bot weighs, in frames.
constexpr std::array<int, 12> kLifts{2, 4, 6, 9, 12, 16, 20, 25, 30, 40, 50, 60};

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
    double sideReach = 0;  ///< a side sensor this near a wall touches it
    double reach = 0;      ///< how far walls are looked for

    struct Car {
        double x = 0, y = 0, vx = 0, vy = 0;
        float r = 0;
        int next = 1;
        float force = 5;
        bool regain = true;
        bool onWall = false;   ///< a side is on a wall
        bool touched = false;  ///< a side has been on a wall since the line began
        int passes = 0;        ///< checkpoints passed since the line began
        int boostLeft = 0;
    };

    /// The car as the driver sees it now, to play forward.
    static Car observe(RaceScene& scene, int boostLeft) {
        Car car;
        const RaceState& s = scene.state();
        const eng::Body* engine = scene.playerCar().engineBody;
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
        car.boostLeft = scene.nitroFlame().alpha > 0 ? boostLeft : 0;
        return car;
    }

    static long long key(long long cx, long long cy) { return (cx << 32) ^ (cy & 0xffffffffLL); }

    void build(RaceScene& scene, double margin) {
        sideReach = kHalfWidth + margin;
        reach = sideReach + 8;
        const RaceState& s = scene.state();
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
        dropSharedEdges();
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

    /// An edge two wall pieces share lies inside the wall, never on the road.
    void dropSharedEdges() {
        const auto less = [](levels::Vec2 u, levels::Vec2 v) { return u.x < v.x || (u.x == v.x && u.y < v.y); };
        const auto ordered = [&](const Segment& g) { return less(g.a, g.b) ? g : Segment{g.b, g.a}; };
        std::vector<Segment> sorted;
        sorted.reserve(segments.size());
        for (const Segment& g : segments) {
            sorted.push_back(ordered(g));
        }
        const auto before = [&](const Segment& u, const Segment& v) {
            return less(u.a, v.a) || (u.a == v.a && less(u.b, v.b));
        };
        std::sort(sorted.begin(), sorted.end(), before);
        std::vector<Segment> kept;
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i + 1;
            while (j < sorted.size() && sorted[j].a == sorted[i].a && sorted[j].b == sorted[i].b) {
                ++j;
            }
            if (j - i == 1) {
                kept.push_back(sorted[i]);
            }
            i = j;
        }
        segments = std::move(kept);
    }

    /// The nearest wall point within reach of p, if any.
    [[nodiscard]] std::optional<levels::Vec2> nearestWall(levels::Vec2 p) const {
        const auto it = cells.find(key(static_cast<long long>(std::floor(p.x / kCell)),
                                       static_cast<long long>(std::floor(p.y / kCell))));
        if (it == cells.end()) {
            return std::nullopt;
        }
        double best = reach * reach;
        std::optional<levels::Vec2> at;
        for (const int i : it->second) {
            const Segment& g = segments[static_cast<std::size_t>(i)];
            const double abx = g.b.x - g.a.x;
            const double aby = g.b.y - g.a.y;
            const double len2 = abx * abx + aby * aby;
            const double t =
                len2 > 0 ? std::clamp(((p.x - g.a.x) * abx + (p.y - g.a.y) * aby) / len2, 0.0, 1.0) : 0.0;
            const double qx = g.a.x + abx * t;
            const double qy = g.a.y + aby * t;
            const double d2 = (p.x - qx) * (p.x - qx) + (p.y - qy) * (p.y - qy);
            if (d2 < best) {
                best = d2;
                at = levels::Vec2{qx, qy};
            }
        }
        return at;
    }

    /// One frame of the car: steering toward its checkpoint, the drive (or
    /// none), the damping, the move, the walls (a side on one costs the drive
    /// as in the race; the body slides along it), a checkpoint passed.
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
        const double rad = (c.r - 90.0) * kPi / 180.0;
        if (throttle) {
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
        bool side = false;
        for (const double end : {kHalfLength, -kHalfLength}) {
            const levels::Vec2 q{c.x + std::cos(rad) * end, c.y + std::sin(rad) * end};
            const std::optional<levels::Vec2> w = nearestWall(q);
            if (!w) {
                continue;
            }
            const double d = levels::length(q - *w);
            side = side || d < sideReach;
            if (d < kBodyHalfWidth && d > 1e-6) {
                const levels::Vec2 n = (q - *w) * (1.0 / d);
                c.x += n.x * (kBodyHalfWidth - d);
                c.y += n.y * (kBodyHalfWidth - d);
                const double into = c.vx * n.x + c.vy * n.y;
                if (into < 0) {
                    c.vx -= n.x * into;
                    c.vy -= n.y * into;
                }
            }
        }
        if (side) {
            c.force = c.onWall ? c.force : tuning::kForceAfterHit;
            c.regain = false;
            c.onWall = true;
            c.touched = true;
        } else if (c.onWall) {
            c.onWall = false;
            c.force = tuning::kForceAfterHit;
            c.regain = true;
        }
        if ((c.x - p.x) * (c.x - p.x) + (c.y - p.y) * (c.y - p.y) < kPassRadius * kPassRadius) {
            c.next = c.next % count + 1;
            ++c.passes;
        }
    }

    /// Frames the line (hold for `delay` frames, let go for `lift`, then hold)
    /// takes to pass `passes` checkpoints; `limit` + 1 when it has not by then.
    [[nodiscard]] int framesToPass(Car c, int delay, int lift, int passes, int limit) const {
        for (int f = 1; f <= limit; ++f) {
            step(c, f <= delay || f > delay + lift);
            if (c.passes >= passes) {
                return f;
            }
        }
        return limit + 1;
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
    // Beyond these the rule means nothing (a wall 50 units off, ten seconds
    // ahead) and the look-ahead would run for ever.
    constexpr std::array<float, 4> kMost{50, 60, 600, 10};
    float values[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, ec] = std::from_chars(at, end, values[i]);
        if (ec != std::errc() || !std::isfinite(values[i]) || values[i] < 0 ||
            values[i] > kMost[static_cast<std::size_t>(i)]) {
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
    tuning.beyondCheckpoints = values[3];
    return true;
}

Bot::Foresight& Bot::foresight(RaceScene& scene) {
    if (!m_foresight) {
        m_foresight = std::make_unique<Foresight>();
        m_foresight->build(scene, m_tuning.wallMargin);
    }
    return *m_foresight;
}

bool Bot::wantsBoost(RaceScene& scene) {
    const RaceState& s = scene.state();
    if (m_policy != BotPolicy::Driver || !s.racing() || !s.gameMode.empty() || s.nitroCount <= 0 ||
        scene.nitroFlame().alpha > 0 || scene.playerCar().engineBody == nullptr) {
        return false;
    }
    if (s.player.driveForce < tuning::kFullForce || !s.player.crashReady || s.onWall) {
        return false;
    }
    // Where the boosted car, held flat out, stays off the walls for the whole
    // boost: all of it goes into pace, none into braking or scraping.
    Foresight::Car car = Foresight::observe(scene, std::max(0, m_boostUntil - m_frame));
    car.boostLeft = kBoostFrames;
    const Foresight& ahead = foresight(scene);
    for (int f = 0; f < kBoostFrames + static_cast<int>(m_tuning.boostRunOutFrames); ++f) {
        ahead.step(car, true);
        if (car.touched) {
            return false;
        }
    }
    return true;
}

bool Bot::wantsLift(RaceScene& scene) {
    const RaceState& s = scene.state();
    const eng::Body* engine = scene.playerCar().engineBody;
    if (m_policy != BotPolicy::Driver || !s.racing() || engine == nullptr) {
        return false;
    }
    if (!s.player.regainAllowed) {
        // On the wall the drive toward the checkpoint is what takes the car
        // off it; coasting only keeps it there.
        return false;
    }
    Foresight& ahead = foresight(scene);
    const Foresight::Car car = Foresight::observe(scene, std::max(0, m_boostUntil - m_frame));

    // Only where holding on runs into a wall is there anything to weigh.
    const auto horizon = static_cast<int>(m_tuning.horizonFrames);
    Foresight::Car held = car;
    int passesAtTouch = -1;
    for (int f = 1; f <= horizon && passesAtTouch < 0; ++f) {
        ahead.step(held, true);
        if (held.touched) {
            passesAtTouch = held.passes;
        }
    }
    if (passesAtTouch < 0) {
        return false;
    }
    // Which line gets the car soonest past the bend: holding on, a lift now, or
    // a lift a little later. Let go only when one now is the best.
    const int goal = passesAtTouch + static_cast<int>(m_tuning.beyondCheckpoints);
    const int limit = 2 * horizon;
    int best = ahead.framesToPass(car, limit, 0, goal, limit);
    bool liftNow = false;
    const auto reaction = std::max(1, static_cast<int>(m_tuning.reactionFrames));
    for (int delay = 0; delay <= 2 * reaction; delay += reaction) {
        for (const int lift : kLifts) {
            const int frames = ahead.framesToPass(car, delay, lift, goal, std::min(limit, best - 1));
            if (frames < best) {
                best = frames;
                liftNow = delay == 0;
            }
        }
    }
    return liftNow;
}

void Bot::act(RaceScene& scene, eng::Runtime& runtime) {
    const RaceState& s = scene.state();
    if (s.racing()) {
        ++m_frame;
    }
    if (s.finished()) {
        m_finger.release(runtime);  // the car drives on by itself
        return;
    }
    if (wantsLift(scene)) {
        m_finger.release(runtime);
        return;
    }
    if (m_finger.hold(runtime) != Finger::Hold::Held) {
        return;  // one touch a frame
    }
    if (wantsBoost(scene)) {
        m_finger.swipeUp(runtime);
        m_boostUntil = m_frame + kBoostFrames;
        ++m_swipes;
        return;
    }
    if (!s.throttle) {
        m_finger.nudge(runtime);
    }
}

}  // namespace race
