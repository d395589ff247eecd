#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/soundgen/dsp/Envelope.h"
#include "tools/soundgen/dsp/Filter.h"
#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"
#include "tools/soundgen/dsp/Reverb.h"
#include "tools/soundgen/music/Drums.h"
#include "tools/soundgen/music/Instruments.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

/// Adds `amount` of room reverb to a one-shot, leaving room for its tail.
Samples withRoom(Samples dry, double roomSize, float amount, double tailSeconds) {
    dry.resize(dry.size() + samplesFor(tailSeconds), 0.0f);
    Reverb room(roomSize, 0.5);
    for (float& x : dry) {
        x += amount * room.process(x);
    }
    return dry;
}

/// The arcade coin blip: a short note and a higher held one, square-ish.
Samples coinBlip(double firstHz, double secondHz) {
    Samples out(samplesFor(0.45));
    Oscillator osc;
    Svf tone(5000.0, 0.7);
    const std::size_t change = samplesFor(0.07);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double f = i < change ? firstHz : secondHz;
        const float level = i < change ? 1.0f : strike(t - 0.07, 0.001, 0.14);
        out[i] = tone.low(osc.square(f, 0.5)) * level;
    }
    fadeIn(out, 0.002);
    fadeOut(out, 0.1);
    return out;
}

}  // namespace

Samples coinPickup() {
    // B5 then E6, with bright clinks of coins landing in the purse.
    Samples out(samplesFor(0.75), 0.0f);
    mixInto(out, coinBlip(987.77, 1318.51), 0, 0.35f);
    Random random(801);
    constexpr double kClinks[] = {0.0, 0.07, 0.14, 0.21, 0.27};
    for (std::size_t c = 0; c < std::size(kClinks); ++c) {
        const float level = c < 2 ? 0.7f : 0.35f;
        mixInto(out, bell(random.uniform(2500.0, 3600.0), 0.08, level), samplesFor(kClinks[c]));
    }
    out = withRoom(std::move(out), 0.3, 0.12f, 0.1);
    normalise(out, 0.8f);
    return out;
}

Samples coinShower() {
    // Thirty coins pouring in, one every 70 ms as the award's coins fly,
    // over a rising pentatonic run that ends on a bright chord.
    Samples out(samplesFor(3.0), 0.0f);
    Random random(811);
    for (int c = 0; c < 30; ++c) {
        const double ring = random.uniform(0.09, 0.16);
        mixInto(out, bell(random.uniform(2600.0, 4200.0), ring, static_cast<float>(random.uniform(0.5, 0.9))),
                samplesFor(0.07 * c), 0.5f);
    }
    // A major pentatonic from A5, two octaves up over fifteen steps.
    constexpr int kScale[] = {0, 2, 4, 7, 9};
    for (int s = 0; s < 15; ++s) {
        const int midi = 81 + 12 * (s / 5) + kScale[s % 5];
        const float level = 0.25f + 0.25f * static_cast<float>(s) / 15.0f;
        mixInto(out, bell(midiToHz(midi), 0.25, level), samplesFor(0.14 * s));
    }
    for (int midi : {93, 97, 100}) {  // A6, C#7, E7
        mixInto(out, bell(midiToHz(midi), 0.35, 0.45f), samplesFor(2.15));
    }
    out = withRoom(std::move(out), 0.5, 0.25f, 0.3);
    trimTail(out, 0.003f, 0.1);
    normalise(out, 0.8f);
    return out;
}

Samples drumRoll() {
    // A snare roll swelling while the present shakes (960 ms), then the hit
    // as it opens.
    Samples out(samplesFor(1.9), 0.0f);
    Random random(821);
    double t = 0.0;
    std::uint64_t seed = 830;
    while (t < 0.93) {
        const double progress = t / 0.93;
        const float level = static_cast<float>((0.25 + 0.55 * progress) * random.uniform(0.85, 1.0));
        mixInto(out, snare(level, seed++), samplesFor(t), 0.6f);
        t += 0.045 - 0.015 * progress;
    }
    const std::size_t hit = samplesFor(0.96);
    mixInto(out, snare(1.0f, seed), hit, 0.7f);
    mixInto(out, kick(1.0f), hit, 0.8f);
    mixInto(out, cymbal(0.8f, 0.9, 839), hit, 0.5f);
    out = withRoom(std::move(out), 0.4, 0.15f, 0.0);
    trimTail(out, 0.002f, 0.1);
    softLimit(out, 1.5f);
    normalise(out, 0.8f);
    return out;
}

Samples prizeJingle() {
    // A short brass fanfare in A at 150 beats a minute: a triplet pickup,
    // the arpeggio up, and a held A with the full chord, cymbal and sparkle.
    constexpr double kBeat = 0.4;
    struct Hit {
        double beat;
        double beats;
        int midi;
        float level;
    };
    constexpr Hit kMelody[] = {{0.0, 0.3, 64, 0.7f}, {1.0 / 3, 0.3, 64, 0.7f}, {2.0 / 3, 0.3, 64, 0.75f},
                               {1.0, 0.45, 69, 0.85f}, {1.5, 0.45, 73, 0.85f}, {2.0, 0.7, 76, 0.9f},
                               {2.75, 0.22, 73, 0.8f}, {3.0, 2.4, 81, 1.0f}};
    Samples out(samplesFor(3.2), 0.0f);
    for (const Hit& note : kMelody) {
        mixInto(out, brass(midiToHz(note.midi), note.beats * kBeat, note.level),
                samplesFor(note.beat * kBeat), 0.35f);
    }
    const std::size_t downbeat = samplesFor(3.0 * kBeat);
    for (int midi : {57, 61, 64, 69}) {  // A3 C#4 E4 A4
        mixInto(out, brass(midiToHz(midi), 2.3 * kBeat, 0.6f), downbeat, 0.16f);
    }
    mixInto(out, bass(midiToHz(45), 2.3 * kBeat, 1.0f), downbeat, 0.4f);
    std::uint64_t seed = 850;
    for (double beat : {0.0, 1.0 / 3, 2.0 / 3}) {
        mixInto(out, snare(0.5f + 0.2f * static_cast<float>(beat), seed++), samplesFor(beat * kBeat), 0.3f);
        mixInto(out, tom(110.0, 0.6f), samplesFor(beat * kBeat), 0.25f);
    }
    for (double beat : {1.0, 2.0}) {
        mixInto(out, kick(0.8f), samplesFor(beat * kBeat), 0.45f);
    }
    mixInto(out, kick(1.0f), downbeat, 0.6f);
    mixInto(out, tom(82.0, 1.0f), downbeat, 0.35f);
    mixInto(out, cymbal(0.9f, 1.8, seed++), downbeat, 0.3f);
    for (int s = 0; s < 4; ++s) {
        const int midi = 93 + std::array{0, 4, 7, 12}[static_cast<std::size_t>(s)];
        mixInto(out, bell(midiToHz(midi), 0.3, 0.5f), downbeat + samplesFor(0.1 * s), 0.25f);
    }
    out = withRoom(std::move(out), 0.6, 0.22f, 0.6);
    trimTail(out, 0.002f, 0.15);
    normalise(out, 0.8f);
    return out;
}

}  // namespace soundgen
