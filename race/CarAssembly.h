#pragma once

#include <array>
#include <string>

#include "engine/display/Transform.h"

namespace eng {
class Body;
class DisplayObject;
class Group;
class Image;
class Physics;
struct CollisionFilter;
struct FixtureDef;
}  // namespace eng

namespace race {

/// The seven bodies of one car: the picture with the car body, the engine
/// that carries the heading and every force, and five sensor rectangles, all
/// welded to the car body. Both the player's car and the ghost are built so.
struct CarAssembly {
    eng::Image* picture = nullptr;         ///< carries the car body
    eng::DisplayObject* engine = nullptr;  ///< invisible 5 × 10 rectangle
    /// 1, 2: left and right side sensors; 3, 4: rear corner markers; 5: nose.
    /// Index 0 is unused so that sensor n is sensors[n], as the game counts.
    std::array<eng::DisplayObject*, 6> sensors{};

    eng::Body* carBody = nullptr;
    eng::Body* engineBody = nullptr;
    std::array<eng::Body*, 6> sensorBodies{};

    /// The corner marker of a hit side (1 left, 2 right): sensor side + 2.
    [[nodiscard]] eng::DisplayObject* cornerMarker(int hitSide) const;
    /// Where the engine is, as the world layer sees it.
    [[nodiscard]] eng::Vec2 enginePosition() const;
    [[nodiscard]] float heading() const;  ///< the engine's rotation, degrees
    /// The driving damping, on the engine and the car body alike: on the
    /// engine alone the heavier car body would coast on and letting go would
    /// not brake.
    void setDamping(float damping) const;
};

/// A fixture of the race's own bodies: no friction, no bounce.
[[nodiscard]] eng::FixtureDef frictionlessFixture(float density, bool sensor);

/// How a car is named and drawn.
struct CarLook {
    std::string picture;      ///< "images/car" + n + ".png"
    bool ghost = false;       ///< names "Op…", car body a sensor
    float pictureAlpha = 1;
};

/// Makes the display objects of a car on its grid slot, at heading 0: the
/// picture (50 × 50), the five invisible sensors. The engine rectangle is made
/// by makeCarEngine, later in the build, as the game orders its layers.
void makeCarObjects(eng::Group& world, CarAssembly& car, const CarLook& look, eng::Vec2 slot);
void makeCarEngine(eng::Group& world, CarAssembly& car, eng::Vec2 slot);

/// Gives every part its body and welds them to the car body, then turns the
/// whole assembly to the start heading. False (logged) when a body could not
/// be made.
[[nodiscard]] bool buildCarBodies(eng::Physics& physics, CarAssembly& car, const CarLook& look,
                                  const eng::CollisionFilter& carFilter, float headingDeg);

}  // namespace race
