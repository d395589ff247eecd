/*
 * Renders each drum hit into its own buffer, sample by sample, from oscillators and filtered noise
 * shaped by envelopes of the time since the onset, then fades the tail. Kick, snare and tom pass
 * their mix through tanh for weight; hat and cymbal skip it and share the bank of squares instead.
 * Oscillators, filters and random generators live inside one call, so no hit depends on an earlier
 * one. Kick and tom seed their noise with a constant, while the others take the caller's seed.
 */
#include "tools/soundgen/music/Drums.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"

namespace soundgen {

namespace {

/// Six square waves at the ratios of the classic analogue hat: dense and
/// clangorous without any one pitch standing out.
float metal(Oscillator (&bank)[6], double scale) {
    // These values are in hertz, and `scale` moves the whole set without changing its ratios: at
    // 1.7 the hat runs from 349 to 1360 Hz, at 2.3 the cymbal from about 472 to 1840 Hz.
    constexpr double kHz[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    float sum = 0.0f;
    for (std::size_t k = 0; k < 6; ++k) {
        sum += bank[k].square(kHz[k] * scale);
    }
    return sum / 6.0f;
}

}  // namespace

Samples kick(float velocity) {
    Samples out(samplesFor(0.42));
    Oscillator body;
    Random random(7);
    OnePole clickTone(3000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        // Settles at 55 Hz with a knock above it, so small speakers still hear it.
        const double f = 55.0 + 120.0 * decay(t, 0.03) + 60.0 * decay(t, 0.004);
        const float thump = body.sine(f) * strike(t, 0.001, 0.22);
        const float click = clickTone.high(random.white()) * decay(t, 0.004) * 0.35f;
        // Velocity multiplies after the tanh, so a soft hit is the same wave made quieter, and the
        // output never exceeds `velocity` in size.
        out[i] = std::tanh(1.8f * (thump + click)) * velocity;
    }
    fadeOut(out, 0.03);
    return out;
}

Samples snare(float velocity, std::uint64_t seed) {
    Samples out(samplesFor(0.3));
    Oscillator low, high;
    Random random(seed);
    Svf wires(5200.0, 0.6), air(1800.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float tone = (0.6f * low.sine(190.0 * (1.0 + 0.2 * decay(t, 0.01))) +
                            0.3f * high.sine(330.0)) *
                           decay(t, 0.045);
        // One draw feeds both filters; a second draw per sample would shift the noise sequence and
        // change the sound of every seed.
        const float n = random.white();
        const float noise = (0.6f * wires.band(n) + 0.4f * air.high(n)) * strike(t, 0.0008, 0.075);
        out[i] = std::tanh(1.3f * (0.55f * tone + 0.9f * noise)) * velocity;
    }
    fadeOut(out, 0.04);
    return out;
}

Samples hiHat(bool open, float velocity, std::uint64_t seed) {
    // Decay time, buffer length and closing fade all depend on `open` and need to be tuned
    // together, or the ring is cut short.
    const double tau = open ? 0.16 : 0.022;
    Samples out(samplesFor(open ? 0.5 : 0.1));
    Oscillator bank[6];
    Random random(seed);
    Svf highPass(7500.0, 0.7), sheen(10000.0, 0.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float source = 0.6f * metal(bank, 1.7) + 0.5f * random.white();
        const float hp = highPass.high(source);
        out[i] = (0.7f * hp + 0.5f * sheen.band(hp)) * strike(t, 0.0005, tau) * velocity;
    }
    fadeOut(out, open ? 0.1 : 0.02);
    return out;
}

Samples cymbal(float velocity, double seconds, std::uint64_t seed) {
    Samples out(samplesFor(seconds));
    Oscillator bank[6];
    Random random(seed);
    Svf highPass(4500.0, 0.7), splash(3000.0, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float n = random.white();
        const float body = highPass.high(0.4f * metal(bank, 2.3) + 0.7f * n);
        const float burst = splash.band(n) * decay(t, 0.05);
        // The body's decay scales with the requested length (2 s gives 0.5 s), while the splash
        // keeps its own short one.
        out[i] = (0.7f * body * strike(t, 0.001, seconds / 4.0) + 0.5f * burst) * velocity;
    }
    fadeOut(out, seconds * 0.3);
    return out;
}

Samples tom(double hz, float velocity) {
    Samples out(samplesFor(0.5));
    Oscillator body, overtone;
    Random random(11);
    Svf skin(hz * 4.0, 1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double f = hz * (1.0 + 0.35 * decay(t, 0.05));
        // The overtone follows the falling `f`, so the 1.6 ratio holds throughout the pitch drop.
        const float tone = (body.sine(f) + 0.3f * overtone.sine(f * 1.6)) * strike(t, 0.001, 0.18);
        const float stick = skin.band(random.white()) * decay(t, 0.01) * 0.5f;
        out[i] = std::tanh(1.5f * (tone + stick)) * velocity;
    }
    fadeOut(out, 0.05);
    return out;
}

}  // namespace soundgen
