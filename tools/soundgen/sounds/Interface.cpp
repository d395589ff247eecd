#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

/// A clean electronic beep (odd harmonics, like a softened square), the
/// sound of the start lights.
Samples beep(double hz, double gate) {
    const Adsr envelope{0.004, 0.08, 0.8, 0.04};
    Samples out(samplesFor(gate + envelope.release + 0.01));
    Oscillator first, third, fifth;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float tone = first.sine(hz) + 0.3f * third.sine(3.0 * hz) + 0.12f * fifth.sine(5.0 * hz);
        out[i] = tone * envelope.at(t, gate);
    }
    // Pure tones carry far: this sits level with the engine, not above it.
    normalise(out, 0.45f);
    return out;
}

}  // namespace

Samples buttonClick() {
    // A short rounded pop with a tick of noise on the front.
    Samples out(samplesFor(0.08));
    Oscillator body, partial;
    Random random(701);
    OnePole air(4000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double f = 700.0 + 700.0 * decay(t, 0.008);
        out[i] = body.sine(f) * strike(t, 0.0005, 0.014) +
                 0.25f * partial.sine(2.3 * f) * decay(t, 0.006) +
                 0.3f * air.high(random.white()) * decay(t, 0.0015);
    }
    fadeOut(out, 0.02);
    normalise(out, 0.7f);
    return out;
}

Samples whoosh() {
    // Air rushing past: pink noise through a band that rises with the swell
    // and falls away behind it, like something passing close by.
    constexpr double kSeconds = 0.8;
    Samples out(samplesFor(kSeconds));
    Random random(711);
    PinkFilter pink;
    Svf low, high;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double shape = std::pow(std::sin(std::numbers::pi * std::pow(t / kSeconds, 0.8)), 2.0);
        const double centre = 350.0 + 2300.0 * std::pow(shape, 1.5);
        low.set(centre, 1.6);
        high.set(2.0 * centre, 2.0);
        const float n = pink.process(random.white());
        out[i] = (low.band(n) + 0.4f * high.band(n)) * static_cast<float>(shape);
    }
    normalise(out, 0.8f);
    return out;
}

Samples spinnerTick() {
    // A light plastic tick; it plays as often as every 83 ms, so it is short.
    Samples out(samplesFor(0.04));
    Random random(721);
    Svf snap(3200.0, 8.0), body(950.0, 5.0);
    Oscillator tok;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float n = random.white() * decay(t, 0.0008);
        out[i] = 3.0f * snap.band(n) + 2.0f * body.band(n) +
                 0.5f * tok.sine(1800.0) * strike(t, 0.0003, 0.004);
    }
    fadeOut(out, 0.01);
    normalise(out, 0.7f);
    return out;
}

Samples lightReady() {
    return beep(659.26, 0.22);  // E5
}

Samples lightGo() {
    return beep(1318.51, 0.6);  // E6, an octave above
}

}  // namespace soundgen
