// Cost of saving the player record: about 150 keys of every type in the box
// "scores", on the machine's real disk (each save waits for fsync).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

constexpr int recordKeys = 150;

struct Record {
    std::filesystem::path dir;
    std::unique_ptr<eng::Store> store;
    eng::Box* box = nullptr;

    explicit Record(const char* name) {
        const char* base = std::getenv("SKIDLARK_BENCH_DIR");
        dir = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
              ("skidlark-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        store = eng::Store::create({dir / "store.db"});
        box = store->open("scores");
        write(0, recordKeys);
        (void)box->save();
    }
    ~Record() {
        store.reset();
        std::filesystem::remove_all(dir);
    }

    // Keys of the record's three kinds, changed to values of generation g.
    void write(int g, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string key = "Key" + std::to_string(i);
            switch (i % 3) {
                case 0: box->set(key, g + i); break;
                case 1: box->set(key, std::to_string(g) + ".25"); break;
                default: box->set(key, (g + i) % 2 == 0); break;
            }
        }
    }
};

// Every key changed since the last save: the worst case, as at a first start.
void BM_SaveWholeRecord(benchmark::State& state) {
    Record record("whole");
    int g = 1;
    for (auto _ : state) {
        state.PauseTiming();
        record.write(g++, recordKeys);
        state.ResumeTiming();
        if (!record.box->save()) {
            state.SkipWithError("save failed");
        }
    }
}

// A scene's usual save: a handful of keys after a race.
void BM_SaveFewKeys(benchmark::State& state) {
    Record record("few");
    int g = 1;
    for (auto _ : state) {
        state.PauseTiming();
        record.write(g++, 8);
        state.ResumeTiming();
        if (!record.box->save()) {
            state.SkipWithError("save failed");
        }
    }
}

// Opening the store and loading the record, as at start-up.
void BM_OpenRecord(benchmark::State& state) {
    Record record("open");
    const auto file = record.dir / "store.db";
    for (auto _ : state) {
        auto store = eng::Store::create({file});
        benchmark::DoNotOptimize(store->open("scores")->values().size());
    }
}

}  // namespace

BENCHMARK(BM_SaveWholeRecord)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFewKeys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenRecord)->Unit(benchmark::kMillisecond)->UseRealTime();
