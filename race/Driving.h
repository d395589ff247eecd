#pragma once

#include <array>
#include <cstdint>

#include "engine/anim/Easing.h"
#include "engine/anim/Timers.h"
#include "engine/display/Transform.h"
#include "engine/input/Events.h"
#include "engine/physics/CollisionEvent.h"
#include "race/DrivingTuning.h"

namespace eng {
class DisplayObject;
class Image;
class Random;
}  // namespace eng

namespace race {

class RaceScene;
struct CarAssembly;
struct CarState;
struct RaceState;

/// The heading toward a marker: ⌈atan2(e.y − p.y, e.x − p.x)⌉ − 90, in
/// degrees, a whole number from −270 to 90.
[[nodiscard]] int targetHeading(eng::Vec2 engine, eng::Vec2 marker);
/// The steering's three unwrap tests on the heading r, in order, each on the
/// result of the one before.
[[nodiscard]] float unwrapHeading(float r, int target);
/// One steering step: 3 up when below the target, then 3 down when above it.
[[nodiscard]] float stepHeading(float r, int target);
/// A touch that has gone more than 60 units up from where it began.
[[nodiscard]] inline bool isBoostSwipe(float yStart, float y) { return yStart - y > tuning::kBoostSwipeUnits; }

/// Skid detection of one frame: the turn counter and the skid's length and
/// frames, from the heading before and after the frame's steering. True when
/// the car skids this frame. `allowed`: the race runs.
bool skidStep(RaceState& state, float before, float after, bool allowed, eng::Random& random);

/// Fading and drifting pool pictures (smoke, small puffs), animated on the
/// frame clock without making anything while driving. Runs on during the
/// pause, as the game's tweens do.
class PuffAnimator {
public:
    static constexpr int kSlots = tuning::kSmokePuffs + tuning::kSmallPuffs;

    struct Motion {
        float x = 0, y = 0, alpha = 0, scale = 1;
    };
    /// Animates the object in slot `slot` from `from` to `to`.
    void start(int slot, eng::DisplayObject& obj, Motion from, Motion to, double nowMs, double timeMs,
               eng::Easing easing, bool scales);
    void update(double nowMs);

private:
    struct Anim {
        eng::DisplayObject* obj = nullptr;
        Motion from, to;
        double startMs = 0;
        double timeMs = 0;
        eng::Easing easing = eng::Easing::Linear;
        bool scales = false;
        bool active = false;
    };
    std::array<Anim, kSlots> m_anims{};
};

/// Throttle, boost, steering, drive, damping, wall contacts and their
/// effects, the stuck rescue, skids and smoke, engine pitch, zoom and camera.
/// The race scene calls these from its touch, frame and collision handlers.
class Driving {
public:
    explicit Driving(RaceScene& scene);
    Driving(const Driving&) = delete;
    Driving& operator=(const Driving&) = delete;

    /// Builds the pools of the world layer: smoke, skid marks (call at their
    /// place in the build) and the small puffs.
    void buildSmokeAndSkidPools();
    void buildSmallPuffs();

    /// The touch area's handler.
    bool onTouch(const eng::TouchEvent& event);

    // Frame steps, in the order the frame handler runs them.
    void flameFollowsCar();
    void scrapeWindow();            // step 2
    void regainForce();             // step 3
    void moveCamera();              // step 5
    void steerCars();               // step 6, player then ghost
    void checkSkid();               // step 7
    void driveOnAfterFinish();      // step 9
    void drive();                   // step 10, with the engine pitch
    void applyZoom();               // step 11

    // Collisions.
    void onSideSensorWall(const eng::CollisionEvent& event);
    void onCarBodyWall(const eng::CollisionEvent& event);

    /// Three small puffs from a corner marker (the ghost's crashes use them too).
    void blowSmallPuffs(const eng::DisplayObject& corner);

    /// Steers one car toward its marker; returns the heading before the step.
    float steer(CarAssembly& car, const CarState& carState);

    [[nodiscard]] PuffAnimator& animator() { return m_animator; }
    void updateEffects(double nowMs) { m_animator.update(nowMs); }

private:
    void boostCheck(const eng::TouchEvent& event);
    void fireBoost();
    void crashEffect(int side);
    void showFirstHint();
    void rescue();
    void layMarkAndSmoke();

    RaceScene& m_scene;
    RaceState& m_state;
    eng::Vec2 m_lastEngine{};
    float m_lastRotation = 0;
    float m_headingBeforeSteer = 0;
    eng::TimerId m_hintTimer = 0;
    eng::TimerId m_rescueTimer = 0;

    std::array<eng::Image*, tuning::kSkidMarks> m_skidMarks{};
    std::array<eng::Image*, tuning::kSmokePuffs> m_smoke{};
    std::array<eng::Image*, tuning::kSmallPuffs> m_smallPuffs{};
    int m_nextSkidMark = 0;
    int m_nextSmoke = 0;
    PuffAnimator m_animator;
};

}  // namespace race
