/*
 * Implements the subcommands that play the game, print the player record, print the level data and
 * hand over to the race driver. Each one checks its arguments before doing any work and returns
 * the process exit code: 0 for success, 2 for wrong usage, 1 when the work itself fails. Level
 * data and the race command are optional parts of a build, and without them their subcommands
 * still exist but only report the lack.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/RecordJson.h"
#include "app/RecordKeys.h"
#include "app/commands/CommandLine.h"
#include "app/commands/Commands.h"
#include "app/game/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

#if SKIDLARK_HAVE_LEVELS
#include "levels/LevelsJson.h"
#endif
#if __has_include("app/commands/RaceCommand.h")
#include "app/commands/RaceCommand.h"
// Defined only when the header is found; otherwise the name counts as 0 in the #if of
// runRaceSubcommand, which then prints its message.
#define SKIDLARK_HAVE_RACE_COMMAND 1
#endif

namespace app {
namespace {

constexpr const char* kUsage =
    "usage: skidlark [--data-dir DIR] [--server URL] [--seed N]\n"
    "       skidlark --headless [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--server URL] [--seed N]\n"
    "                [--scene NAME] [--render-scale N]\n"
    "       skidlark record --data-dir DIR\n"
    "       skidlark levels --json\n"
    "       skidlark race --world W --track T [--ghost FILE] [--out FILE] [--json] [--policy dumb]\n";

std::filesystem::path defaultDataDir() {
    // An unset and an empty HOME are treated alike, since an empty one would give a path relative
    // to the working folder.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local/share/skidlark";
    }
    return std::filesystem::current_path() / "skidlark-data";
}

}  // namespace

int runGameCommand(int argc, char** argv) {
    const CommandLine cl(argc, argv);
    if (cl.flag("--help") || cl.flag("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (auto bad = cl.unknown({"--headless"},
                              {"--frames", "--screenshot", "--data-dir", "--server", "--seed", "--render-scale", "--scene"})) {
        std::fprintf(stderr, "skidlark: unknown argument \"%s\"\n%s", bad->c_str(), kUsage);
        return 2;
    }
    GameOptions options;
    options.headless = cl.flag("--headless");
    const auto screenshot = cl.value("--screenshot");
    // A headless run draws only when a screenshot is asked for; without one the drawing is
    // skipped.
    options.render = !options.headless || screenshot.has_value();
    options.dataDir = cl.value("--data-dir").value_or(defaultDataDir().string());
    options.serverUrl = cl.value("--server").value_or("");
    options.renderScale = static_cast<int>(cl.number("--render-scale").value_or(2));
    // The address is kept with a closing slash, while an empty one stays empty.
    if (!options.serverUrl.empty() && options.serverUrl.back() != '/') {
        options.serverUrl += '/';
    }
    StartUpSettings settings;
    if (auto seed = cl.number("--seed")) {
        settings.seed = static_cast<unsigned long long>(*seed);
    }
    const auto frames = cl.number("--frames");
    // number() gives nothing both for an absent option and for a malformed one, so value() is
    // asked too: "--frames ten" is an error, no --frames is not.
    if (cl.value("--frames") && (!frames || *frames < 0)) {
        std::fprintf(stderr, "skidlark: --frames needs a whole number\n");
        return 2;
    }

    // The options are moved into the game here, so they must be complete by now and not be read
    // afterwards.
    Game game(std::move(options));
    game.start(settings);
    if (const auto scene = cl.value("--scene")) {
        // A developer's shortcut: show one scene straight after start-up.
        game.runtime().scenes().gotoScene(*scene, eng::SceneEffect::None);
        game.runtime().scenes().applyPending();
    }
    if (game.runtime().config().headless) {
        // Nobody can close a window in a headless run, so it gets 300 frames unless told
        // otherwise.
        game.runtime().run(frames.value_or(300));
    } else {
        game.runtime().run(frames.value_or(0));
    }
    // Taken after the run, so the picture shows the state that the last frame left.
    if (screenshot) {
        if (!game.runtime().screenshot(*screenshot)) {
            std::fprintf(stderr, "skidlark: could not write %s\n", screenshot->c_str());
            return 1;
        }
    }
    return 0;
}

int runRecordCommand(int argc, char** argv) {
    const CommandLine cl(argc, argv);
    const auto dir = cl.value("--data-dir");
    if (!dir) {
        std::fputs("usage: skidlark record --data-dir DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::path(*dir) / "record.db";
    // Tested before the store is created, so that a folder without a record is a normal answer
    // with exit code 0, not a failure to open.
    if (!std::filesystem::exists(file)) {
        std::cout << "{}\n";  // no record yet: every key is absent
        return 0;
    }
    eng::setLogQuiet(true);
    auto store = eng::Store::create({file});
    eng::Box* box = store ? store->open(key::kBox) : nullptr;
    // Null covers both failures: no store, or a store whose box did not open.
    if (box == nullptr) {
        std::fprintf(stderr, "skidlark: cannot open the record in %s\n", dir->c_str());
        return 1;
    }
    std::cout << recordToJson(*box).dump() << "\n";
    return 0;
}

int runLevelsCommand(int argc, char** argv) {
    const CommandLine cl(argc, argv);
#if SKIDLARK_HAVE_LEVELS
    if (!cl.flag("--json")) {
        std::fputs("usage: skidlark levels --json\n", stderr);
        return 2;
    }
    std::cout << levels::allTracksJson().dump() << "\n";
    return 0;
#else
    (void)cl;
    std::fputs("skidlark: this build has no level data\n", stderr);
    return 1;
#endif
}

int runRaceSubcommand(int argc, char** argv) {
#if SKIDLARK_HAVE_RACE_COMMAND
    return runRaceCommand(argc, argv);
#else
    (void)argc;
    (void)argv;
    std::fputs("skidlark: this build has no race yet\n", stderr);
    return 1;
#endif
}

}  // namespace app
