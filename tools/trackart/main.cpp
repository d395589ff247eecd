// trackart: draws every track picture, map and title and each world's
// decoration sheet into the asset folder.
//
//   trackart --out ASSET_DIR [--jobs N] [--only W/T]
//   trackart --pack-sheets LEVELS_DIR
//   trackart --preview W/T FILE.png [--size N]
//
// --pack-sheets draws the decorations, trims and packs them and writes each
// world's object sheet module (world<W>/objects.json, committed); the build
// then draws the sheet images from those modules, so the two always agree.

#include "levels/LevelNames.h"
#include "tools/levelgen/DataWriter.h"
#include "tools/levelgen/Parallel.h"
#include "tools/trackart/Preview.h"
#include "tools/trackart/SheetPacker.h"
#include "tools/trackart/TrackBadges.h"
#include "tools/trackart/TrackPicture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exactly one of the three paths is set once parsing succeeds, and it selects the mode. onlyWorld
// 0 means no restriction to a single track.
struct Options {
    std::filesystem::path out;
    std::filesystem::path packSheets;
    std::filesystem::path preview;
    int previewWorld = 0;
    int previewTrack = 0;
    int previewSize = 1000;
    int jobs = 0;
    int onlyWorld = 0;
    int onlyTrack = 0;
};

// Strict parsing: an unknown argument, or an option without its value, falls through to the last
// branch and fails the whole command line.
std::optional<Options> parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--preview" && i + 2 < argc) {
            // The two values are consumed in order, W/T here and the file name below, which is why
            // two more arguments were required.
            if (std::sscanf(argv[++i], "%d/%d", &options.previewWorld, &options.previewTrack) != 2) {
                return std::nullopt;
            }
            options.preview = argv[++i];
        } else if (arg == "--size" && hasValue) {
            // atoi turns text that is not a number into 0, which the range check below rejects.
            options.previewSize = std::atoi(argv[++i]);
        } else if (arg == "--pack-sheets" && hasValue) {
            options.packSheets = argv[++i];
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
    // Adds the three tests as 0 or 1, so both no mode and two modes at once are refused.
    const int modes = !options.out.empty() + !options.packSheets.empty() + !options.preview.empty();
    if (modes != 1 || options.previewSize < 16 || options.previewSize > 6000) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

// Returns 2 for a bad command line, 1 if something could not be drawn or written, and 0 otherwise.
int main(int argc, char** argv)
{
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: trackart --out ASSET_DIR [--jobs N] [--only W/T]\n"
                             "       trackart --pack-sheets LEVELS_DIR\n"
                             "       trackart --preview W/T FILE.png [--size N]\n");
        return 2;
    }
    if (!options->preview.empty()) {
        const trackart::Surface preview =
            trackart::drawTrackPreview(options->previewWorld, options->previewTrack, options->previewSize);
        return preview && trackart::writePng(preview, options->preview) ? 0 : 1;
    }
    if (!options->packSheets.empty()) {
        bool ok = true;
        for (int w = 1; w <= levels::kWorldCount; ++w) {
            const std::optional<levels::ObjectSheet> sheet = trackart::packObjectSheet(w);
            // One world's failure is remembered in ok, but the others are still packed and
            // written.
            if (!sheet) {
                std::fprintf(stderr, "trackart: world %d: the decorations do not fit the sheet\n", w);
                ok = false;
                continue;
            }
            // Unlike ok = ok && ..., this form still writes the file after an earlier world has
            // failed.
            ok &= levelgen::writeTextFile(options->packSheets / levels::worldFolder(w) / "objects.json",
                                          trackart::objectSheetFile(*sheet));
        }
        return ok ? 0 : 1;
    }
    // Work is collected first and run together below; each task reports success as a bool.
    std::vector<std::function<bool()>> tasks;
    for (int w = 1; w <= levels::kWorldCount; ++w) {
        for (int t = 1; t <= levels::kTrackCount; ++t) {
            // With --only 2/5, just the tasks of world 2, track 5 remain.
            if (options->onlyWorld != 0 && (w != options->onlyWorld || t != options->onlyTrack)) {
                continue;
            }
            // w and t are copied because the loops have ended by the time the task runs; options
            // outlives all tasks and can be referred to.
            tasks.emplace_back([w, t, &options] {
                const trackart::Surface picture = trackart::drawTrackPicture(w, t);
                return picture && trackart::writePng(picture, options->out / levels::trackPicturePath(w, t));
            });
            tasks.emplace_back([w, t, &options] {
                const trackart::Surface map = trackart::drawTrackMap(w, t);
                const trackart::Surface title = trackart::drawTrackTitle(w, t);
                // Both pictures must exist before either is written, and the title is written only
                // after the map succeeded.
                return map && title && trackart::writePng(map, options->out / levels::trackMapPath(w, t)) &&
                       trackart::writePng(title, options->out / levels::trackTitlePath(w, t));
            });
        }
    }
    // A sheet belongs to a whole world, so a run limited to one track leaves the sheets alone.
    if (options->onlyWorld == 0) {
        for (int w = 1; w <= levels::kWorldCount; ++w) {
            tasks.emplace_back([w, &options] {
                const trackart::Surface sheet = trackart::drawObjectSheet(w);
                return sheet && trackart::writePng(sheet, options->out / levels::objectSheetPath(w));
            });
        }
    }
    // Atomic because tasks on different threads may clear it. It only ever goes from true to
    // false, and a failure does not stop the remaining tasks.
    std::atomic<bool> ok{true};
    // The clamp matters before the cast: --jobs -1 would otherwise become a huge unsigned count.
    levelgen::forEachParallel(tasks.size(), static_cast<unsigned>(std::max(0, options->jobs)), [&](std::size_t i) {
        if (!tasks[i]()) {
            ok = false;
        }
    });
    // Let go of Cairo's and fontconfig's caches, so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    // Comes after Cairo's reset, since Cairo's font caches may still hold fontconfig objects. By
    // now the tasks' surfaces are gone too, as each was local to its task.
    FcFini();
    return ok ? 0 : 1;
}
