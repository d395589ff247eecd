// Memory over a play session: one game, drawn headless, racing every track
// of the worlds in turn (each race begun from the menu, then left for the
// menu again, as a player picks one track after another). Prints the
// resident memory after each race and its peak, so growth from race to race
// shows, and the longest frame of each switch into the menu and into the
// race (a scene is built in one frame, with the pictures it loads).
//
//   race_memory [--worlds N] [--frames PER_RACE]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/RecordKeys.h"
#include "app/SceneNames.h"
#include "app/game/Game.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/FakeHttpTransport.h"
#include "engine/store/Box.h"
#include "race/RaceScene.h"

namespace {

long residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4096 / (1024 * 1024);
}

long peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

/// A player's moment on the menu before pressing play: a second and a half.
constexpr int kMenuFrames = 90;

}  // namespace

int main(int argc, char** argv) {
    int worlds = 2;
    int framesPerRace = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--worlds" && i + 1 < argc) {
            worlds = std::clamp(std::atoi(argv[++i]), 1, 5);
        } else if (a == "--frames" && i + 1 < argc) {
            framesPerRace = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fputs("usage: race_memory [--worlds N] [--frames PER_RACE]\n", stderr);
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::setLogQuiet(true);

    const auto dir = std::filesystem::temp_directory_path() / "skidlark-bench-race-memory";
    std::filesystem::remove_all(dir);
    app::GameOptions o;
    o.headless = true;
    o.render = true;
    o.dataDir = dir;
    o.transport = std::make_unique<eng::FakeHttpTransport>();
    {
        app::Game game(std::move(o));
        eng::Box& rec = game.record();
        namespace key = app::key;
        rec.set(key::UserID, 0);
        rec.set(key::GameMode, std::string("x"));
        rec.set(key::SoundOn, false);
        rec.set(key::ShowAds, false);
        rec.set(key::FirstGame, false);
        rec.set(key::OpTime, std::string("60.00"));
        (void)eng::writeFile(dir / "documents" / "race.txt", "");
        eng::Runtime& rt = game.runtime();

        // Runs one frame, keeping the longest.
        double longestMs = 0;
        auto frame = [&] {
            const auto start = std::chrono::steady_clock::now();
            rt.runFrame();
            const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
            longestMs = std::max(longestMs, ms.count());
        };
        // Switches to a scene and runs until it is shown; the longest frame of the switch.
        auto switchTo = [&](const char* name) {
            const eng::Scene* left = rt.scenes().current();
            rt.scenes().gotoScene(name, eng::SceneEffect::None);
            longestMs = 0;
            for (int f = 0; f < 600 && rt.scenes().current() == left; ++f) {
                frame();
            }
            frame();
            return longestMs;
        };

        std::printf("One game, %d frames of each race, each race started from the menu after %d frames there;\n"
                    "drawn at 2 pixels a unit. The longest frame of each switch:\n",
                    framesPerRace, kMenuFrames);
        std::printf("%-6s %9s %9s %11s %11s\n", "race", "resident", "peak", "into menu", "into race");
        for (int world = 1; world <= worlds; ++world) {
            for (int track = 1; track <= 9; ++track) {
                rec.set(key::World, world);
                rec.set(key::Track, track);
                const double menuMs = switchTo(app::scene::menu);
                // At the pace of a screen, so what the menu starts in the background has its time.
                for (int f = 1; f < kMenuFrames; ++f) {
                    const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16'667);
                    rt.runFrame();
                    std::this_thread::sleep_until(next);
                }
                const double raceMs = switchTo(app::scene::game);
                for (int f = 1; f < framesPerRace; ++f) {
                    rt.runFrame();
                }
                std::printf("%d-%-4d %6ld MB %6ld MB %8.1f ms %8.1f ms\n", world, track, residentMegabytes(),
                            peakMegabytes(), menuMs, raceMs);
            }
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
