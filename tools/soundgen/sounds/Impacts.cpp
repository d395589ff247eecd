#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"
#include "tools/soundgen/dsp/Reverb.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

/// Resonant modes of a thin steel panel (the car's flank), in Hz, with how
/// sharply each rings.
struct Mode {
    double hz;
    double q;
    float gain;
};
constexpr Mode kPanel[] = {{540.0, 14.0, 1.0f},  {980.0, 16.0, 0.8f},  {1460.0, 18.0, 0.7f},
                           {2230.0, 20.0, 0.5f}, {3120.0, 22.0, 0.4f}, {4380.0, 24.0, 0.3f}};

}  // namespace

Samples scrapeLoop() {
    // Bodywork grinding along a wall: rough noise through the panel's modes,
    // grit that rises and falls, and crackles where the surface catches.
    // Everything is read cyclically from tables of the loop's length.
    const std::size_t length = samplesFor(1.6);
    const Samples noise = noiseTable(length, 401);
    const Samples grain = noiseTable(length, 402);
    Samples crackle(length, 0.0f);
    Random random(403);
    for (int c = 0; c < 48; ++c) {
        const std::size_t at = static_cast<std::size_t>(random.uniform(0.0, static_cast<double>(length)));
        const float level = static_cast<float>(random.uniform(0.3, 1.0));
        const std::size_t burst = samplesFor(0.004);
        for (std::size_t i = 0; i < burst; ++i) {
            crackle[(at + i) % length] += level * random.white() * decay(secondsOf(i), 0.0012) * 3.0f;
        }
    }
    std::vector<Svf> modes;
    for (const Mode& mode : kPanel) {
        modes.emplace_back(mode.hz, mode.q);
    }
    Svf roughness(45.0, 0.7), broad(2500.0, 0.5);
    Samples out = renderLoop(length, length, [&](std::size_t t) {
        const std::size_t i = t % length;
        const float grit = 0.55f + 6.0f * std::fabs(roughness.low(grain[i]));
        const float excite = noise[i] * grit * 0.5f + crackle[i];
        float metal = 0.0f;
        for (std::size_t m = 0; m < modes.size(); ++m) {
            metal += kPanel[m].gain * modes[m].band(excite);
        }
        return metal + 0.35f * grit * broad.band(noise[i]);
    });
    normalise(out, 0.6f);
    return out;
}

Samples crash() {
    // Hitting the wall: a body thump, a burst of broadband impact noise, the
    // panel ringing (struck again on a small bounce) and a scatter of debris.
    const std::size_t length = samplesFor(0.9);
    Samples dry(length, 0.0f);
    Random random(501);
    Oscillator thump;
    Svf impact;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = secondsOf(i);
        const double f = 45.0 + 70.0 * decay(t, 0.05);
        impact.set(1500.0 + 6500.0 * decay(t, 0.05), 0.7);
        dry[i] = std::tanh(1.5f * thump.sine(f) * strike(t, 0.001, 0.12)) * 0.9f +
                 impact.low(random.white()) * strike(t, 0.0005, 0.06) * 0.8f;
    }
    constexpr double kRing[] = {0.35, 0.3, 0.22, 0.18, 0.14, 0.1};
    for (const auto& [at, level] : {std::pair{0.0, 1.0f}, std::pair{0.09, 0.45f}}) {
        const std::size_t start = samplesFor(at);
        for (std::size_t m = 0; m < std::size(kPanel); ++m) {
            Oscillator mode(random.uniform(0.0, 1.0));
            for (std::size_t i = start; i < length; ++i) {
                const double t = secondsOf(i - start);
                dry[i] += mode.sine(kPanel[m].hz * 0.92) * kPanel[m].gain * level * 0.22f *
                          strike(t, 0.0008, kRing[m]);
            }
        }
    }
    for (int d = 0; d < 14; ++d) {
        const double at = 0.04 + 0.42 * std::pow(random.uniform(0.0, 1.0), 1.6);
        const float level = static_cast<float>(0.5 * (1.0 - at * 1.6));
        Svf chip(random.uniform(2000.0, 6000.0), 6.0);
        Samples bit(samplesFor(0.03));
        for (std::size_t i = 0; i < bit.size(); ++i) {
            bit[i] = chip.band(random.white()) * strike(secondsOf(i), 0.0003, 0.005) * 2.0f;
        }
        mixInto(dry, bit, samplesFor(at), level);
    }
    Reverb room(0.35, 0.6);
    Samples out(length);
    for (std::size_t i = 0; i < length; ++i) {
        out[i] = dry[i] + 0.18f * room.process(dry[i]);
    }
    fadeOut(out, 0.2);
    normalise(out, 0.89f);
    return out;
}

}  // namespace soundgen
