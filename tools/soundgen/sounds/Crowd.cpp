/*
 * Builds a crowd by rendering many short random voices and mixing them into one buffer at
 * scattered times. cheer runs the whole process: shouts, claps and whistles first, then a common
 * swell, reverb, a closing fade and normalising. A single Random is passed by reference through
 * all the helpers, so an extra draw in one of them shifts the values that later voices receive.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"
#include "tools/soundgen/dsp/Reverb.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Long enough for every voice to finish: a shout ends by 2.5 s, a clap by 3.33 s and a whistle by
// 2.2 s. Check those limits before shortening it.
constexpr double kSeconds = 3.5;

/// The first three formants of an open vowel, in Hz.
using Vowel = std::array<double, 3>;
constexpr Vowel kVowels[] = {{800.0, 1200.0, 2500.0},   // "ah"
                             {600.0, 1800.0, 2550.0},   // "eh"
                             {380.0, 900.0, 2300.0},    // "oo"
                             {700.0, 1500.0, 2600.0}};  // "ay"

/// One spectator shouting "yeah!" or "woo!": a buzzing voice source whose
/// pitch leaps up and falls back, through the formants of a vowel.
Samples shout(Random& random) {
    const double f0 = random.uniform(110.0, 310.0);
    const double length = random.uniform(0.8, 2.0);
    const double rise = random.uniform(3.0, 7.0);
    const double vibratoHz = random.uniform(5.0, 7.0);
    // The bounds go with the rows of `kVowels`; change them together.
    const Vowel& vowel = kVowels[random.range(0, 3)];
    Samples out(samplesFor(length));
    Oscillator voice;
    Svf formants[3];
    for (std::size_t k = 0; k < 3; ++k) {
        formants[k].set(vowel[k] * random.uniform(0.92, 1.08), 6.0 + 2.0 * static_cast<double>(k));
    }
    Svf breathTone(2000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double u = t / length;
        // The pitch climbs to `rise` at 30% of the shout, then falls by 1.3 times that, ending
        // below where it began. A rise of 5 peaks at +5 semitones and ends at -1.5; both branches
        // meet at `rise`.
        const double semitones = u < 0.3 ? rise * u / 0.3 : rise - 1.3 * rise * (u - 0.3) / 0.7;
        const double f = f0 * std::pow(2.0, (semitones + 0.3 * std::sin(kTwoPi * vibratoHz * t)) / 12.0);
        const float source = voice.saw(f) + 0.3f * breathTone.band(random.white());
        const float voiced = formants[0].band(source) + 0.6f * formants[1].band(source) +
                             0.3f * formants[2].band(source);
        // The smallest of the three wins: an 80 ms attack, full level, or a 300 ms release. The
        // shortest shout, 0.8 s, still has room for both ramps.
        const float envelope = static_cast<float>(std::min({1.0, t / 0.08, (length - t) / 0.3}));
        out[i] = voiced * envelope;
    }
    return out;
}

/// One hand clap: a snap of band-passed noise.
Samples clap(Random& random) {
    Samples out(samplesFor(0.03));
    Svf band(random.uniform(800.0, 2500.0), 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = band.band(random.white()) * strike(secondsOf(i), 0.0005, 0.006);
    }
    return out;
}

/// A two-finger whistle gliding up.
Samples whistle(Random& random) {
    const double length = random.uniform(0.35, 0.6);
    const double from = random.uniform(2200.0, 2800.0);
    Samples out(samplesFor(length));
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        // The glide adds 300 Hz over the first 150 ms and then holds, with a wobble of 40 Hz
        // either way: a start of 2500 Hz settles around 2800 Hz.
        const double f = from + 300.0 * std::min(1.0, t / 0.15) + 40.0 * std::sin(kTwoPi * 6.0 * t);
        out[i] = osc.sine(f) * static_cast<float>(std::min({1.0, t / 0.03, (length - t) / 0.1}));
    }
    return out;
}

}  // namespace

Samples cheer() {
    // A small stand cheering a win: shouts starting together, applause, a
    // few whistles, in a large open reverb. Swells fast, dies over a second.
    Samples crowd(samplesFor(kSeconds), 0.0f);
    Random random(901);
    for (int v = 0; v < 28; ++v) {
        mixInto(crowd, shout(random), samplesFor(random.uniform(0.03, 0.5)), 0.12f);
    }
    for (int person = 0; person < 70; ++person) {
        const double rate = random.uniform(3.5, 5.5);
        const double end = random.uniform(2.2, 3.3);
        // Each person keeps their own tempo, and every gap varies by up to 10%, so the applause
        // does not lock into a beat. A rate of 4 gives gaps of 0.225 to 0.275 s.
        for (double t = random.uniform(0.0, 0.3); t < end; t += (1.0 / rate) * random.uniform(0.9, 1.1)) {
            // Each clapper tires over their last 0.8 s: 0.4 s before `end` the level is halved.
            const float level = static_cast<float>(random.uniform(0.5, 1.0) * std::min(1.0, (end - t) / 0.8));
            mixInto(crowd, clap(random), samplesFor(t), 0.5f * level);
        }
    }
    for (int w = 0; w < 3; ++w) {
        mixInto(crowd, whistle(random), samplesFor(random.uniform(0.2, 1.6)), 0.12f);
    }
    const Curve swell{{0.0, 0.0}, {0.25, 1.0}, {2.0, 0.9}, {kSeconds, 0.0}};
    Reverb stand(0.8, 0.5);
    Samples out(crowd.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The swell shapes the signal before the reverb, so the echo can ring on while the voices
        // die down.
        const float x = crowd[i] * static_cast<float>(swell.at(secondsOf(i)));
        out[i] = x + 0.3f * stand.process(x);
    }
    fadeOut(out, 0.3);
    // Normalising comes last, so the mix gains above set only the balance between shouts, claps
    // and whistles, not the final loudness.
    normalise(out, 0.8f);
    return out;
}

}  // namespace soundgen
