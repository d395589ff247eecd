/*
 * Moves the opponent's car through a race. While a run is playing, playback takes one position a
 * frame from playbackStep and shifts the welded car there; when the samples run out, goFree hands
 * the car to physics and freeDrive pushes it on. display then draws the ghost, first with the grid
 * picture and later with the car's own, and fades it by its distance from the player. The playback
 * index, phase and state live in RaceState, as does what wall contacts leave behind.
 */
#include "race/Ghost.h"

#include <cmath>

#include "app/AppState.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "race/Driving.h"
#include "race/Progress.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace race {
namespace {

float distance(const eng::DisplayObject& a, const eng::DisplayObject& b) { return std::hypot(a.x - b.x, a.y - b.y); }


}  // namespace

// The floor takes over below 30 units: 50 gives 0.5, while 20 would give 0.2 and is raised to 0.3.
float ghostAlpha(float d) {
    if (d < ghost::kFadeDistance) {
        return std::max(d / ghost::kFadeDistance, ghost::kMinAlpha);
    }
    return 1;
}

std::optional<eng::Vec2> playbackStep(RaceState& state, const RecordedRun& run) {
    auto ended = [&state] {
        state.playback = Playback::Ended;
        return std::optional<eng::Vec2>{};
    };
    if (state.playbackIndex <= cadence::kEveryFrameSamples) {
        const std::optional<eng::Vec2> at = run.sample(state.playbackIndex);
        if (!at) {
            return ended();  // a run of fewer than 49 samples ends early
        }
        ++state.playbackIndex;
        return at;
    }
    // Phase 4 lands on the sample itself and moves the index on. With index 60, phases 1 to 3 put
    // the car a quarter, half and three quarters of the way from sample 59 to 60; the next call
    // shows 60 and makes the index 61.
    if (state.playbackPhase == cadence::kSampleEvery) {
        state.playbackPhase = 1;
        const std::optional<eng::Vec2> at = run.sample(state.playbackIndex);
        if (!at) {
            return ended();
        }
        ++state.playbackIndex;
        return at;
    }
    const std::optional<eng::Vec2> from = run.sample(state.playbackIndex - 1);
    const std::optional<eng::Vec2> to = run.sample(state.playbackIndex);
    const float part = static_cast<float>(state.playbackPhase) / static_cast<float>(cadence::kSampleEvery);
    ++state.playbackPhase;
    // With no sample ahead there is nothing to move towards, so the path ends at the last sample
    // shown.
    if (!from || !to) {
        return ended();
    }
    return eng::Vec2{from->x + (to->x - from->x) * part, from->y + (to->y - from->y) * part};
}

GhostCar::GhostCar(RaceScene& scene, std::string_view raceText)
    : m_scene(scene), m_state(scene.state()), m_run(parseRunText(raceText)) {
    m_assembly.reserve(8);
    if (!m_run) {
        eng::log("Race: the opponent run (" + std::to_string(raceText.size()) +
                 " bytes) is no run text; the ghost stays on its grid slot");
    }
}

void GhostCar::playback() {
    if (m_run && m_state.playback == Playback::Playing) {
        if (const std::optional<eng::Vec2> at = playbackStep(m_state, *m_run)) {
            moveEngineTo(*at);
        }
        // On the frame the samples run out the car is not moved, and Ended turns into Free at
        // once, so freeDrive can already push it in the same frame.
        if (m_state.playback == Playback::Ended) {
            goFree();
        }
    }
    display();
}

void GhostCar::moveEngineTo(eng::Vec2 at) {
    eng::Body* engine = m_scene.ghostCar().engineBody;
    if (engine == nullptr) {
        return;
    }
    // The whole assembly moves, so no weld drags the engine back off its path.
    const eng::Vec2 now = engine->position();
    m_scene.app().physics.translateAssembly(*engine, at.x - now.x, at.y - now.y);
}

void GhostCar::endPlayback() {
    if (m_run) {
        goFree();
    }
}

// Needs m_run, for its velocity; both callers check it first. When endPlayback calls it for a car
// that is already free, the finish velocity is given afresh.
void GhostCar::goFree() {
    m_state.playback = Playback::Free;
    eng::Body* engine = m_scene.ghostCar().engineBody;
    if (engine == nullptr) {
        return;
    }
    // Every welded part gets the finish velocity: given to the light engine
    // alone, the welds would share it out among six times its mass and the
    // ghost would all but stop.
    m_scene.app().physics.assembly(*engine, m_assembly);
    for (eng::Body* body : m_assembly) {
        body->setLinearVelocity(static_cast<float>(m_run->velocityX), static_cast<float>(m_run->velocityY));
    }
}

void GhostCar::freeDrive() {
    if (m_state.playback != Playback::Free) {
        return;
    }
    CarAssembly& car = m_scene.ghostCar();
    if (car.engineBody == nullptr || car.carBody == nullptr) {
        return;
    }
    if (car.carBody->isSensor()) {
        car.carBody->setSensor(false);  // solid now: it takes the walls (never the player, by its filter)
    }
    car.setDamping(ghost::kFreeDamping);
    // Written before each push, so the force left by onWallContact is not the one used here.
    m_state.ghost.driveForce = ghost::kFreeForce;
    // An angle of 0 points along -y, hence the 90 taken off: angle 90 gives r = 0 and a push along
    // +x, angle 0 gives r = -90 degrees and a push along -y.
    const float r = (car.engineBody->angle() - 90.0f) * static_cast<float>(M_PI) / 180.0f;
    const float force = m_state.ghost.driveForce;
    car.engineBody->applyForceToCenter(force * std::cos(r), force * std::sin(r));
}

void GhostCar::display() {
    CarAssembly& car = m_scene.ghostCar();
    eng::Image& grid = m_scene.gridGhost();
    const eng::DisplayObject& player = *m_scene.playerCar().picture;
    // The grid picture starts beside the path and closes in by half a unit a frame: from 60, it is
    // 50 off after 20 frames. The offset lies across the driving direction, on y for a car facing
    // right, else on x.
    if (m_run && m_state.gridOffset > 0) {
        const eng::Vec2 engine = car.enginePosition();
        const float offset = m_state.gridOffset;
        const bool facingRight = m_scene.grid().heading == 90;
        grid.x = engine.x + (facingRight ? 0 : offset);
        grid.y = engine.y + (facingRight ? offset : 0);
        grid.rotation = car.heading();
        grid.alpha = ghostAlpha(distance(player, grid));
        m_state.gridOffset -= ghost::kGridOffsetStep;
    } else if (m_run) {
        const eng::Vec2 engine = car.enginePosition();
        car.picture->x = engine.x;
        car.picture->y = engine.y;
        car.picture->alpha = ghostAlpha(distance(player, *car.picture));
        grid.alpha = 0;
    } else {
        // Parked: the grid picture stays on its slot, facing down the grid.
        grid.alpha = ghostAlpha(distance(player, grid));
    }
    eng::Sprite& spark = m_scene.ghostSpark();
    if (const eng::DisplayObject* corner = car.cornerMarker(m_state.ghost.hitSide)) {
        spark.alpha = 1;
        spark.x = corner->x;
        spark.y = corner->y;
        spark.rotation = corner->rotation;
    }
}

void GhostCar::onWallContact(const eng::CollisionEvent& event) {
    const eng::CollisionSide* sensor = event.side("OpSensor");
    if (sensor == nullptr || sensor->body == nullptr) {
        return;
    }
    CarState& g = m_state.ghost;
    if (event.phase == eng::CollisionPhase::Ended) {
        g.driveForce = tuning::kForceAfterHit;
        g.regainAllowed = true;
        return;
    }
    if (g.crossings >= timing::kFinishCrossing) {
        return;
    }
    const int side = sensor->body->collisionNumber;
    g.hitSide = side;
    g.driveForce = tuning::kForceAfterHit;
    // One effect at a time: the flag stays down until kCrashSpacingMs after crashEffect has run,
    // while the force and side above are set on each hit.
    if (g.crashReady) {
        g.crashReady = false;
        // Outside the contact handler, as the player's crash effect.
        m_scene.after(tuning::kCrashDeferMs, [this, side] { crashEffect(side); });
    }
    g.regainAllowed = false;
}

void GhostCar::crashEffect(int side) {
    eng::Sprite& spark = m_scene.ghostSpark();
    spark.xScale = side == 1 ? ghost::kSparkScale : -ghost::kSparkScale;
    spark.setSequence("hit2");
    spark.play();
    if (const eng::DisplayObject* corner = m_scene.ghostCar().cornerMarker(side)) {
        m_scene.driving().blowSmallPuffs(*corner);
    }
    m_scene.after(tuning::kCrashSpacingMs, [this] { m_state.ghost.crashReady = true; });
}

}  // namespace race
