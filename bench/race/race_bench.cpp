// Figures of a whole race driven by the bot, headless: frames a second
// without drawing and with the offscreen renderer, the physics step's share
// of a frame (the step is the floor: the rest is the game's own work), peak
// memory, and heap allocations per frame while driving, counted by a
// replaced global operator new.
//
//   race_bench [--world W] [--track T] [--races N] [--scale PIXELS_PER_UNIT] [--no-render]
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "app/commands/RaceCommand.h"
#include "app/game/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

// ---- allocation counting -------------------------------------------------------

namespace {
// Counts allocations from every thread, not just the one running the game. Only the total matters,
// so the increments need no ordering with other memory.
std::atomic<long long> g_allocations{0};

void* allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would look like a failure here, while operator
    // new must give a real pointer even then.
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
        return p;
    }
    throw std::bad_alloc();
}
void* allocateAligned(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(a);
    // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 100
    // bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

// Array, sized and aligned forms are all replaced together, so no block is taken by one allocator
// and returned to another.
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateAligned(n, a); }
// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// can do the same and ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Linux gives ru_maxrss in kilobytes. It is the peak of the whole process and never falls, so a
// later figure includes whatever earlier races reached.
long peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// The result of one race, or of several once sum() has folded them together.
struct Figures {
    long long frames = 0;         ///< every frame run, lights included
    long long racingFrames = 0;   ///< from the fourth light to the finish
    double seconds = 0;           ///< wall time of all frames
    double physicsSeconds = 0;    ///< of which in the physics step
    long long racingAllocations = 0;
    // Those of the racing frames that allocated at least once.
    long long allocatingFrames = 0;
    long long worstFrameAllocations = 0;
    // Finish time as text, from the latest race added; empty when that race gave no result.
    std::string time;
};

// driveBotRace calls onFrame once a frame, and a frame is measured from the end of one call to the
// start of the next, so the bookkeeping in the callback is not charged to the game. The first call
// only installs the physics timer; counting starts with the second, so every counted frame also
// has its physics step timed.
Figures runRace(int world, int track, bool render, int scale) {
    Figures f;
    app::BotRace r;
    r.world = world;
    r.track = track;
    r.render = render;
    r.renderScale = scale;
    Clock::time_point frameStart = Clock::now();
    Clock::time_point physicsStart;
    long long allocationsBefore = 0;
    bool hooked = false;
    r.onFrame = [&](app::Game& game, race::RaceScene& scene, int raceFrame) {
        // Read before anything else in the callback. On the first call this is the count since the
        // process started, and it is not used.
        const long long allocated = g_allocations.load() - allocationsBefore;
        if (!hooked) {
            // Time the step inside every later frame; the display sync stays as it was.
            eng::Physics& physics = game.app().physics;
            // The hooks hold references to locals of this function, so they may run only until
            // driveBotRace returns. They must still do the update and the sync themselves, or the
            // cars would stop moving.
            game.runtime().setPhysicsHooks(
                [&f, &physics, &physicsStart] {
                    physicsStart = Clock::now();
                    physics.update();
                    f.physicsSeconds += since(physicsStart);
                },
                [&physics] { physics.syncDisplayObjects(); });
            hooked = true;
        } else {
            f.seconds += since(frameStart);
            ++f.frames;
            const race::RaceState& s = scene.state();
            // The first race frame is left out of the allocation figures only; its time still
            // counts above.
            if (raceFrame > 1 && s.racing()) {
                ++f.racingFrames;
                f.racingAllocations += allocated;
                if (allocated > 0) {
                    ++f.allocatingFrames;
                }
                f.worstFrameAllocations = std::max(f.worstFrameAllocations, allocated);
            }
        }
        // Both marks are taken afresh at the very end, so allocations made by the callback, such
        // as those for the hooks, do not land in the next frame.
        allocationsBefore = g_allocations.load();
        frameStart = Clock::now();
    };
    const auto result = app::driveBotRace(r);
    // A race without a result leaves the time empty, but the frames it did run stay in the
    // figures.
    if (result) {
        f.time = result->time;
    }
    return f;
}

// Frames and physics time are divisors and must not be zero. With 3000 frames in 6 s and 1.5 s of
// physics, a frame takes 2 ms and the step 0.5 ms: 4 times the step, the rest 75 %.
void print(const char* title, const Figures& f) {
    const double perFrameMs = 1000.0 * f.seconds / static_cast<double>(f.frames);
    const double physicsMs = 1000.0 * f.physicsSeconds / static_cast<double>(f.frames);
    std::printf("%s\n", title);
    std::printf("  %lld frames in %.3f s: %.0f frames a second (%.3f ms a frame)\n", f.frames, f.seconds,
                static_cast<double>(f.frames) / f.seconds, perFrameMs);
    std::printf("  physics step %.3f ms a frame: the frame costs %.2f times the step (the rest %.0f %%)\n", physicsMs,
                perFrameMs / physicsMs, 100.0 * (perFrameMs - physicsMs) / perFrameMs);
    std::printf("  while driving (%lld frames): %lld allocations, in %lld frames, at most %lld in one frame\n",
                f.racingFrames, f.racingAllocations, f.allocatingFrames, f.worstFrameAllocations);
    std::printf("  race time %s, peak memory so far %ld MB\n", f.time.c_str(), peakMegabytes());
}

// Counts and seconds add up, the worst frame is a maximum and the time is simply the later one. A
// fresh Figures is therefore a neutral start for the loops in main.
Figures sum(Figures a, const Figures& b) {
    a.frames += b.frames;
    a.racingFrames += b.racingFrames;
    a.seconds += b.seconds;
    a.physicsSeconds += b.physicsSeconds;
    a.racingAllocations += b.racingAllocations;
    a.allocatingFrames += b.allocatingFrames;
    a.worstFrameAllocations = std::max(a.worstFrameAllocations, b.worstFrameAllocations);
    a.time = b.time;
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    int world = 1;
    int track = 1;
    int races = 3;
    bool render = true;
    int scale = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails this test and ends in the usage message.
        if (a == "--world" && i + 1 < argc) {
            world = std::atoi(argv[++i]);
        } else if (a == "--track" && i + 1 < argc) {
            track = std::atoi(argv[++i]);
        } else if (a == "--races" && i + 1 < argc) {
            // atoi gives 0 for text that is no number; at least one race keeps the divisors in
            // print() from staying zero for want of a run.
            races = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--scale" && i + 1 < argc) {
            scale = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--no-render") {
            render = false;
        } else {
            std::fprintf(stderr, "usage: race_bench [--world W] [--track T] [--races N] [--scale PIXELS_PER_UNIT] [--no-render]\n");
            return 2;
        }
    }
    // Headless drawing goes through OpenGL on the offscreen video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::setLogQuiet(true);
    std::printf("World %d track %d, the bot driving, %d races each, %d pixels a unit when drawing\n", world, track,
                races, scale);

    // The races without drawing must come first: peak memory never falls, so after drawn races
    // their figure would include the renderer's share.
    Figures plain;
    for (int i = 0; i < races; ++i) {
        plain = sum(plain, runRace(world, track, false, scale));
    }
    print("Without drawing:", plain);
    if (render) {
        Figures drawn;
        for (int i = 0; i < races; ++i) {
            drawn = sum(drawn, runRace(world, track, true, scale));
        }
        print("Drawing every frame (offscreen renderer):", drawn);
    }
    return 0;
}
