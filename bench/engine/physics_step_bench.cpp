// Cost of one physics frame (step, collision hand-out, display sync) in a
// world shaped like a race: a closed road walled by 100 thick convex quads
// in 40 static bodies, 13 checkpoint sensors and a start line, and two cars
// of seven welded bodies each, steered round the checkpoints by a simple bot.
#include <array>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/physics/Physics.h"

namespace {

using namespace eng;

constexpr float kPi = 3.14159265f;
constexpr int kEdgeSegments = 50;  // per road edge: 100 quads in all
constexpr int kCheckpoints = 13;

// The point at parameter t, in radians, on an oval with half-axes rx and ry: t = 0 gives (rx, 0),
// a quarter turn gives (0, ry).
Vec2 onOval(float t, float rx, float ry) { return {rx * std::cos(t), ry * std::sin(t)}; }

// The engine body is steered and pushed, and the hull is the one whose checkpoint contacts count.
// The next field is the index of the checkpoint due, 0 to 12.
struct Car {
    Body* engine = nullptr;
    Body* hull = nullptr;
    int next = 0;
};

class RaceWorld {
public:
    explicit RaceWorld(bool raceSettings) {
        if (raceSettings) {
            m_physics.setIterations(32, 16);
            m_physics.setSleepingAllowed(false);
        }
        m_physics.start();
        buildWalls();
        buildSensors();
        for (int i = 0; i < 2; ++i) {
            // The cars start side by side at -30 and +30 from the centre line. Their outer sensors
            // reach 28 from each centre, which leaves a gap of 4.
            m_cars[static_cast<std::size_t>(i)] = buildCar(-30.0f + 60.0f * static_cast<float>(i));
        }
        m_physics.setCollisionListener([this](const CollisionEvent& e) {
            // Counts every event handed out, whatever its phase or bodies, before the filter for
            // checkpoints.
            ++m_events;
            if (e.phase != CollisionPhase::Began || !e.between("Car", "CheckPoint")) {
                return;
            }
            const Body* hull = e.side("Car")->body;
            for (Car& car : m_cars) {
                // Both hulls carry the same name, so the body pointer tells the cars apart. Only
                // the checkpoint due counts, which keeps repeated or out-of-order contacts from
                // adding to the total; after 12 comes 0 again.
                if (car.hull == hull && e.side("CheckPoint")->body->collisionNumber == car.next) {
                    car.next = (car.next + 1) % kCheckpoints;
                    ++m_passed;
                }
            }
        });
    }

    // Steering comes first so that its force acts in this frame's step; the display objects then
    // follow the new positions.
    void frame() {
        for (Car& car : m_cars) {
            steer(car);
        }
        m_physics.update();
        m_physics.syncDisplayObjects();
    }

    // 40 wall bodies, 13 checkpoints, the start line and two cars of 7 make 68.
    [[nodiscard]] std::size_t bodies() const { return m_physics.bodyCount(); }
    [[nodiscard]] long events() const { return m_events; }
    [[nodiscard]] long checkpointsPassed() const { return m_passed; }

private:
    // Road centre line: an oval of 1000 × 700, 260 wide.
    static constexpr float kRx = 1000, kRy = 700, kHalfRoad = 130, kThick = 40;

    void buildWalls() {
        std::vector<std::vector<FixtureDef>> walls(40);
        for (int side = 0; side < 2; ++side) {
            // Both edges are offsets from the centre line: at t = 0 the outer wall spans x 1130 to
            // 1170 and the inner one 870 down to 830.
            const float inner = side == 0 ? kHalfRoad : -kHalfRoad;
            const float outer = side == 0 ? kHalfRoad + kThick : -kHalfRoad - kThick;
            for (int i = 0; i < kEdgeSegments; ++i) {
                const float t0 = 2 * kPi * static_cast<float>(i) / kEdgeSegments;
                // One quad's t1 is the next one's t0, so neighbours share an edge and the wall has
                // no gaps.
                const float t1 = 2 * kPi * static_cast<float>(i + 1) / kEdgeSegments;
                const Vec2 a = onOval(t0, kRx + inner, kRy + inner);
                const Vec2 b = onOval(t1, kRx + inner, kRy + inner);
                const Vec2 c = onOval(t1, kRx + outer, kRy + outer);
                const Vec2 d = onOval(t0, kRx + outer, kRy + outer);
                FixtureDef f;
                f.shape = {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y};
                f.density = 2;
                f.friction = 0;
                // Deals the 100 quads round the 40 bodies: quads 0, 40 and 80 share body 0. Bodies
                // 0 to 19 get three quads each and the rest two.
                walls[static_cast<std::size_t>((side * kEdgeSegments + i) % 40)].push_back(f);
            }
        }
        for (const auto& fixtures : walls) {
            Rect* r = m_layer.newRect(0, 0, 3000, 3000);
            m_physics.addBody(*r, BodyDef{BodyType::Static, fixtures})->collisionName = "Barrier";
        }
    }

    void buildSensors() {
        for (int i = 0; i < kCheckpoints; ++i) {
            const Vec2 p = checkpoint(i);
            FixtureDef f;
            // Wider than the half road of 130, so the circle covers the road's full width at its
            // centre.
            f.radius = 150;
            f.isSensor = true;
            Body* b = m_physics.addBody(*m_layer.newCircle(p.x, p.y, 150), BodyDef{BodyType::Static, {f}});
            b->collisionName = "CheckPoint";
            b->collisionNumber = i;
        }
        FixtureDef line;
        line.isSensor = true;
        m_physics.addBody(*m_layer.newRect(kRx, -50, 260, 33), BodyDef{BodyType::Static, {line}})->collisionName =
            "Start";
    }

    static Vec2 checkpoint(int i) {
        return onOval(2 * kPi * static_cast<float>(i) / kCheckpoints + 0.2f, kRx, kRy);
    }

    Body* part(float x, float y, float w, float h, float density, const char* name) {
        FixtureDef f;
        f.density = density;
        f.friction = 0;
        // Only the hull, named "Car" with density 0, is solid. The engine has density 1 and the
        // side parts another name, so they are sensors.
        f.isSensor = density > 0 || std::string_view(name) != "Car";
        Body* b = m_physics.addBody(*m_layer.newRect(x, y, w, h), BodyDef{BodyType::Dynamic, {f}});
        b->collisionName = name;
        return b;
    }

    // Builds a star of welds: five sensor parts on the hull, and the hull on the engine. Turning
    // and pushing the engine therefore moves the whole car.
    Car buildCar(float dx) {
        const float x = kRx + dx, y = 0;
        Car car;
        car.hull = part(x, y, 24, 40, 0, "Car");
        constexpr std::array<std::array<float, 4>, 5> kSensors{
            {{-12, 0, 6, 36}, {12, 0, 6, 36}, {-25, 15, 6, 36}, {25, 15, 6, 36}, {0, -15, 10, 10}}};
        for (const auto& s : kSensors) {
            Body* b = part(x + s[0], y + s[1], s[2], s[3], 0, "CarSensor");
            m_physics.weld(*car.hull, *b, x + s[0], y + s[1]);
        }
        car.engine = part(x, y, 5, 10, 1, "Engine");
        car.engine->setFixedRotation(true);
        car.engine->setLinearDamping(3);
        m_physics.weld(*car.engine, *car.hull, x, y);
        // Both cars start inside checkpoint 0, whose centre, near (980, 139), is about 139 and 148
        // away against a radius of 150. They aim for the one after it.
        car.next = 1;
        return car;
    }

    // Turns at most 3 degrees a frame toward the next checkpoint and pushes.
    void steer(const Car& car) {
        const Vec2 e = car.engine->position();
        const Vec2 p = checkpoint(car.next);
        // An angle of 0 faces up the negative y axis, hence the 90 added here and taken off again
        // for the force.
        const float target = std::atan2(p.y - e.y, p.x - e.x) * 180 / kPi + 90;
        float r = car.engine->angle();
        // Gives the shorter way round: from 350 to a target of 10 the plain difference is -340,
        // but the remainder is 20, so the car turns by +3.
        const float gap = std::remainder(target - r, 360.0f);
        if (std::abs(r) > 360) {
            const float unwrap = r > 0 ? -360.0f : 360.0f;
            // Takes a full turn off the whole assembly, so the welded parts keep their angles to
            // each other. The gap stays valid, since 360 degrees do not change it.
            m_physics.rotateAssembly(*car.engine, unwrap);
            r += unwrap;
        }
        r += std::fmax(-3.0f, std::fmin(3.0f, gap));
        car.engine->setAngle(r);
        const float a = (r - 90) * kPi / 180;
        // The push is constant, and the engine's linear damping is what limits the speed.
        car.engine->applyForce(5 * std::cos(a), 5 * std::sin(a), e.x, e.y);
    }

    // Declared before the physics world and so destroyed after it: the bodies are tied to display
    // objects in this group.
    Group m_layer;
    Physics m_physics;
    std::array<Car, 2> m_cars{};
    long m_events = 0;
    long m_passed = 0;
};

void physicsFrame(benchmark::State& state) {
    RaceWorld world(state.range(0) != 0);
    for (int i = 0; i < 600; ++i) {  // the cars get up to speed first
        world.frame();
    }
    // Taken after the warm-up, so that the counters cover the timed frames only.
    const long eventsBefore = world.events();
    const long passedBefore = world.checkpointsPassed();
    for (auto _ : state) {
        world.frame();
    }
    state.counters["bodies"] = static_cast<double>(world.bodies());
    state.counters["events/frame"] =
        static_cast<double>(world.events() - eventsBefore) / static_cast<double>(state.iterations());
    // Both cars really lap: checkpoints passed per simulated minute.
    state.counters["checkpoints/min"] = static_cast<double>(world.checkpointsPassed() - passedBefore) * 3600 /
                                        static_cast<double>(state.iterations());
}

// 0: the engine's default solver iterations (8/3); 1: the race's 32/16, no sleeping.
BENCHMARK(physicsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
