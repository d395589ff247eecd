// trackart: draws every track picture, map and title and each world's
// decoration sheet into the asset folder.
//
//   trackart --out ASSET_DIR [--jobs N] [--only W/T]

#include "levels/LevelNames.h"
#include "tools/trackart/TrackPicture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    std::filesystem::path out;
    int jobs = 0;
    int onlyWorld = 0;
    int onlyTrack = 0;
};

std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            options.jobs = std::atoi(argv[++i]);
        } else if (arg == "--only" && hasValue) {
            if (std::sscanf(argv[++i], "%d/%d", &options.onlyWorld, &options.onlyTrack) != 2) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (options.out.empty()) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: trackart --out ASSET_DIR [--jobs N] [--only W/T]\n");
        return 2;
    }
    std::vector<std::function<bool()>> tasks;
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            if (options->onlyWorld != 0 && (w != options->onlyWorld || t != options->onlyTrack)) {
                continue;
            }
            tasks.emplace_back([w, t, &options] {
                const trackart::Surface picture = trackart::drawTrackPicture(w, t);
                return picture && trackart::writePng(picture, options->out / levels::trackPicturePath(w, t));
            });
        }
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    const unsigned jobs = options->jobs > 0 ? static_cast<unsigned>(options->jobs)
                                            : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < tasks.size(); i = next++) {
                if (!tasks[i]()) {
                    ok = false;
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return ok ? 0 : 1;
}
