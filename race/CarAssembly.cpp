/*
 * Builds one race car, the player's or the ghost's, in stages that fill in a shared CarAssembly.
 * makeCarObjects creates the picture and the sensor rectangles and makeCarEngine the engine
 * rectangle; only then can buildCarBodies give them physics bodies, name those for collisions,
 * weld them and turn the result. Everything is laid out at heading 0, so the offsets in the sensor
 * table can be added to the slot as they are. The accessors read the engine body and fall back to
 * neutral values while there is none.
 */
#include "race/CarAssembly.h"

#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "race/DrivingTuning.h"

namespace race {
namespace {

constexpr float kPictureSize = 50;
using tuning::kEngineHeight;
using tuning::kEngineWidth;
using tuning::kWeightlessPartMass;
static_assert(tuning::kUnitsPerMetre == eng::Physics::kUnitsPerMetre,
              "the run bounds reckon masses in the physics' units");

/// The car body: a 24 × 40 box with a bevelled nose toward -y.
const std::vector<float> kCarBodyShape{-12, -14, -10, -17, -7, -20, 7, -20, 10, -17, 12, -14, 12, 20, -12, 20};

struct SensorSpec {
    float width, height, dx, dy;
    bool side;  ///< a side sensor ("CarSensor"); else a marker ("CarSensorNil")
};
/// Sensors 1..5 relative to the car's centre at heading 0.
constexpr std::array<SensorSpec, 6> kSensors{{
    {0, 0, 0, 0, false},
    {6, 36, -12, 0, true},
    {6, 36, 12, 0, true},
    {6, 36, -25, 15, false},
    {6, 36, 25, 15, false},
    {10, 10, 0, -15, false},
}};
// Six entries against a kSensorCount of 5: entry 0 is a placeholder, which the loops below skip by
// starting at 1.
static_assert(kSensors.size() == tuning::kSensorCount + 1, "the run bounds count the sensors' mass");

}  // namespace

eng::FixtureDef frictionlessFixture(float density, bool sensor) {
    eng::FixtureDef f;
    f.density = density;
    f.friction = 0;
    f.bounce = 0;
    f.isSensor = sensor;
    return f;
}

// Side 1 gives sensor 3 and side 2 gives sensor 4. Anything else, such as 0, falls back to sensor
// 3, so the index stays inside the array.
eng::DisplayObject* CarAssembly::cornerMarker(int hitSide) const {
    const int n = hitSide + 2;
    return (n >= 3 && n <= 4) ? sensors[static_cast<std::size_t>(n)] : sensors[3];
}

eng::Vec2 CarAssembly::enginePosition() const {
    return engineBody != nullptr ? engineBody->position() : eng::Vec2{};
}

float CarAssembly::heading() const { return engineBody != nullptr ? engineBody->angle() : 0.0f; }

void CarAssembly::setDamping(float damping) const {
    for (eng::Body* body : {engineBody, carBody}) {
        if (body != nullptr) {
            body->setLinearDamping(damping);
        }
    }
}

void makeCarObjects(eng::Group& world, CarAssembly& car, const CarLook& look, eng::Vec2 slot) {
    car.picture = world.newImage(look.picture, slot.x, slot.y, kPictureSize, kPictureSize);
    car.picture->alpha = look.pictureAlpha;
    car.picture->name = look.ghost ? "OpCar" : "Car";
    for (std::size_t n = 1; n < kSensors.size(); ++n) {
        const SensorSpec& s = kSensors[n];
        eng::Rect* r = world.newRect(slot.x + s.dx, slot.y + s.dy, s.width, s.height);
        r->isVisible = false;
        car.sensors[n] = r;
    }
}

void makeCarEngine(eng::Group& world, CarAssembly& car, eng::Vec2 slot) {
    eng::Rect* r = world.newRect(slot.x, slot.y, kEngineWidth, kEngineHeight);
    r->isVisible = false;
    car.engine = r;
}

bool buildCarBodies(eng::Physics& physics, CarAssembly& car, const CarLook& look,
                    const eng::CollisionFilter& carFilter, float headingDeg) {
    if (car.picture == nullptr || car.engine == nullptr) {
        return false;
    }
    eng::BodyDef engineDef;
    engineDef.fixtures.push_back(frictionlessFixture(tuning::kEngineDensity, true));
    car.engineBody = physics.addBody(*car.engine, engineDef);

    eng::BodyDef bodyDef;
    bodyDef.weightlessMass = kWeightlessPartMass;
    // Density 0 leaves the mass to weightlessMass. The ghost's shape is a sensor, so it overlaps
    // what it touches, while the player's is solid.
    eng::FixtureDef shape = frictionlessFixture(0, look.ghost);
    shape.shape = kCarBodyShape;
    shape.filter = carFilter;
    bodyDef.fixtures.push_back(shape);
    car.carBody = physics.addBody(*car.picture, bodyDef);

    bool ok = car.engineBody != nullptr && car.carBody != nullptr;
    // Testing ok in the loop condition ends the loop at the first body that fails, so the naming
    // and welding below run only with all seven bodies present.
    for (std::size_t n = 1; n < kSensors.size() && ok; ++n) {
        eng::BodyDef sensorDef;
        sensorDef.weightlessMass = kWeightlessPartMass;
        sensorDef.fixtures.push_back(frictionlessFixture(0, true));
        car.sensorBodies[n] = physics.addBody(*car.sensors[n], sensorDef);
        ok = car.sensorBodies[n] != nullptr;
    }
    if (!ok) {
        eng::log("Race: a car body could not be made");
        return false;
    }
    // Contacts are told apart by these names: Driving asks an event for "CarSensor", which the
    // ghost's sensors do not carry.
    car.engineBody->collisionName = look.ghost ? "OpEngine" : "Engine";
    car.carBody->collisionName = look.ghost ? "OpCar" : "Car";
    for (std::size_t n = 1; n < kSensors.size(); ++n) {
        eng::Body& b = *car.sensorBodies[n];
        if (kSensors[n].side) {
            b.collisionName = look.ghost ? "OpSensor" : "CarSensor";
        } else {
            b.collisionName = look.ghost ? "OpSensorNil" : "CarSensorNil";
        }
        // Driving copies this number into hitSide and cornerMarker adds 2 to it, so the table must
        // keep its order: left, right, left rear, right rear.
        b.collisionNumber = static_cast<int>(n);
    }
    // Physics never turns the engine: the steering sets its heading.
    car.engineBody->setFixedRotation(true);

    const eng::Vec2 centre = car.carBody->position();
    if (physics.weld(*car.engineBody, *car.carBody, centre.x, centre.y) == nullptr) {
        return false;
    }
    for (std::size_t n = 1; n < kSensors.size(); ++n) {
        // Each sensor is welded at its own centre while the car still stands at heading 0, so the
        // weld holds the offset from the table.
        const eng::Vec2 at = car.sensorBodies[n]->position();
        if (physics.weld(*car.carBody, *car.sensorBodies[n], at.x, at.y) == nullptr) {
            return false;
        }
    }
    // Turning the whole assembly at once puts every part where the welds
    // would pull it, without the swing of the welds doing it over frames.
    physics.rotateAssembly(*car.engineBody, headingDeg);
    return true;
}

}  // namespace race
