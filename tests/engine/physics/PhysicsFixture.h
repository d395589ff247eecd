#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Physics.h"

namespace eng::test {

/// A started world and the layer its display objects live in.
class PhysicsTest : public ::testing::Test {
public:
    void SetUp() override { physics.start(); }

    /// A rectangle centred on (x, y) carrying a body of one box fixture.
    Body* box(float x, float y, float w, float h, BodyType type, FixtureDef fixture = {},
              const std::string& name = "") {
        Rect* r = layer.newRect(x, y, w, h);
        r->name = name;
        Body* b = physics.addBody(*r, BodyDef{type, {std::move(fixture)}});
        if (b != nullptr) {
            b->collisionName = name;
        }
        return b;
    }

    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            physics.update();
            physics.syncDisplayObjects();
        }
    }

    Group layer;  // declared before physics: destroyed after it
    Physics physics;
};

inline FixtureDef sensor(float density = 0) {
    FixtureDef f;
    f.density = density;
    f.friction = 0;
    f.isSensor = true;
    return f;
}

inline float length(Vec2 v) { return std::hypot(v.x, v.y); }

/// Angle difference folded into -180..180.
inline float angleGap(float a, float b) { return std::remainder(a - b, 360.0f); }

/// A car-shaped assembly: a density-0 hull (mass 1 by the mass rule), a
/// small dense fixed-rotation engine welded at its centre that carries the
/// heading and the forces, and five density-0 sensors welded around it:
/// 6.06 kg in all.
struct Car {
    Body* engine = nullptr;
    Body* hull = nullptr;
    std::array<Body*, 5> sensors{};

    /// Sensor centres relative to the hull at heading 0.
    static constexpr std::array<Vec2, 5> kSensorOffsets{{{-12, 0}, {12, 0}, {-25, 15}, {25, 15}, {0, -15}}};

    static Car build(PhysicsTest& t, float x, float y) {
        Physics& physics = t.physics;
        Car car;
        FixtureDef hull;
        hull.shape = {-12, -14, -10, -17, -7, -20, 7, -20, 10, -17, 12, -14, 12, 20, -12, 20};
        hull.friction = 0;
        Rect* picture = t.layer.newRect(x, y, 50, 50);
        car.hull = physics.addBody(*picture, BodyDef{BodyType::Dynamic, {hull}});
        car.hull->collisionName = "Hull";
        for (std::size_t i = 0; i < car.sensors.size(); ++i) {
            const Vec2 o = kSensorOffsets[i];
            const bool small = i == 4;
            car.sensors[i] = t.box(x + o.x, y + o.y, small ? 10.0f : 6.0f, small ? 10.0f : 36.0f,
                                   BodyType::Dynamic, sensor(), "Sensor");
            car.sensors[i]->collisionNumber = static_cast<int>(i) + 1;
        }
        car.engine = t.box(x, y, 5, 10, BodyType::Dynamic, sensor(1), "Engine");
        car.engine->setFixedRotation(true);
        physics.weld(*car.engine, *car.hull, x, y);
        for (std::size_t i = 0; i < car.sensors.size(); ++i) {
            physics.weld(*car.hull, *car.sensors[i], x + kSensorOffsets[i].x, y + kSensorOffsets[i].y);
        }
        return car;
    }

    /// Where sensor i should sit for the hull's present place and heading.
    [[nodiscard]] Vec2 expectedSensorPosition(std::size_t i) const {
        const float a = hull->angle() * 3.14159265f / 180.0f;
        const Vec2 o = kSensorOffsets[i];
        const Vec2 h = hull->position();
        return {h.x + std::cos(a) * o.x - std::sin(a) * o.y, h.y + std::sin(a) * o.x + std::cos(a) * o.y};
    }

    /// Pushes the engine along its heading (0 up, clockwise), as a throttle does.
    void drive(float force) const {
        const float a = (engine->angle() - 90.0f) * 3.14159265f / 180.0f;
        const Vec2 p = engine->position();
        engine->applyForce(force * std::cos(a), force * std::sin(a), p.x, p.y);
    }
};

}  // namespace eng::test
