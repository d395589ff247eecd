// Cost of one frame of the clocked mix (headless runs): 1/60 s at 44.1 kHz,
// with no sound, and with a race's worth playing (engine and nitro loops,
// music and skid streamed, a one-shot).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/TestWav.h"

namespace {

constexpr int rate = 44100;

// Owns a clocked audio engine and the temporary folder for the files it plays. The process id in
// the folder's name keeps runs at the same time apart. After construction, time moves only through
// frame().
struct Mixer {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("skidlark-audio-bench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Audio> audio;
    double now = 0;

    Mixer() {
        std::filesystem::create_directories(dir);
        eng::AudioConfig config;
        config.output = eng::AudioOutput::Clocked;
        config.sampleRate = rate;
        audio = eng::Audio::create(config);
        audio->update(0);
    }
    ~Mixer() {
        // The engine goes before its folder, because streamed sounds read from the files there.
        audio.reset();
        std::filesystem::remove_all(dir);
    }
    // Writes a tone of the given pitch and length at the mixer's own sample rate, then loads it as
    // a stream or as a sound.
    eng::Sound sound(const std::string& name, double hz, double seconds, bool streamed) {
        const auto path = dir / name;
        testwav::write(path, testwav::tones({{hz, seconds}}, rate), rate, 1);
        return streamed ? audio->loadStream(path) : audio->loadSound(path);
    }
    void frame() {
        now += 1000.0 / 60.0;
        audio->update(now);
    }
};

void BM_IdleFrame(benchmark::State& state) {
    Mixer mixer;
    for (auto _ : state) {
        mixer.frame();
    }
}

void BM_RaceFrame(benchmark::State& state) {
    Mixer mixer;
    (void)mixer.audio->play(mixer.sound("engine.wav", 110, 1, false), 1, {-1});
    mixer.audio->setPitch(1, 1.7f);
    (void)mixer.audio->play(mixer.sound("music.wav", 220, 30, true), 2, {-1, 2000});
    (void)mixer.audio->play(mixer.sound("skid.wav", 330, 5, true), 14, {-1});
    (void)mixer.audio->play(mixer.sound("jet.wav", 440, 1, false), 21, {-1});
    // Made once before the loop, so that writing and loading the file are not timed.
    const auto coin = mixer.sound("coin.wav", 880, 0.2, false);
    int frames = 0;
    for (auto _ : state) {
        // Every 30th frame is every 500 ms of mix time, so the 0.2 s coin has ended before it
        // starts again.
        if (++frames % 30 == 0) {
            (void)mixer.audio->play(coin, 15);
        }
        mixer.frame();
    }
}

}  // namespace

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond);
