// soundgen: synthesises every sound of the game into an audio folder.
//
//   soundgen --out DIR [--encoder PATH] [--jobs N] [NAME...]
//
// With names (e.g. engine.wav), renders only those. Prints one line per file
// and the total time; exits non-zero if any file could not be written.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/soundgen/AudioFile.h"
#include "tools/soundgen/Catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

// Zero `jobs` means one per hardware thread, and an empty `only` means the whole catalogue. `out`
// has no default and must be given.
struct Options {
    std::filesystem::path out;
    std::string encoder = "lame";
    unsigned jobs = 0;
    std::vector<std::string> only;
};

// Returns 2, which sets a bad command line apart from the 1 used when the work itself fails.
int usage() {
    std::fprintf(stderr, "usage: soundgen --out DIR [--encoder PATH] [--jobs N] [NAME...]\n");
    return 2;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A flag that comes last without its value matches none of the value branches and is rejected like
// an unknown flag. When a flag is repeated, the last value wins, while names accumulate.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--encoder" && hasValue) {
            options.encoder = argv[++i];
        } else if (arg == "--jobs" && hasValue) {
            options.jobs = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!arg.empty() && arg[0] != '-') {
            options.only.push_back(arg);
        } else {
            return false;
        }
    }
    return !options.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return usage();
    }
    const auto known = soundgen::catalogue();
    // Names are checked before a folder is created or anything is rendered, so a mistyped one
    // stops the run at once.
    for (const std::string& name : options.only) {
        if (std::none_of(known.begin(), known.end(), [&](const auto& entry) { return entry.file == name; })) {
            std::fprintf(stderr, "soundgen: no sound named %s\n", name.c_str());
            return usage();
        }
    }
    std::vector<soundgen::SoundEntry> work;
    // Walking the catalogue instead of the given names keeps its costliest-first order, and a name
    // given twice is rendered once.
    for (const soundgen::SoundEntry& entry : known) {
        if (options.only.empty() ||
            std::find(options.only.begin(), options.only.end(), entry.file) != options.only.end()) {
            work.push_back(entry);
        }
    }
    std::error_code error;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(options.out, error);
    if (error) {
        std::fprintf(stderr, "soundgen: %s: %s\n", options.out.c_str(), error.message().c_str());
        return 1;
    }

    const Clock::time_point start = Clock::now();
    // Shared by the workers: each increment claims a different index, so no sound is rendered
    // twice and no lock is needed to hand out work.
    std::atomic<std::size_t> nextIndex{0};
    std::atomic<bool> failed{false};
    std::mutex printing;
    // Captures the locals by reference, so they must outlive the threads. `work` is not changed
    // once these start, which lets them read it without locking.
    auto worker = [&] {
        for (std::size_t i = nextIndex++; i < work.size(); i = nextIndex++) {
            const Clock::time_point began = Clock::now();
            const soundgen::Samples samples = work[i].render();
            const std::filesystem::path path = options.out / std::string(work[i].file);
            // An empty rendering counts as a failure and leaves the file untouched.
            const bool ok = !samples.empty() &&
                            soundgen::writeSound(path, samples, soundgen::kSampleRate, options.encoder);
            // Taken only after rendering and writing, so the slow part runs in parallel while the
            // output lines stay whole. It is released at the end of each round, also through
            // `continue`.
            const std::lock_guard lock(printing);
            if (!ok) {
                failed = true;
                std::fprintf(stderr, "soundgen: %s: not written\n", path.c_str());
                continue;
            }
            std::error_code sizeError;
            // An unreadable size is printed as 0.0 KB and does not make the run fail.
            const auto bytes = std::filesystem::file_size(path, sizeError);
            std::printf("%-16s %6.2f s  %8.1f KB  %5.2f s to make\n", std::string(work[i].file).c_str(),
                        soundgen::secondsOf(samples.size()),
                        sizeError ? 0.0 : static_cast<double>(bytes) / 1024.0, secondsSince(began));
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of 1.
    unsigned jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // More workers than sounds would find nothing to do: with 8 hardware threads and 2 names, 2
    // jobs remain.
    jobs = std::min<unsigned>(jobs, static_cast<unsigned>(work.size()));
    std::vector<std::thread> threads;
    // Counts from 1 because the main thread runs `worker` as well; two jobs need one extra thread.
    for (unsigned j = 1; j < jobs; ++j) {
        threads.emplace_back(worker);
    }
    worker();
    // Every thread must be joined before its std::thread is destroyed, or the program terminates.
    // It also makes `failed` final before it is read for the exit code.
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::printf("%zu sounds in %.2f s\n", work.size(), secondsSince(start));
    return failed ? 1 : 0;
}
