// artgen: draws every picture of the game except the track art.
//
//   artgen --out DIR [--jobs N] [--only TEXT]   write the images under DIR
//   artgen --manifest                           print their manifest lines
//   artgen --contact-sheet FILE.png [--assets DIR] [--width PX]

#include "tools/artgen/Asset.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/Generate.h"
#include "tools/artgen/Manifest.h"
#include "tools/artgen/Text.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Returns 2 so callers can write `return usage()`; status 1 is left for runs that were asked for
// correctly but failed.
int usage()
{
    std::fprintf(stderr,
                 "usage: artgen --out DIR [--jobs N] [--only TEXT]\n"
                 "       artgen --manifest\n"
                 "       artgen --contact-sheet FILE.png [--assets DIR] [--width PX]\n");
    return 2;
}

// The cores this process may run on (taskset and container limits count).
int usableCores()
{
    cpu_set_t set;
    // Zero means success. The count is floored at 1, and so is the fallback, because
    // `hardware_concurrency` may report 0 when it cannot tell.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Accepts a whole decimal number from 1 to 100000 and leaves `out` alone otherwise. "12x" stops
// before the terminator, an empty string consumes nothing, and a number too big for `long` is
// clamped by `strtol` to its limit, which the range test turns away.
bool parseInt(const char* s, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != 0 || v < 1 || v > 100000) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string out, only, sheetFile, assetDir = "assets";
    bool manifest = false;
    int jobs = usableCores();
    int width = 2400;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // An option given last without its value matches no branch below and ends in the usage
        // message.
        const bool hasValue = i + 1 < argc;
        if (a == "--manifest") {
            manifest = true;
        } else if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--only" && hasValue) {
            only = argv[++i];
        } else if (a == "--contact-sheet" && hasValue) {
            sheetFile = argv[++i];
        } else if (a == "--assets" && hasValue) {
            assetDir = argv[++i];
        } else if (a == "--jobs" && hasValue) {
            if (!parseInt(argv[++i], jobs)) {
                return usage();
            }
        } else if (a == "--width" && hasValue) {
            if (!parseInt(argv[++i], width)) {
                return usage();
            }
        } else {
            return usage();
        }
    }

    std::string why;
    // Checked before a mode is chosen, so even `--manifest` needs the fonts.
    if (!artgen::fontsAvailable(why)) {
        std::fprintf(stderr, "artgen: %s\n", why.c_str());
        return 1;
    }

    // Modes take precedence in this order: contact sheet, manifest, generation. A command line
    // naming several runs just the first of them.
    if (!sheetFile.empty()) {
        const auto r = artgen::writeContactSheet(assetDir, sheetFile, width, why);
        if (!r) {
            std::fprintf(stderr, "artgen: %s\n", why.c_str());
            return 1;
        }
        // Missing pictures do not fail the run; they show as a found count below the cell count.
        std::printf("artgen: contact sheet %s (%d of %d pictures found)\n", sheetFile.c_str(),
                    r->found, r->cells);
        return 0;
    }

    std::vector<artgen::Asset> assets = artgen::allAssets();
    if (manifest) {
        for (const auto& a : assets) {
            std::printf("%s\n", artgen::manifestLine(a).c_str());
        }
        return 0;
    }
    if (out.empty()) {
        return usage();
    }
    // Keeps assets whose path contains the text, case-sensitively. This comes after the manifest
    // branch, so the manifest is complete regardless of `--only`.
    if (!only.empty()) {
        std::erase_if(assets, [&](const artgen::Asset& a) { return a.path.find(only) == std::string::npos; });
    }

    const auto t0 = std::chrono::steady_clock::now();
    const auto result = artgen::generate(assets, out, jobs);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (const auto& e : result.errors) {
        std::fprintf(stderr, "artgen: %s\n", e.c_str());
    }
    std::printf("artgen: %d images, %.1f MB in %.2f s on %d threads\n", result.written,
                static_cast<double>(result.bytes) / 1e6, secs, jobs);
    // Images that did get written are still counted above; a single error is enough to make the
    // status 1.
    return result.errors.empty() ? 0 : 1;
}
