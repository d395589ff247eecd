// Start-up to the first frame, an idle scene's frame and a record save, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/game/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/store/Box.h"

namespace {

std::filesystem::path freshDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("skidlark-bench-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

app::GameOptions options(const std::filesystem::path& dir, bool render) {
    app::GameOptions o;
    o.headless = true;
    o.render = render;
    o.dataDir = dir;
    o.serverUrl = "http://127.0.0.1:9/";
    return o;
}

/// Process-like start: build the game (store, audio, renderer), load every
/// sound, bring the record up to date, show the first scene and draw a frame.
void StartUpToFirstFrame(benchmark::State& state) {
    eng::setLogQuiet(true);
    const auto dir = freshDir("startup");
    for (auto _ : state) {
        app::Game game(options(dir, true));
        game.start();
        game.runtime().scenes().gotoScene("neterror", eng::SceneEffect::None);
        game.runtime().scenes().applyPending();
        game.runtime().runFrame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

/// One frame of an idle scene (timers, listeners, tweens, physics and audio
/// steps): render 0 without drawing, the game's own cost of a frame; 1 with
/// drawing, where a still frame is not drawn again; 2 with a dot moving over
/// the scene, so every frame is drawn in full.
void IdleSceneFrame(benchmark::State& state) {
    eng::setLogQuiet(true);
    const auto dir = freshDir("idle");
    app::Game game(options(dir, state.range(0) != 0));
    game.start();
    game.runtime().scenes().gotoScene("neterror", eng::SceneEffect::None);
    game.runtime().scenes().applyPending();
    eng::Circle* dot = state.range(0) == 2 ? game.runtime().stage().newCircle(0, 240, 4) : nullptr;
    for (auto _ : state) {
        if (dot != nullptr) {
            dot->x = dot->x >= 320 ? 0 : dot->x + 1;
        }
        game.runtime().runFrame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(IdleSceneFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("render")->Unit(benchmark::kMicrosecond);

/// A save of the whole start-up record after a scene's few writes.
void RecordSave(benchmark::State& state) {
    eng::setLogQuiet(true);
    const auto dir = freshDir("save");
    app::Game game(options(dir, false));
    game.start();
    int coins = 0;
    for (auto _ : state) {
        game.record().set("Coins", ++coins);
        game.record().set("Wins", coins / 2);
        game.record().set("MyTime", std::to_string(coins % 60) + ".00");
        benchmark::DoNotOptimize(game.record().save());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(RecordSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
