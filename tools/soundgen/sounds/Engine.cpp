#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

/// A four-cylinder engine heard from behind: one exhaust pulse per firing,
/// coloured by fixed pipe resonances, with combustion hiss riding on each
/// pulse. The cylinders differ a little, which gives the burble at f/4.
/// Noise and per-firing jitter are read cyclically from tables, so with a
/// firing period that divides the table lengths the voice repeats exactly.
class EngineVoice {
public:
    EngineVoice(Samples noise, std::vector<float> jitter)
        : m_noise(std::move(noise)), m_jitter(std::move(jitter)) {
        m_pipe[0].set(160.0, 3.0);
        m_pipe[1].set(430.0, 5.0);
        m_pipe[2].set(1150.0, 6.0);
        m_pipe[3].set(2400.0, 4.0);
        m_thump.set(300.0, 0.7);
        m_hiss.set(2200.0, 0.8);
    }

    /// `load` 0..1: how open the throttle is (brighter, harder pulses).
    float next(std::size_t t, double firingHz, float load) {
        constexpr float kCylinder[] = {1.0f, 0.84f, 0.95f, 0.79f};
        m_phase += firingHz / kSampleRate;
        if (m_phase >= 1.0) {
            m_phase -= 1.0;
            ++m_firing;
            m_amp = kCylinder[m_firing % 4] * (1.0f + 0.07f * m_jitter[m_firing % m_jitter.size()]);
        }
        const float pulse = m_amp * static_cast<float>(std::exp(-18.0 * m_phase) -
                                                       std::exp(-120.0 * m_phase));
        const float noise = m_noise[t % m_noise.size()];
        float y = 0.3f * m_thump.low(pulse) + 0.6f * m_pipe[0].band(pulse) + 0.9f * m_pipe[1].band(pulse) +
                  0.6f * m_pipe[2].band(pulse) + 0.3f * m_pipe[3].band(pulse) +
                  0.6f * m_hiss.band(noise * pulse);
        y = std::tanh((1.8f + 2.0f * load) * y);
        m_tone.set(1500.0 + 3500.0 * load, 0.7);
        return m_dc.process(m_tone.low(y));
    }

private:
    Samples m_noise;
    std::vector<float> m_jitter;
    double m_phase = 0.0;
    std::uint64_t m_firing = 0;
    float m_amp = 1.0f;
    Svf m_pipe[4];
    Svf m_thump, m_hiss, m_tone;
    DcBlocker m_dc;
};

std::vector<float> jitterTable(std::size_t firings, std::uint64_t seed) {
    Random random(seed);
    std::vector<float> table(firings);
    for (float& j : table) {
        j = random.white();
    }
    return table;
}

/// A short backfire: a dull crack through the pipe.
Samples exhaustPop(std::uint64_t seed) {
    Samples out(samplesFor(0.08));
    Random random(seed);
    Svf crack(900.0, 1.2), body(140.0, 1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float n = random.white();
        out[i] = (crack.band(n) + 1.5f * body.band(n)) * strike(t, 0.0005, 0.012);
    }
    return out;
}

}  // namespace

Samples engineLoop() {
    // A firing period of exactly 512 samples (86 Hz, about 2600 rpm): at the
    // race's top pitch of 2.4 that becomes 207 Hz, a rally car near 6200 rpm.
    // 256 firings fill the loop, a whole number of four-cylinder cycles; at
    // top pitch it still lasts 1.2 s, so its pattern does not stand out.
    constexpr std::size_t kFirings = 256;
    constexpr std::size_t kPeriod = 512;
    constexpr std::size_t kLength = kPeriod * kFirings;
    EngineVoice voice(noiseTable(kLength, 101), jitterTable(kFirings, 102));
    const double firingHz = static_cast<double>(kSampleRate) / kPeriod;
    Samples out = renderLoop(kLength, kLength, [&](std::size_t t) {
        return voice.next(t, firingHz, 0.8f);
    });
    softLimit(out, 2.0f);
    normalise(out, 0.7f);
    return out;
}

Samples menuEngine() {
    // Idle, two blips of the throttle with pops on the overrun, then a long
    // pull away that fades as the car leaves.
    const Curve firingHz{{0.0, 28.0},  {0.35, 28.0}, {0.55, 120.0}, {1.0, 36.0},
                         {1.3, 34.0},  {1.5, 150.0}, {2.0, 40.0},   {2.3, 42.0},
                         {3.1, 160.0}, {3.3, 130.0}, {4.0, 190.0}};
    const Curve load{{0.0, 0.2}, {0.35, 0.3}, {0.5, 0.9}, {0.6, 0.2}, {1.4, 0.3}, {1.5, 1.0},
                     {1.6, 0.2}, {2.25, 0.4}, {2.4, 1.0}, {4.0, 0.9}};
    const Curve level{{0.0, 0.55}, {2.2, 0.6}, {2.6, 1.0}, {3.3, 0.8}, {4.0, 0.0}};
    const std::size_t length = samplesFor(4.0);
    EngineVoice voice(noiseTable(length, 201), jitterTable(1024, 202));
    Samples out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = secondsOf(i);
        out[i] = voice.next(i, firingHz.at(t), static_cast<float>(load.at(t))) *
                 static_cast<float>(level.at(t));
    }
    constexpr double kPops[] = {0.72, 0.8, 0.86, 1.72, 1.79};
    for (std::size_t p = 0; p < std::size(kPops); ++p) {
        mixInto(out, exhaustPop(210 + p), samplesFor(kPops[p]), 0.5f);
    }
    fadeIn(out, 0.01);
    softLimit(out, 2.0f);
    normalise(out, 0.8f);
    return out;
}

}  // namespace soundgen
