#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

// Counts C++ heap allocations while a flag is up. Box2D's own pools use
// malloc and are not counted; they stop growing once the busiest frame has
// been seen.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// GCC sees malloc/free behind a replaced new/delete pair as a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace eng::test {
namespace {

using StepAllocations = PhysicsTest;

TEST_F(StepAllocations, SteadyFramesAllocateNothing) {
    // A car driving through a row of sensor gates, put back at the start
    // whenever it is through, with handlers listening: contacts begin and end
    // every few frames.
    for (int i = 0; i < 6; ++i) {
        box(-150.0f + 60.0f * static_cast<float>(i), 0, 10, 200, BodyType::Static, sensor(), "Gate")
            ->collisionNumber = i + 1;
    }
    const Car car = Car::build(*this, -250, 0);
    physics.rotateAssembly(*car.engine, 90);
    car.engine->setLinearDamping(3);
    int events = 0;
    physics.setCollisionListener([&](const CollisionEvent& e) { events += e.between("Hull", "Gate") ? 1 : 0; });
    car.sensors[0]->setCollisionListener([&](const CollisionEvent&) { ++events; });

    const auto drive = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            if (car.engine->position().x > 200) {
                physics.translateAssembly(*car.engine, -450, 0);
            }
            car.drive(40);
            step(1);
        }
    };
    drive(240);
    const int warmEvents = events;
    g_counting = true;
    drive(600);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(events - warmEvents, 20) << "the run must really have produced contacts";
}

}  // namespace
}  // namespace eng::test
