/*
 * Renders notes and chords into sample buffers. The usual path mixes oscillators, sends them
 * through a low-pass filter whose cutoff is retuned every few samples, and multiplies by an
 * envelope and the velocity; bell instead sums decaying sines without a filter. Voices with a gate
 * size their buffer as gate plus release, while pluck and bell set their own length and end in a
 * fade. Chord voices add every note into one shared buffer. Oscillators and filters are local, so
 * calls do not affect each other.
 */
#include "tools/soundgen/music/Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Oscillator.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Note filters follow their envelopes every this many samples (0.2 ms):
/// inaudible, and it spares most coefficient updates.
constexpr std::size_t kControlPeriod = 8;

// True at sample 0, which matters because the note filters are built without settings: the cutoff
// is set before the first sample passes through. Keep the check ahead of the filter call.
bool controlTick(std::size_t i) {
    return i % kControlPeriod == 0;
}

/// Frequency ratio of `cents` hundredths of a semitone.
double cents(double value) {
    // Equal steps in cents are equal ratios: 1200 gives 2.0 and 7 gives about 1.004.
    return std::pow(2.0, value / 1200.0);
}

/// Vibrato that fades in after `delay` so short notes stay clean.
double vibrato(double t, double delay, double depthCents, double rateHz) {
    if (t < delay) {
        return 1.0;
    }
    const double fadeIn = std::min(1.0, (t - delay) / 0.25);
    // The sine is timed from the end of the delay, so the ratio leaves 1.0 without a jump in
    // pitch. With a delay of 0.16 s and a depth of 14 cents, the swing is limited to 7 cents at
    // 0.285 s and reaches its full depth at 0.41 s.
    return cents(depthCents * fadeIn * std::sin(kTwoPi * rateHz * (t - delay)));
}

}  // namespace

Samples lead(double hz, double gate, float velocity) {
    const Adsr envelope{0.006, 0.15, 0.72, 0.12};
    Samples out(samplesFor(gate + envelope.release));
    Oscillator pulse, saw(0.37);
    Svf filter;
    const double detune = cents(7.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double f = hz * vibrato(t, 0.16, 14.0, 5.6);
        // The pulse width drifts between 0.33 and 0.67, starting from an even square.
        const double width = 0.5 + 0.17 * std::sin(kTwoPi * 0.7 * t);
        const float tone = 0.6f * pulse.square(f, width) + 0.4f * saw.saw(f * detune);
        if (controlTick(i)) {
            // The cutoff rises with the note so high notes keep their overtones: at 440 Hz it
            // settles towards 2120 Hz. The cap takes over for very high notes.
            filter.set(std::min(11000.0, 800.0 + hz * 3.0 + 3200.0 * decay(t, 0.16)), 0.9);
        }
        out[i] = filter.low(tone) * envelope.at(t, gate) * velocity;
    }
    return out;
}

Samples bass(double hz, double gate, float velocity) {
    const Adsr envelope{0.004, 0.16, 0.55, 0.05};
    Samples out(samplesFor(gate + envelope.release));
    Oscillator saw, sub;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float tone = 0.8f * saw.saw(hz) + 0.6f * sub.sine(hz);
        if (controlTick(i)) {
            filter.set(220.0 + 2.0 * hz + 2200.0 * decay(t, 0.07), 1.1);
        }
        // The tanh comes before the envelope, so the amount of distortion does not fall away as
        // the note is released.
        out[i] = std::tanh(1.4f * filter.low(tone)) * envelope.at(t, gate) * velocity;
    }
    return out;
}

Samples stab(const std::vector<double>& hz, double gate, float velocity) {
    const Adsr envelope{0.002, 0.09, 0.35, 0.06};
    Samples out(samplesFor(gate + envelope.release));
    for (std::size_t n = 0; n < hz.size(); ++n) {
        Oscillator a(0.11 * static_cast<double>(n)), b(0.53 + 0.07 * static_cast<double>(n));
        Svf filter;  // the pair shares one cutoff, so one filter serves both
        const double low = hz[n] * cents(-9.0), high = hz[n] * cents(9.0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = secondsOf(i);
            const float tone = 0.5f * (a.saw(low) + b.saw(high));
            if (controlTick(i)) {
                filter.set(900.0 + 4200.0 * decay(t, 0.05), 0.8);
            }
            // Notes are summed without dividing by their number, so a larger chord is louder. An
            // empty chord still returns a buffer of full length.
            out[i] += filter.low(tone) * envelope.at(t, gate) * velocity;
        }
    }
    return out;
}

Samples pad(const std::vector<double>& hz, double gate, float velocity) {
    const Adsr envelope{0.35, 0.5, 0.85, 0.6};
    Samples out(samplesFor(gate + envelope.release));
    // The offsets are uneven so that the outer voices beat against the middle one at different
    // rates: 440 Hz becomes about 437, 440 and 442.8 Hz.
    constexpr double kDetune[] = {-12.0, 0.0, 11.0};
    for (std::size_t n = 0; n < hz.size(); ++n) {
        Oscillator voices[std::size(kDetune)];
        double voiceHz[std::size(kDetune)];
        for (std::size_t v = 0; v < std::size(kDetune); ++v) {
            voices[v] = Oscillator(0.29 * static_cast<double>(v) + 0.13 * static_cast<double>(n));
            voiceHz[v] = hz[n] * cents(kDetune[v]);
        }
        Svf filter;  // one filter for the note's three voices: they share its sweep
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = secondsOf(i);
            float tone = 0.0f;
            for (std::size_t v = 0; v < std::size(kDetune); ++v) {
                tone += voices[v].saw(voiceHz[v]);
            }
            if (controlTick(i)) {
                // The cutoff sways between 1050 and 1750 Hz, and adding `n` to the phase keeps the
                // chord's notes from sweeping in unison.
                filter.set(1400.0 + 350.0 * std::sin(kTwoPi * 0.3 * t + static_cast<double>(n)), 0.7);
            }
            // The 3 stands for the entries of `kDetune` and must change with them.
            out[i] += filter.low(tone) * envelope.at(t, gate) * velocity / 3.0f;
        }
    }
    return out;
}

Samples pluck(double hz, float velocity) {
    Samples out(samplesFor(0.45));
    Oscillator tri, pulse;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const float tone = 0.65f * tri.triangle(hz) + 0.35f * pulse.square(hz, 0.25);
        if (controlTick(i)) {
            filter.set(2500.0 + 4000.0 * decay(t, 0.03), 0.8);
        }
        out[i] = filter.low(tone) * strike(t, 0.002, 0.11) * velocity;
    }
    fadeOut(out, 0.05);
    return out;
}

Samples brass(double hz, double gate, float velocity) {
    const Adsr envelope{0.025, 0.3, 0.8, 0.18};
    Samples out(samplesFor(gate + envelope.release));
    Oscillator a, b(0.41), c(0.77);
    Svf filter;
    const double flat = cents(-6.0), sharp = cents(6.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double f = hz * vibrato(t, 0.22, 12.0, 5.2);
        // Detuning multiplies the pitch after vibrato, so the saws stay 12 cents apart; the square
        // sounds an octave below.
        const float tone = 0.45f * a.saw(f * flat) + 0.45f * b.saw(f * sharp) + 0.25f * c.square(f * 0.5);
        if (controlTick(i)) {
            // Swell starts at zero, rises within a few hundredths of a second and sinks towards
            // 0.7. A 440 Hz note therefore opens from 660 Hz and is held near 3180 Hz.
            const double swell = (1.0 - std::exp(-t / 0.04)) * (0.7 + 0.3 * decay(t, 0.3));
            filter.set(hz * 1.5 + 3600.0 * swell, 1.0);
        }
        out[i] = filter.low(tone) * envelope.at(t, gate) * velocity;
    }
    return out;
}

Samples bell(double hz, double ring, float velocity) {
    // Partials of a struck disc: stretched, with the upper ones dying first.
    constexpr double kRatio[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    // Level and ring time are looked up with the index of `kRatio`, so the three tables must keep
    // equal lengths.
    constexpr float kLevel[] = {1.0f, 0.45f, 0.35f, 0.2f, 0.12f};
    constexpr double kRing[] = {1.0, 0.6, 0.45, 0.3, 0.2};
    Samples out(samplesFor(ring * 4.0));
    for (std::size_t p = 0; p < std::size(kRatio); ++p) {
        const double f = hz * kRatio[p];
        // Partials close to half the sample rate would alias, so they are left out. For a
        // fundamental at a tenth of the sample rate, the 5.4 partial is dropped and the 4.07 one
        // stays.
        if (f > 0.45 * kSampleRate) {
            continue;
        }
        Oscillator osc(0.17 * static_cast<double>(p));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = secondsOf(i);
            out[i] += osc.sine(f) * kLevel[p] * strike(t, 0.001, ring * kRing[p]) * velocity * 0.5f;
        }
    }
    fadeOut(out, ring * 0.5);
    return out;
}

}  // namespace soundgen
