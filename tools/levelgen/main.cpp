// levelgen: generates the 45 tracks and writes them under a levels folder.
//
//   levelgen --out levels [--world W] [--jobs N] [--variant K]
//
// --variant K makes every track take its K-th closing road instead of its
// own variant: for trying roads with the race.
//
// The output is committed: tracks are content, and leaderboard times only
// mean something while a track stays the same.

#include "levels/LevelNames.h"
#include "tools/levelgen/DataWriter.h"
#include "tools/levelgen/Parallel.h"
#include "tools/levelgen/TrackGenerator.h"
#include "tools/levelgen/TrackParams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Command line settings, filled by parseOptions and read-only afterwards. The variant is optional
// because 0 names a real road: unset leaves each track its own variant, while 0 forces the first
// closing road on all of them.
struct Options {
    std::filesystem::path out;
    int world = 0;  // 0: all
    int jobs = 0;
    std::optional<int> variant;
};

// Walks the arguments in flag and value pairs: each branch takes its value with ++i, so the loop's
// own step lands on the next flag. A flag that comes last without its value fails hasValue and
// drops to the final else, so it is refused like an unknown one. A repeated flag keeps its last
// value.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--world" && hasValue) {
            // atoi gives 0 for text that holds no number, and 0 selects all worlds.
            options.world = std::atoi(argv[++i]);
        } else if (arg == "--jobs" && hasValue) {
            options.jobs = std::atoi(argv[++i]);
        } else if (arg == "--variant" && hasValue) {
            options.variant = std::atoi(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    // The output folder has no default, so leaving out --out ends in the usage message.
    if (options.out.empty() || options.world < 0 || options.world > levels::kWorldCount) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when a track found no road or a file was not written, and 0
// otherwise.
int main(int argc, char** argv)
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: levelgen --out LEVELS_DIR [--world 1..5] [--jobs N] [--variant K]\n");
        return 2;
    }
    std::vector<std::pair<int, int>> todo;
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        if (options->world == 0 || options->world == w) {
            for (int t = 1; t <= levels::kTrackCount; ++t) {
                todo.emplace_back(w, t);
            }
        }
    }
    // Sized before the parallel run so that each task fills only its own slot: no lock is needed,
    // and the vector never reallocates under a running task.
    std::vector<std::optional<levelgen::GeneratedTrack>> results(todo.size());
    std::vector<levelgen::DecorationCatalogue> catalogues;
    // Loaded for every world even under --world, because the tasks index by world number: world 3
    // reads element 2 whichever worlds were asked for.
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        catalogues.push_back(levelgen::decorationCatalogue(w));
        if (catalogues.back().empty()) {
            std::fprintf(stderr, "levelgen: world %d has no object sheet yet; its tracks get no decorations\n", w);
        }
    }
    // A negative job count is raised to 0 first, since casting it straight to unsigned would give
    // a huge number.
    levelgen::forEachParallel(todo.size(), static_cast<unsigned>(std::max(0, options->jobs)), [&](std::size_t i) {
        const auto [w, t] = todo[i];
        results[i] = levelgen::generateTrack(w, t, catalogues[static_cast<std::size_t>(w - 1)], options->variant);
    });

    bool ok = true;
    std::vector<levelgen::GeneratedTrack> world3;
    for (std::size_t i = 0; i < todo.size(); ++i) {
        const auto [w, t] = todo[i];
        if (!results[i]) {
            std::fprintf(stderr, "levelgen: world %d track %d: no road passed\n", w, t);
            ok = false;
            continue;
        }
        const levelgen::GeneratedTrack& track = *results[i];
        const std::filesystem::path folder = options->out / levels::worldFolder(w);
        const std::string stem = "track" + std::to_string(t);
        // The &= evaluates its right side even when ok is already false, so one failed write does
        // not stop the remaining files.
        ok &= levelgen::writeTextFile(folder / (stem + "data.json"), levelgen::trackDataFile(track.data));
        ok &= levelgen::writeTextFile(folder / (stem + ".json"), levelgen::outlineFile(track.stored));
        ok &= levelgen::writeTextFile(folder / (stem + "road.json"), levelgen::roadFile(track));
        std::size_t fixtures = 0;
        for (const auto& outline : track.stored) {
            fixtures += outline.size();
        }
        // characterName returns a string_view, which need not end in a null, so it is copied into
        // a string for %s; that temporary lives until printf returns.
        std::printf("world %d track %d (%s): lap %.0f width %.0f bends %zu points %d decorations %d outlines %d "
                    "fixtures %zu (attempt %d)\n",
                    w, t, std::string(levelgen::characterName(levelgen::trackParams(w, t).character)).c_str(),
                    track.layout.lapLength(), track.layout.width,
                    static_cast<std::size_t>(std::count_if(track.layout.segments.begin(), track.layout.segments.end(),
                                                           [](const levelgen::Segment& s) { return s.isArc(); })),
                    track.data.NoPoint, track.data.NoObject, track.data.Outlines, fixtures, track.attempts);
        if (w == 3) {
            world3.push_back(track);
        }
    }
    // The sea file covers the whole of world 3, so it is written only when each of its tracks
    // passed; a run limited to another world leaves it untouched.
    if (world3.size() == static_cast<std::size_t>(levels::kTrackCount)) {
        ok &= levelgen::writeTextFile(options->out / "world3" / "sea.json", levelgen::seaFile(world3));
    }
    return ok ? 0 : 1;
}
