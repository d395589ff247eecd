/*
 * Drives the player's car and steers both cars frame by frame. Touches and wall contacts only
 * change values in RaceState, such as throttle, driveForce and crashReady; the frame steps then
 * turn these into forces, damping, sound, zoom and effects. The car steers itself toward its next
 * checkpoint marker, so the player controls throttle and boost alone. The steps depend on their
 * order: steerCars records the heading that checkSkid compares, and driveOnAfterFinish overrides
 * the throttle and force that drive uses. The nitro flame's alpha doubles as the flag that a boost
 * is running.
 */
#include "race/Driving.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/AppState.h"
#include "app/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "levels/WorldTheme.h"
#include "race/CarAssembly.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace race {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A coordinate far outside the track, where the small puffs wait until their first use.
constexpr float kOutOfSight = 5'000'000;

// Sound channels of the driving model.
constexpr int kEngineChannel = 1;
constexpr int kCrashChannel = 3;
constexpr int kScrapeChannel = 4;
constexpr int kSkidChannel = 14;
constexpr int kJetStartChannel = 20;
constexpr int kJetChannel = 21;

// Heading 0 points up the screen, toward -y, hence the 90 degrees taken off: 0 gives (0, -1) and
// 90 gives (1, 0).
eng::Vec2 headingDirection(float headingDeg) {
    const double rad = (headingDeg - 90.0) * kPi / 180.0;
    return {static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))};
}

}  // namespace

// ---- steering and skid rules -------------------------------------------------

int targetHeading(eng::Vec2 engine, eng::Vec2 marker) {
    // The vector runs from the marker to the engine, which makes a marker straight above give
    // atan2 = 90 and so heading 0. A marker to the right gives 180 - 90 = 90, one to the left 0 -
    // 90 = -90. Just below the right-hand direction the result jumps from 90 to about -269, and
    // unwrapHeading absorbs that jump.
    const double deg = std::atan2(static_cast<double>(engine.y) - marker.y, static_cast<double>(engine.x) - marker.x) *
                       180.0 / kPi;
    return static_cast<int>(std::ceil(deg)) - 90;
}

// Moves r by a whole turn when it lies on the far side of the jump in targetHeading, so that
// stepHeading takes the short way. With r = 90 and target = -269 the second test gives -270, one
// degree from the target instead of 359. With r = -200 and target = 80 the first gives 160.
float unwrapHeading(float r, int target) {
    if (target > 0 && r < -180) {
        r = std::fabs(360 - std::fabs(r));
    }
    if (target < -180 && r > 0) {
        r -= 360;
    }
    if (target < 0 && r > 180) {
        r -= 360;
    }
    return r;
}

// Both tests run in turn, which keeps the car from trembling about its target. From 1 with target
// 2 it goes up to 4 and back to 1, so the heading rests less than one step below the target.
// checkSkid then sees no change and the turn counter stands still.
float stepHeading(float r, int target) {
    const auto h = static_cast<float>(target);
    if (r < h) {
        r += tuning::kSteerStepDeg;
    }
    if (r > h) {
        r -= tuning::kSteerStepDeg;
    }
    return r;
}

// turnCounter counts frames turned one way, positive for a rising heading and negative for a
// falling one; a reversal restarts it from 0, and a frame without change leaves it alone. The 31st
// turning frame starts a skid, which goes on even if the car then holds its heading.
bool skidStep(RaceState& s, float before, float after, bool allowed, eng::Random& random) {
    const bool increased = after > before;
    const bool decreased = after < before;
    if (increased && s.turnCounter < 0) {
        s.turnCounter = 0;
        s.skidLength = random.range(tuning::kSkidMinFrames, tuning::kSkidMaxFrames);
    }
    if (increased) {
        ++s.turnCounter;
    }
    if (decreased && s.turnCounter > 0) {
        s.turnCounter = 0;
        s.skidLength = random.range(tuning::kSkidMinFrames, tuning::kSkidMaxFrames);
    }
    if (decreased) {
        --s.turnCounter;
    }
    if ((s.turnCounter > tuning::kSkidAfterFrames || s.turnCounter < -tuning::kSkidAfterFrames) && allowed) {
        ++s.skidFrames;
        // The skid's last frame still returns true, but clearing turnCounter means 31 more turning
        // frames are needed before the next one.
        if (s.skidFrames == s.skidLength) {
            s.skidFrames = 0;
            s.turnCounter = 0;
        }
        return true;
    }
    s.skidFrames = 0;
    // Drawn anew on each frame without a skid, so the length is already settled when a skid begins
    // and stays the same throughout it.
    s.skidLength = random.range(tuning::kSkidMinFrames, tuning::kSkidMaxFrames);
    return false;
}

// ---- effect pictures ------------------------------------------------------------

void PuffAnimator::start(int slot, eng::DisplayObject& obj, Motion from, Motion to, double nowMs, double timeMs,
                         eng::Easing easing, bool scales) {
    if (slot < 0 || slot >= kSlots) {
        return;
    }
    Anim& a = m_anims[static_cast<std::size_t>(slot)];
    // Replaces whatever the slot was still animating; the old picture is left as its last update
    // set it. The object is kept by pointer and must outlive the animation.
    a = Anim{&obj, from, to, nowMs, timeMs, easing, scales, true};
    obj.x = from.x;
    obj.y = from.y;
    obj.alpha = from.alpha;
    if (scales) {
        obj.xScale = from.scale;
        obj.yScale = from.scale;
    }
}

void PuffAnimator::update(double nowMs) {
    for (Anim& a : m_anims) {
        if (!a.active) {
            continue;
        }
        // Progress is held between 0 and 1, and a duration of 0 counts as finished, which also
        // avoids dividing by it.
        const double t = a.timeMs > 0 ? std::min(1.0, (nowMs - a.startMs) / a.timeMs) : 1.0;
        const auto k = static_cast<float>(eng::ease(a.easing, std::max(0.0, t)));
        a.obj->x = a.from.x + (a.to.x - a.from.x) * k;
        a.obj->y = a.from.y + (a.to.y - a.from.y) * k;
        a.obj->alpha = a.from.alpha + (a.to.alpha - a.from.alpha) * k;
        if (a.scales) {
            const float s = a.from.scale + (a.to.scale - a.from.scale) * k;
            a.obj->xScale = s;
            a.obj->yScale = s;
        }
        // Cleared only after the values for full progress have been written, so a picture fading
        // to alpha 0 is not left faintly visible.
        if (t >= 1.0) {
            a.active = false;
        }
    }
}

// ---- Driving -----------------------------------------------------------------------

Driving::Driving(RaceScene& scene) : m_scene(scene), m_state(scene.state()) {}

void Driving::buildSmokeAndSkidPools() {
    eng::Group& world = m_scene.worldLayer();
    // Hidden until the first skid: loaded now, not in the middle of the race.
    for (const char* picture : {"images/smoke.png", "images/skidmark.png"}) {
        m_scene.app().runtime.preloadImage(picture);
    }
    for (eng::Image*& puff : m_smoke) {
        puff = world.newImage("images/smoke.png", 0, 0, 32, 40);
        puff->alpha = 0;
    }
    for (eng::Image*& mark : m_skidMarks) {
        mark = world.newImage("images/skidmark.png", 0, 0, 32, 40);
        mark->alpha = 0;
    }
}

void Driving::buildSmallPuffs() {
    for (eng::Image*& puff : m_smallPuffs) {
        puff = m_scene.worldLayer().newImage("fire.png", kOutOfSight, kOutOfSight, 5, 5);
    }
    // moveCamera shifts the world by the engine's travel since m_lastEngine. Starting from the
    // grid slot keeps the first frame from counting the distance to the slot as travel.
    m_lastEngine = m_scene.grid().slot1;
}

// ---- throttle and boost ------------------------------------------------------------

bool Driving::onTouch(const eng::TouchEvent& event) {
    eng::Input& input = m_scene.app().runtime.input();
    switch (event.phase) {
        case eng::TouchPhase::Began:
            m_state.throttle = true;
            // Keep the finger's later events even when a swipe leaves the area.
            input.setFocus(&m_scene.touchArea(), event.id);
            break;
        case eng::TouchPhase::Moved:
            // Set again on each move, so a finger still held down resumes driving after rescue has
            // switched the throttle off.
            m_state.throttle = true;
            boostCheck(event);
            break;
        case eng::TouchPhase::Ended:
            m_state.throttle = false;
            input.setFocus(nullptr, event.id);
            break;
        case eng::TouchPhase::Cancelled:
            input.setFocus(nullptr, event.id);
            break;
    }
    return true;
}

void Driving::boostCheck(const eng::TouchEvent& event) {
    // A swipe that has passed the limit still passes it on every later move of the same touch, so
    // this test is what stops one swipe from spending several nitros at once. From yStart 300 a y
    // of 239 counts, while 240 is exactly 60 units and does not.
    const bool boostRunning = m_scene.nitroFlame().alpha > 0;
    if (m_state.raceStarted && m_state.player.crossings < 3 && !boostRunning && m_state.gameMode.empty() &&
        isBoostSwipe(event.yStart, event.y) && m_state.nitroCount > 0) {
        fireBoost();
    }
}

void Driving::fireBoost() {
    --m_state.nitroCount;
    ++m_scene.stats().boosts;
    char count[16];
    std::snprintf(count, sizeof count, "%d/5", m_state.nitroCount);
    m_scene.hud().nitroCount->setText(count);
    m_scene.nitroFlame().alpha = 1;
    app::AppState& app = m_scene.app();
    if (m_state.soundOn) {
        app::playSound(app, app.sounds.JetStart, kJetStartChannel);
        // The loop starts 1 second into the boost and has no end of its own; the timer below stops
        // it at 3 seconds.
        m_scene.after(tuning::kJetLoopDelayMs, [&app] { app::playSound(app, app.sounds.JetSound, kJetChannel, -1); });
    }
    // Hiding the flame is what ends the boost: drive drops the extra force and boostCheck accepts
    // a swipe again.
    m_scene.after(tuning::kBoostMs, [this] {
        m_scene.nitroFlame().alpha = 0;
        app::stopChannel(m_scene.app(), kJetChannel);
    });
}

// ---- frame steps --------------------------------------------------------------------

void Driving::flameFollowsCar() {
    eng::Sprite& flame = m_scene.nitroFlame();
    const eng::Image& car = *m_scene.playerCar().picture;
    flame.x = car.x;
    flame.y = car.y;
    flame.rotation = car.rotation;
}

// Shows the scrape for as long as crashReady is false, a window that onSideSensorWall opens and
// the timer in crashEffect closes about 200 ms later. The scraping flag limits the sound, the
// vibration and the puffs to the window's first frame, while the spark is moved to the corner on
// each one.
void Driving::scrapeWindow() {
    eng::Sprite& spark = m_scene.playerSpark();
    if (!m_state.player.crashReady) {
        const eng::DisplayObject& corner = *m_scene.playerCar().cornerMarker(m_state.player.hitSide);
        if (!m_state.scraping) {
            m_state.scraping = true;
            app::AppState& app = m_scene.app();
            if (m_state.soundOn) {
                app::playSound(app, app.sounds.ScrapeSound, kScrapeChannel, -1);
            }
            if (m_state.vibeOn) {
                m_scene.vibrate(tuning::kVibrateMs);
            }
            blowSmallPuffs(corner);
        }
        if (m_state.enginePitch > tuning::kPitchMin) {
            m_state.enginePitch -= tuning::kPitchDown;
        }
        spark.alpha = 1;
        spark.x = corner.x;
        spark.y = corner.y;
        spark.rotation = corner.rotation;
        return;
    }
    if (m_state.scraping) {
        m_state.scraping = false;
        if (m_state.soundOn) {
            app::stopChannel(m_scene.app(), kScrapeChannel);
        }
    }
    spark.alpha = 0;
}

// Rebuilds the force lost at a wall, but only once the contact has ended and regainAllowed is set.
// From 1 to 5 takes 40 frames, two thirds of a second at 60 frames a second.
void Driving::regainForce() {
    CarState& car = m_state.player;
    if (car.driveForce < tuning::kFullForce && car.regainAllowed) {
        // Kept on whole tenths: forty steps of 0.1 from 1 would otherwise land
        // a hair below 5 and take a forty-first step past it.
        const float next = std::round((car.driveForce + tuning::kForceRegainPerFrame) * 10.0f) / 10.0f;
        car.driveForce = std::min(tuning::kFullForce, next);
    }
}

void Driving::moveCamera() {
    const CarAssembly& car = m_scene.playerCar();
    const eng::Vec2 now = car.enginePosition();
    eng::Group& world = m_scene.worldLayer();
    // The world moves against the car to hold it in place on the screen: an engine going from
    // (100, 200) to (103, 196) shifts the world by (-3, +4).
    world.x += m_lastEngine.x - now.x;
    world.y += m_lastEngine.y - now.y;
    m_lastEngine = now;
    m_lastRotation = car.heading();
}

float Driving::steer(CarAssembly& car, const CarState& carState) {
    eng::Body* engine = car.engineBody;
    if (engine == nullptr || engine->isRemoved()) {
        return 0;
    }
    const float before = engine->angle();
    // A checkpoint number past the end steers toward the last marker. The inner max keeps the
    // upper bound from falling below 1, since std::clamp requires ordered bounds.
    const int n = std::clamp(carState.nextCheckpoint, 1, std::max(1, m_scene.checkpointCount()));
    const eng::DisplayObject& marker = m_scene.checkpointMarker(n);
    const int h = targetHeading(engine->position(), {marker.x, marker.y});
    const float unwrapped = unwrapHeading(before, h);
    if (unwrapped != before) {
        // A whole turn of the heading: every welded part turns with it, so
        // nothing is seen to spin and no weld drags the parts round.
        m_scene.app().physics.rotateAssembly(*engine, unwrapped - before);
    }
    engine->setAngle(stepHeading(unwrapped, h));
    return before;
}

// Must run before checkSkid, which needs the player's old heading. The ghost's is dropped, as
// skids are worked out for the player alone.
void Driving::steerCars() {
    m_headingBeforeSteer = steer(m_scene.playerCar(), m_state.player);
    steer(m_scene.ghostCar(), m_state.ghost);
}

void Driving::checkSkid() {
    const float after = m_scene.playerCar().heading();
    // Called outside the race as well, so the turn counter keeps following the steering; racing()
    // only decides whether a skid may result.
    const bool skids = skidStep(m_state, m_headingBeforeSteer, after, m_state.racing(), m_scene.app().runtime.random());
    app::AppState& app = m_scene.app();
    if (!skids) {
        // Tests the playing flag rather than soundOn, so a loop that was started is stopped even
        // if sound has been switched off meanwhile.
        if (m_state.skidSoundPlaying) {
            m_state.skidSoundPlaying = false;
            app::stopChannel(app, kSkidChannel);
        }
        return;
    }
    if (m_state.soundOn && !m_state.skidSoundPlaying) {
        app::playSound(app, app.sounds.SkidSound, kSkidChannel, -1);
        m_state.skidSoundPlaying = true;
    }
    layMarkAndSmoke();
}

// Runs once per skidding frame and takes the next picture of each ring, so nothing is created
// while driving. A mark stays where it was laid until the ring of 80 comes round to it.
void Driving::layMarkAndSmoke() {
    const eng::Image& car = *m_scene.playerCar().picture;
    const std::optional<levels::WorldTheme> theme = levels::worldTheme(m_state.world);
    const auto markAlpha = static_cast<float>(theme ? theme->skidMarkOpacity : 0.3);
    const auto smokeAlpha = static_cast<float>(theme ? theme->smokeOpacity : 0.5);

    eng::Image& mark = *m_skidMarks[static_cast<std::size_t>(m_nextSkidMark)];
    m_nextSkidMark = (m_nextSkidMark + 1) % tuning::kSkidMarks;
    mark.x = car.x;
    mark.y = car.y;
    mark.rotation = car.rotation;
    mark.alpha = markAlpha;

    // Smoke uses animator slots 0 to 29, the same as its pool index. A puff lasts 600 ms, about 36
    // frames, so in a long skid the 30 puffs come round early and start() cuts off the last sixth
    // of the fade.
    const int slot = m_nextSmoke;
    eng::Image& smoke = *m_smoke[static_cast<std::size_t>(slot)];
    m_nextSmoke = (m_nextSmoke + 1) % tuning::kSmokePuffs;
    smoke.rotation = car.rotation;
    eng::Random& random = m_scene.app().runtime.random();
    // The sign and the distance are drawn apart, so a puff drifts at least 15 units along each
    // axis and does not hang over the car.
    const float s1 = random.range(0, 1) == 0 ? -1.0f : 1.0f;
    const float s2 = random.range(0, 1) == 0 ? -1.0f : 1.0f;
    const auto d1 = static_cast<float>(random.range(15, 40));
    const auto d2 = static_cast<float>(random.range(15, 40));
    m_animator.start(slot, smoke, {car.x, car.y, smokeAlpha, 1}, {car.x + s1 * d1, car.y + s2 * d2, 0, 1},
                     m_scene.app().runtime.nowMs(), tuning::kSmokeMs, eng::Easing::Linear, false);
}

// Repeated each frame, because lifting the finger clears the throttle and regainForce may have
// raised the force again.
void Driving::driveOnAfterFinish() {
    if (m_state.finished()) {
        m_state.throttle = true;
        m_state.player.driveForce = tuning::kForceAfterFinish;
    }
}

// Applies one frame of throttle or coasting. Pitch and zoom are compared before they are changed,
// so they can pass a limit by part of a step: pitch climbs from 1 in steps of 0.015 and stops
// after 94 of them at about 2.41. A boost only multiplies the force under throttle, so full force
// gives 5 × 1.25 = 6.25, and with the throttle off it brings stronger damping instead.
void Driving::drive() {
    eng::Body* engine = m_scene.playerCar().engineBody;
    const bool boosting = m_scene.nitroFlame().alpha > 0;
    if (m_state.throttle) {
        if (m_state.finished()) {
            if (m_state.enginePitch > tuning::kPitchFinishFloor) {
                m_state.enginePitch -= tuning::kPitchFinishDown;
            }
        } else if (m_state.enginePitch < tuning::kPitchMax) {
            m_state.enginePitch += tuning::kPitchUp;
        }
        if (m_state.zoom > tuning::kZoomMin) {
            m_state.zoom -= tuning::kZoomIn;
        }
        if (engine != nullptr) {
            m_scene.playerCar().setDamping(tuning::kDampingThrottleOn);
            const eng::Vec2 dir = headingDirection(engine->angle());
            const float force = m_state.player.driveForce * (boosting ? tuning::kBoostFactor : 1.0f);
            engine->applyForceToCenter(force * dir.x, force * dir.y);
        }
    } else {
        if (m_state.enginePitch > tuning::kPitchMin) {
            m_state.enginePitch -= tuning::kPitchDown;
        }
        if (m_state.zoom < tuning::kZoomMax) {
            m_state.zoom += tuning::kZoomOut;
        }
        m_scene.playerCar().setDamping(boosting ? tuning::kDampingBoostOff : tuning::kDampingThrottleOff);
    }
    if (m_state.soundOn) {
        m_scene.app().audio.setPitch(kEngineChannel, m_state.enginePitch);
    }
}

void Driving::applyZoom() {
    eng::Group& zoom = m_scene.zoomLayer();
    zoom.xScale = m_state.zoom;
    zoom.yScale = m_state.zoom;
    // The offset keeps the point (160, 240) fixed while the scale changes: at zoom 0.6 the layer
    // sits at x = 64, and 64 + 0.6 × 160 is 160 again.
    zoom.x = (1 - m_state.zoom) * 160;
    zoom.y = (1 - m_state.zoom) * 240;
}

// ---- wall contacts -------------------------------------------------------------------

void Driving::onSideSensorWall(const eng::CollisionEvent& event) {
    const eng::CollisionSide* sensor = event.side("CarSensor");
    if (sensor == nullptr) {
        return;
    }
    CarState& car = m_state.player;
    // Handled before the finish test below, so leaving a wall restores the right to regain force
    // even after the third crossing.
    if (event.phase == eng::CollisionPhase::Ended) {
        car.driveForce = tuning::kForceAfterHit;
        car.regainAllowed = true;
        return;
    }
    if (m_state.player.crossings >= 3) {
        return;
    }
    if (m_state.firstGame) {
        showFirstHint();
    }
    // Updated on each new contact, even inside a running crash window, so the spark can move to
    // the other corner.
    car.hitSide = sensor->body->collisionNumber;
    car.driveForce = tuning::kForceAfterHit;
    // A further contact inside the window still costs force but starts no second crash effect. The
    // side is copied because hitSide may have changed by the time the timer fires, and the timer
    // keeps the effect out of the collision callback.
    if (car.crashReady) {
        car.crashReady = false;
        const int side = car.hitSide;
        m_scene.after(tuning::kCrashDeferMs, [this, side] { crashEffect(side); });
    }
    car.regainAllowed = false;
}

void Driving::showFirstHint() {
    Hud& hud = m_scene.hud();
    hud.hintBar->alpha = 0.5f;
    hud.firstHint->alpha = 1;
    // Another hit starts the 3 seconds afresh instead of letting the older timer fade the hint
    // early. An id of 0 means no timer is pending, which is why the callback clears it first.
    if (m_hintTimer != 0) {
        m_scene.cancelTimer(m_hintTimer);
    }
    m_hintTimer = m_scene.after(tuning::kHintShowMs, [this] {
        m_hintTimer = 0;
        eng::Tweens& tweens = m_scene.app().runtime.tweens();
        eng::TweenParams fade;
        fade.timeMs = tuning::kHintFadeMs;
        fade.alpha = 0;
        tweens.to(*m_scene.hud().hintBar, fade);
        tweens.to(*m_scene.hud().firstHint, fade);
    });
}

void Driving::crashEffect(int side) {
    ++m_scene.stats().hits;
    eng::Sprite& spark = m_scene.playerSpark();
    // The negative scale mirrors the spark for a hit on the right side.
    spark.xScale = side == 1 ? 0.4f : -0.4f;
    spark.setSequence("hit");
    spark.play();
    if (m_state.soundOn) {
        app::AppState& app = m_scene.app();
        app::playSound(app, app.sounds.CrashSound, kCrashChannel);
    }
    m_scene.after(tuning::kCrashSpacingMs, [this] { m_state.player.crashReady = true; });
}

// Takes three puffs from a ring shared with the ghost's crashes. puffIndex runs from 1 to 9, so a
// call starting at 8 uses 8, 9 and 1.
void Driving::blowSmallPuffs(const eng::DisplayObject& corner) {
    eng::Random& random = m_scene.app().runtime.random();
    const double now = m_scene.app().runtime.nowMs();
    for (int i = 0; i < 3; ++i) {
        const int index = m_state.puffIndex;  // 1..9
        eng::Image& puff = *m_smallPuffs[static_cast<std::size_t>(index - 1)];
        // Gives a starting scale from 1 to about 2.33; the puff then grows to 15, or 75 units
        // across for a 5 unit picture.
        const float scale = static_cast<float>(random.range(1, 5) + 2) / 3.0f;
        const auto dx = static_cast<float>(random.range(-50, 50));
        const auto dy = static_cast<float>(random.range(-50, 50));
        // The slots follow those of the smoke, 30 to 38 for indices 1 to 9, so neither kind
        // overwrites the other's animation.
        m_animator.start(tuning::kSmokePuffs + index - 1, puff, {corner.x, corner.y, 0.5f, scale},
                         {corner.x + dx, corner.y + dy, 0, 15}, now, tuning::kSmallPuffMs, eng::Easing::InSine, true);
        ++m_state.puffIndex;
        if (m_state.puffIndex == tuning::kSmallPuffs) {
            m_state.puffIndex = 1;
        }
    }
}

// ---- stuck rescue ---------------------------------------------------------------------

void Driving::onCarBodyWall(const eng::CollisionEvent& event) {
    // Each wall event drops the pending rescue, so it comes only after 4 seconds without a new
    // contact or a release.
    if (m_rescueTimer != 0) {
        m_scene.cancelTimer(m_rescueTimer);
        m_rescueTimer = 0;
    }
    if (event.phase == eng::CollisionPhase::Ended) {
        m_state.onWall = false;
        return;
    }
    m_state.onWall = true;
    m_rescueTimer = m_scene.after(tuning::kRescueMs, [this] {
        m_rescueTimer = 0;
        if (m_state.onWall) {
            rescue();
        }
    });
}

void Driving::rescue() {
    ++m_scene.stats().rescues;
    m_state.throttle = false;
    CarState& car = m_state.player;
    // Steps back one checkpoint and sets the car on the marker before it: from 5 the car lands on
    // marker 3 and steers for 4. The minimum of 2 keeps the landing marker at 1 or above.
    car.nextCheckpoint = std::max(2, car.nextCheckpoint - 1);
    const eng::DisplayObject& marker = m_scene.checkpointMarker(car.nextCheckpoint - 1);
    CarAssembly& assembly = m_scene.playerCar();
    if (assembly.engineBody == nullptr) {
        return;
    }
    // The whole assembly moves: moving only the engine and the car body would
    // leave five welded sensors to drag the car back short of the marker.
    const eng::Vec2 at = assembly.engineBody->position();
    // Shifting by the difference between marker and engine puts the engine exactly on the marker;
    // moveCamera carries the view along the next time it runs.
    m_scene.app().physics.translateAssembly(*assembly.engineBody, marker.x - at.x, marker.y - at.y);
}

}  // namespace race
