#include <cmath>
#include <cstdint>
#include <utility>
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
    // a low grind, grit that rises and falls, and crackles where the surface
    // catches.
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
    Svf roughness(45.0, 0.7), broad(1600.0, 0.7), grind(260.0, 1.5);
    Samples out = renderLoop(length, length, [&](std::size_t t) {
        const std::size_t i = t % length;
        const float grit = 0.55f + 6.0f * std::fabs(roughness.low(grain[i]));
        const float excite = noise[i] * grit * 0.5f + crackle[i];
        float metal = 0.0f;
        for (std::size_t m = 0; m < modes.size(); ++m) {
            metal += kPanel[m].gain * modes[m].band(excite);
        }
        return metal + grit * (0.25f * broad.band(noise[i]) + 0.5f * grind.band(noise[i]));
    });
    normalise(out, 0.6f);
    return out;
}

Samples crash() {
    // Hitting the wall: a body thump, a crunch of bending metal, a burst of
    // broadband impact noise, the panel's modes ringing briefly (struck again
    // on a small bounce, bending down as the panel dents) and flying debris.
    const std::size_t length = samplesFor(0.9);
    Samples dry(length, 0.0f);
    Random random(501);
    Oscillator thump;
    Svf impact, crunch(700.0, 0.8), grainTone(60.0, 0.7);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = secondsOf(i);
        const double f = 45.0 + 90.0 * decay(t, 0.04);
        impact.set(1500.0 + 7500.0 * decay(t, 0.05), 0.7);
        const float grain = 0.4f + 8.0f * std::fabs(grainTone.low(random.white()));
        dry[i] = std::tanh(1.5f * thump.sine(f) * strike(t, 0.001, 0.1)) * 0.6f +
                 crunch.band(random.white()) * grain * strike(t, 0.001, 0.12) * 1.2f +
                 impact.low(random.white()) * strike(t, 0.0005, 0.05) * 0.7f;
    }
    for (const auto& [at, level] : {std::pair{0.0, 1.0f}, std::pair{0.09, 0.5f}}) {
        const std::size_t start = samplesFor(at);
        for (const Mode& mode : kPanel) {
            for (double detune : {0.87, 1.13}) {
                Oscillator ring(random.uniform(0.0, 1.0));
                const double hz = mode.hz * detune * random.uniform(0.97, 1.03);
                const double tau = random.uniform(0.05, 0.16);
                for (std::size_t i = start; i < length; ++i) {
                    const double t = secondsOf(i - start);
                    dry[i] += ring.sine(hz * (1.0 + 0.04 * decay(t, 0.04))) * mode.gain * level * 0.12f *
                              strike(t, 0.0008, tau);
                }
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
    softLimit(out, 1.5f);
    normalise(out, 0.8f);
    return out;
}

}  // namespace soundgen
