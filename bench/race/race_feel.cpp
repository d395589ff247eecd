// Prints how the car drives: speed after 1, 5, 10, 20 and 30 s of throttle on
// open ground, what lifting the finger costs a second, and how a real bend is
// taken (how much of the change of direction happens against a wall).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/commands/RaceCommand.h"
#include "app/game/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace {

// The cast is there only to reach playerCar() from a const scene; nothing is changed through it.
float speedOf(const race::RaceScene& scene) {
    race::RaceScene& s = const_cast<race::RaceScene&>(scene);
    const eng::Vec2 v = s.playerCar().engineBody->linearVelocity();
    return std::hypot(v.x, v.y);
}

/// Every wall of the track goes: the car drives on open ground.
void removeWalls(app::Game& game, race::RaceScene& scene) {
    eng::Group& world = scene.worldLayer();
    // Walls are gathered first and removed in a second loop, so the walk over the children and
    // their bodies is not disturbed by removals.
    std::vector<eng::Body*> walls;
    for (std::size_t i = 0; i < world.numChildren(); ++i) {
        if (eng::Body* b = game.app().physics.bodyOf(world.child(i)); b != nullptr && b->collisionName == "Barrier") {
            walls.push_back(b);
        }
    }
    for (eng::Body* b : walls) {
        game.app().physics.removeBody(*b);
    }
}

void openGround() {
    std::printf("Open ground, throttle held from the lights (force 5, damping 3):\n");
    // Race frames at 60 a second: 1, 5, 10, 20 and 30 s. They must stay in rising order, since
    // speeds are stored as they come and matched to the marks by index.
    const int marks[] = {60, 300, 600, 1200, 1800};
    std::vector<float> speeds;
    float coastFrom = 0, coastTo = 0;
    app::BotRace race;
    race.policy = race::BotPolicy::Dumb;
    // The mode without nitro, so no boost gets into the speeds.
    race.gameMode = std::string("x");
    // 30 s of throttle and 2 s more; the coasting reading at frame 1860 needs the first of those.
    race.maxRaceFrames = 1800 + 120;
    bool wallsGone = false;
    race.onFrame = [&](app::Game& game, race::RaceScene& scene, int frame) {
        // The scene exists only once the race is being driven, so the walls go on the first
        // callback, and only once.
        if (!wallsGone) {
            removeWalls(game, scene);
            wallsGone = true;
        }
        // A target far ahead holds the car on its start heading.
        scene.state().player.nextCheckpoint = 1;
        eng::DisplayObject& target = scene.checkpointMarker(1);
        const eng::Vec2 slot = scene.grid().slot1;
        // Set again every frame. Heading 90 puts the target 1e7 units to the right of the start
        // slot, any other heading 1e7 units up, as y grows downwards; at that distance the bearing
        // hardly changes however far the car drives.
        target.x = slot.x + (scene.grid().heading == 90 ? 1e7f : 0.0f);
        target.y = slot.y - (scene.grid().heading == 90 ? 0.0f : 1e7f);
        for (int m : marks) {
            if (frame == m) {
                speeds.push_back(speedOf(scene));
            }
        }
        // Read while the throttle is still held; the lift below begins with frame 1801.
        if (frame == 1800) {
            coastFrom = speedOf(scene);
        }
        if (frame > 1800) {
            // The finger lifts at 30 s and the bot's touches reach nothing.
            scene.touchArea().onTouch = nullptr;
            // Cleared on every later frame as well, so the throttle stays off for the whole coast.
            scene.state().throttle = false;
        }
        if (frame == 1860) {
            coastTo = speedOf(scene);
        }
    };
    (void)app::driveBotRace(race);
    // Goes by the readings taken, not the marks, so a race that ends early prints fewer lines.
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        std::printf("  after %4.0f s: %6.1f units/s\n", marks[i] / 60.0, speeds[i]);
    }
    // Zero means frame 1800 was never reached, and it would be the divisor below. From 300 to 240
    // units/s, for example, is 20 % lost.
    if (coastFrom > 0) {
        std::printf("  lifting at %.0f units/s: %.0f a second later (%.1f %% lost)\n", coastFrom, coastTo,
                    100.0 * (coastFrom - coastTo) / coastFrom);
    }
}

/// Direction of travel, degrees.
float travelDeg(race::RaceScene& scene) {
    // The result lies between -180 and 180, so callers must handle the jump between the two ends.
    // A standing car gives 0, which is no real direction.
    const eng::Vec2 v = scene.playerCar().engineBody->linearVelocity();
    return static_cast<float>(std::atan2(v.y, v.x) * 180.0 / 3.14159265358979);
}

void bends() {
    std::printf("Bends, throttle held, every track (direction of travel, summed over the race):\n");
    // Degrees summed over all 45 races. The wall and sensor sums can count the same turn, so their
    // shares may overlap; turnedEither counts it once.
    double turnedTotal = 0, turnedOnWall = 0, turnedSensor = 0, turnedEither = 0;
    float topSpeed = 0;
    double speedSum = 0;
    long frames = 0;
    for (int world = 1; world <= 5; ++world) {
        for (int track = 1; track <= 9; ++track) {
            app::BotRace race;
            race.world = world;
            race.track = track;
            race.policy = race::BotPolicy::Dumb;
            race.gameMode = std::string("x");
            // Fresh for each race, so the first direction on a track is not compared with the last
            // one on the track before.
            float last = 0;
            bool have = false;
            race.onFrame = [&](app::Game&, race::RaceScene& scene, int frame) {
                if (frame == 0 || scene.state().finished()) {
                    return;
                }
                const eng::Vec2 v = scene.playerCar().engineBody->linearVelocity();
                const float speed = std::hypot(v.x, v.y);
                const float dir = travelDeg(scene);
                // Near standstill the direction swings on tiny velocities and would swamp the sum.
                // The last direction is still kept below, so the next fast frame compares with its
                // direct predecessor.
                if (have && speed > 20) {
                    float d = std::fabs(dir - last);
                    // Takes the short way round: from 170 to -170 the difference is 340, which
                    // becomes 20 degrees.
                    if (d > 180) {
                        d = 360 - d;
                    }
                    // Only the size counts, so a bend of 90 left followed by 90 right adds 180
                    // instead of cancelling out.
                    turnedTotal += d;
                    if (scene.state().onWall) {
                        turnedOnWall += d;
                    }
                    // With regainAllowed off, the frame is counted as one with a side sensor on a
                    // wall.
                    if (!scene.state().player.regainAllowed) {
                        turnedSensor += d;
                    }
                    if (scene.state().onWall || !scene.state().player.regainAllowed) {
                        turnedEither += d;
                    }
                }
                last = dir;
                have = true;
                speedSum += speed;
                topSpeed = std::max(topSpeed, speed);
                ++frames;
            };
            (void)app::driveBotRace(race);
        }
    }
    // The mean is over frames, not tracks, so a long race weighs more than a short one.
    std::printf("  mean speed %.0f units/s, top speed %.0f\n", speedSum / static_cast<double>(frames), topSpeed);
    std::printf("  %.0f %% of all change of direction with the car body on a wall (the game's flag, which drops\n"
                "  when any one wall piece is left), %.0f %% with a side sensor on one, %.0f %% with either\n",
                100 * turnedOnWall / turnedTotal, 100 * turnedSensor / turnedTotal, 100 * turnedEither / turnedTotal);
}

}  // namespace

int main() {
    eng::setLogQuiet(true);
    openGround();
    bends();
    return 0;
}
