/*
 * Builds the looping tune from a table of sections and mixes it down to one buffer. musicLoop()
 * lays a section's melody first, then goes bar by bar through bass, chords and drums. These parts
 * add rendered notes to one shared Mix, placed by beats counted from the start of the loop. The
 * effects run after the last note is in, because they work on the finished send buses. Melody
 * velocities come from one random generator and drum noise from one running seed, so the order of
 * calls is part of the sound.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/soundgen/dsp/Noise.h"
#include "tools/soundgen/dsp/Oscillator.h"
#include "tools/soundgen/dsp/Reverb.h"
#include "tools/soundgen/music/Drums.h"
#include "tools/soundgen/music/Instruments.h"
#include "tools/soundgen/music/Score.h"
#include "tools/soundgen/sounds/Sounds.h"

namespace soundgen {

namespace {

// The menu and race-end music: 32 bars in A major at 144 beats a minute,
// 53 seconds, played as an endless loop. Verse, chorus, a quieter bridge
// that builds back up, and the chorus again ending on E so that it leads
// home to the verse's A. Melodies are in eighth-note steps.

constexpr double kSamplesPerBeat = 18375.0;  // 144 beats a minute at 44.1 kHz: exact
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerSection = 8;

// Selects the arrangement as well as the mood: bass figure, stabs, pads, arpeggio, drum pattern
// and fill all branch on it.
enum class Feel { Verse, Chorus, Bridge, FinalChorus };

struct Section {
    // One chord name a bar, read by parseChord(); a name it rejects makes musicLoop() return an
    // empty buffer.
    std::array<std::string_view, kBarsPerSection> chords;
    // Left empty for the two choruses, whose tune is kChorusMelody plus an ending.
    std::string_view melody;
    Feel feel;
};

// Six bars of eight eighth-notes, not eight: the ending that follows starts 24 beats into the
// section.
constexpr std::string_view kChorusMelody =
    "A5:3 F#5:1 A5:2 D6:2 | B5:3 G#5:1 B5:2 E6:2 | C#6:3 B5:1 G#5:2 E5:2 | F#5:4 A5:2 C#6:2 |"
    "D6:3 C#6:1 A5:2 F#5:2 | G#5:3 A5:1 B5:2 D6:2 |";

// The order here is the playing order, and the number of entries sets the length of the loop.
constexpr Section kForm[] = {
    {{"A", "E", "F#m", "D", "A", "E", "D", "E"},
     "E5:2 C#5:1 E5:1 A5:3 G#5:1 | F#5:1 E5:1 B4:2 E5:2 G#5:2 | A5:2 F#5:1 A5:1 C#6:3 B5:1 |"
     "A5:2 F#5:2 D5:3 r:1 | E5:2 C#5:1 E5:1 A5:2 B5:1 C#6:1 | B5:2 G#5:1 E5:1 B5:3 r:1 |"
     "A5:1 B5:1 A5:1 F#5:1 D5:2 F#5:2 | E5:3 F#5:1 G#5:2 B5:2",
     Feel::Verse},
    {{"D", "E", "C#m", "F#m", "D", "E", "A", "A"}, {}, Feel::Chorus},
    {{"F#m", "D", "A", "E", "F#m", "D", "Bm", "E7"},
     "A5:3 G#5:1 F#5:2 C#5:2 | D5:3 E5:1 F#5:4 | E5:3 D5:1 C#5:2 E5:2 | B4:4 E5:2 G#5:2 |"
     "A5:3 B5:1 C#6:2 A5:2 | F#5:3 E5:1 D5:2 F#5:2 | F#5:2 D5:2 B4:2 D5:2 | E5:2 G#5:2 B5:2 D6:2",
     Feel::Bridge},
    {{"D", "E", "C#m", "F#m", "D", "E", "Bm", "E7"}, {}, Feel::FinalChorus},
};

// How each chorus ends: home to A before the bridge, or back round to the verse.
constexpr std::string_view kChorusEnding = "C#6:6 B5:1 A5:1 | A5:4 r:2 E5:1 F#5:1";
// Two bars like kChorusEnding, so 6 + 2 fills the section; the last two beats rest before the loop
// comes round.
constexpr std::string_view kFinalEnding = "D6:2 C#6:1 B5:1 F#5:2 D5:2 | E5:2 G#5:1 B5:1 r:4";

/// Drum patterns, one character a sixteenth: 'x' a hit, '.' none.
struct Groove {
    // addGroove() indexes steps 0 to 15 unchecked, so all four strings need 16 characters.
    std::string_view kick, snare, hat, openHat;
};
constexpr Groove kVerseGroove{"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.",
                              "................"};
constexpr Groove kChorusGroove{"x...x...x...x...", "....x.......x...", "xx.xxx.xxx.xxx.x",
                               "..x...x...x...x."};
constexpr Groove kQuietGroove{"x.........x.....", "................", "x.x.x.x.x.x.x.x.",
                              "................"};

/// The three buses every part feeds: dry, the reverb's send and the echo's.
struct Mix {
    Samples dry, reverb, echo;
    explicit Mix(std::size_t length) : dry(length, 0.0f), reverb(length, 0.0f), echo(length, 0.0f) {}

    void add(const Samples& note, double beat, float level, float reverbSend, float echoSend = 0.0f) {
        // Rounded from the absolute beat, so errors do not build up: a sixteenth is 4593.75
        // samples, and beat 0.25 lands on sample 4594.
        const auto at = static_cast<std::size_t>(std::lround(beat * kSamplesPerBeat));
        mixWrapped(dry, note, at, level);
        if (reverbSend > 0.0f) {
            // The sends are scaled by level too, so changing a part's level keeps its balance of
            // dry to wet.
            mixWrapped(reverb, note, at, level * reverbSend);
        }
        if (echoSend > 0.0f) {
            mixWrapped(echo, note, at, level * echoSend);
        }
    }
};

double beatsToSeconds(double beats) {
    return beats * kSamplesPerBeat / kSampleRate;
}

// The shift is in semitones and is applied before the conversion to hertz, so 12 raises the whole
// chord an octave.
std::vector<double> frequencies(const std::vector<int>& midi, int shift = 0) {
    std::vector<double> hz;
    for (int note : midi) {
        hz.push_back(midiToHz(note + shift));
    }
    return hz;
}

bool addMelody(Mix& mix, std::string_view text, double startBeat, const Section& section, Random& random) {
    const std::optional<std::vector<Note>> notes = parseMelody(text, startBeat, 0.5);
    if (!notes) {
        return false;
    }
    const bool quiet = section.feel == Feel::Bridge;
    for (const Note& note : *notes) {
        // True on any whole beat, not just the first of a bar. The exact comparison works because
        // positions are multiples of 0.5, which a double holds exactly.
        const bool downbeat = std::fmod(note.beat, 1.0) == 0.0;
        // One random draw a note, so adding or removing a note changes the velocities of those
        // after it.
        const float velocity = static_cast<float>((downbeat ? 0.95 : 0.82) * random.uniform(0.94, 1.0));
        // Sounding for 92% of the written length leaves a small gap, so repeated pitches are heard
        // as separate notes.
        const Samples voice = lead(midiToHz(note.midi), beatsToSeconds(note.beats) * 0.92, velocity);
        mix.add(voice, note.beat, quiet ? 0.19f : 0.23f, 0.3f, 0.35f);
        if (section.feel == Feel::FinalChorus) {
            // The last chorus doubles the tune an octave down.
            mix.add(lead(midiToHz(note.midi - 12), beatsToSeconds(note.beats) * 0.92, velocity), note.beat,
                    0.1f, 0.3f);
        }
    }
    return true;
}

void addBass(Mix& mix, int root, double barBeat, Feel feel, bool firstHalf) {
    // Root in the octave from C#2; eighths, the chorus bouncing in octaves.
    const int low = 37 + ((root - 1) % 12 + 12) % 12;
    constexpr int kDrive[] = {0, 0, 12, 0, 0, 0, 12, 0};
    constexpr int kBounce[] = {0, 12, 0, 12, 0, 12, 0, 7};
    // The quiet half of the bridge has three longer notes instead of eighths: root, then the fifth
    // on beat three and the octave on beat four.
    if (feel == Feel::Bridge && firstHalf) {
        mix.add(bass(midiToHz(low), beatsToSeconds(1.8), 0.9f), barBeat, 0.4f, 0.0f);
        mix.add(bass(midiToHz(low + 7), beatsToSeconds(0.9), 0.8f), barBeat + 2.0, 0.4f, 0.0f);
        mix.add(bass(midiToHz(low + 12), beatsToSeconds(0.9), 0.8f), barBeat + 3.0, 0.4f, 0.0f);
        return;
    }
    const bool bounce = feel == Feel::Chorus || feel == Feel::FinalChorus;
    for (int step = 0; step < 8; ++step) {
        const int midi = low + (bounce ? kBounce[step] : kDrive[step]);
        const float velocity = step % 2 == 0 ? 1.0f : 0.8f;
        mix.add(bass(midiToHz(midi), beatsToSeconds(0.38), velocity), barBeat + 0.5 * step, 0.4f, 0.0f);
    }
}

void addChords(Mix& mix, const Chord& chord, double barBeat, Feel feel, bool firstHalf) {
    const std::vector<int> voicing = voiceChord(chord, 55);  // G3 up
    // Stabs and pads trade places: the verse has stabs alone, the bridge's first four bars pads
    // alone, and the choruses and the rest of the bridge both.
    const bool stabs = !(feel == Feel::Bridge && firstHalf);
    const bool pads = feel != Feel::Verse;
    if (stabs) {
        for (double offbeat : {0.5, 1.5, 2.5, 3.5}) {
            mix.add(stab(frequencies(voicing), beatsToSeconds(0.2), 1.0f), barBeat + offbeat, 0.16f, 0.2f);
        }
    }
    if (pads) {
        mix.add(pad(frequencies(voicing, 12), beatsToSeconds(3.9), 1.0f), barBeat,
                feel == Feel::Bridge ? 0.16f : 0.1f, 0.5f);
    }
    if (feel == Feel::Chorus || feel == Feel::FinalChorus) {
        // Sixteenths up and down the chord a sixth apart from the bar, so the
        // figure shifts against the beat.
        const std::vector<int> high = voiceChord(chord, 69);
        // Needs at least three notes from voiceChord(). Six notes over sixteen steps restart at
        // steps 0, 6 and 12, and the bar ends on the fourth, the octave; the next bar begins the
        // figure afresh.
        const std::array<int, 6> figure = {high[0], high[1], high[2], high[0] + 12, high[2], high[1]};
        for (int step = 0; step < 16; ++step) {
            const float accent = step % 4 == 0 ? 1.0f : 0.75f;
            mix.add(pluck(midiToHz(figure[static_cast<std::size_t>(step) % figure.size()]), accent),
                    barBeat + 0.25 * step, 0.09f, 0.3f, 0.3f);
        }
    }
}

// The seed is passed by reference and moves on with each snare or hat, so repeated hits get
// different noise. Changing a pattern therefore also changes the seeds of later hits.
void addGroove(Mix& mix, const Groove& groove, double barBeat, float level, std::uint64_t& seed) {
    for (std::size_t step = 0; step < 16; ++step) {
        const double beat = barBeat + 0.25 * static_cast<double>(step);
        const float onBeat = step % 4 == 0 ? 1.0f : (step % 2 == 0 ? 0.9f : 0.6f);
        if (groove.kick[step] == 'x') {
            mix.add(kick(1.0f), beat, 0.34f * level, 0.0f);
        }
        if (groove.snare[step] == 'x') {
            mix.add(snare(onBeat, seed++), beat, 0.27f * level, 0.2f);
        }
        // An open hat takes the place of a closed one on the same step, so the two never sound
        // together.
        if (groove.openHat[step] == 'x') {
            mix.add(hiHat(true, 1.0f, seed++), beat, 0.06f * level, 0.1f);
        } else if (groove.hat[step] == 'x') {
            // Closed hats are loudest halfway between beats: step 2 gets 1.0, step 0 gets 0.75 and
            // steps 1 and 3 get 0.5. The snare's accents run the other way, strongest on the beat.
            const float offbeat = step % 4 == 2 ? 1.0f : (step % 2 == 0 ? 0.75f : 0.5f);
            mix.add(hiHat(false, offbeat, seed++), beat, 0.09f * level, 0.0f);
        }
    }
}

/// The last bar of a section: the same groove with a snare fill at its end.
Groove fillOf(Feel feel) {
    switch (feel) {
        case Feel::Verse:
            return {kVerseGroove.kick, "....x.......x.xx", kVerseGroove.hat, kVerseGroove.openHat};
        case Feel::Chorus:
            return {kChorusGroove.kick, "....x.......xxxx", kChorusGroove.hat, "..x...x........."};
        case Feel::Bridge:
            return {"x...x...x...x...", "x.x.x.x.xxxxxxxx", "x.x.x.x.........", "................"};
        case Feel::FinalChorus:
            return {"x.......x.......", "....x...x.xxxxxx", "x.x.x.x.........", "................"};
    }
    // Every Feel returns above; this covers only a value outside the enum.
    return kVerseGroove;
}

void addDrums(Mix& mix, Feel feel, int bar, double barBeat, std::uint64_t& seed) {
    if (bar == 0) {
        // The crash marks a new section, softer into the bridge because its groove is quiet.
        const float crashLevel = feel == Feel::Bridge ? 0.1f : 0.16f;
        mix.add(cymbal(1.0f, 2.0, seed++), barBeat, crashLevel, 0.3f);
    }
    // The fill replaces the normal groove and is played at full level, even in the bridge.
    if (bar == kBarsPerSection - 1) {
        addGroove(mix, fillOf(feel), barBeat, 1.0f, seed);
        return;
    }
    switch (feel) {
        case Feel::Verse:
            addGroove(mix, kVerseGroove, barBeat, 1.0f, seed);
            break;
        case Feel::Chorus:
        case Feel::FinalChorus:
            addGroove(mix, kChorusGroove, barBeat, 1.0f, seed);
            break;
        case Feel::Bridge:
            // The bridge builds up in steps: bars 0 to 3 without snare at 0.7, bars 4 to 6 on the
            // verse groove at 0.9, then the fill.
            addGroove(mix, bar < 4 ? kQuietGroove : kVerseGroove, barBeat, bar < 4 ? 0.7f : 0.9f, seed);
            break;
    }
}

}  // namespace

Samples musicLoop() {
    // The beat is a whole number of samples, so the cast loses nothing: 18375 * 4 * 4 bars' worth
    // of sections, 8 bars each, gives 2352000 samples.
    const std::size_t length = static_cast<std::size_t>(kSamplesPerBeat) * kBeatsPerBar *
                               kBarsPerSection * std::size(kForm);
    Mix mix(length);
    Random random(1001);
    std::uint64_t seed = 1100;
    for (std::size_t s = 0; s < std::size(kForm); ++s) {
        const Section& section = kForm[s];
        // Sections start at beats 0, 32, 64 and 96. Being whole numbers, they keep the on-beat
        // test in addMelody() exact.
        const double sectionBeat = static_cast<double>(s * kBarsPerSection * kBeatsPerBar);
        const bool chorus = section.feel == Feel::Chorus || section.feel == Feel::FinalChorus;
        if (chorus) {
            const std::string_view ending = section.feel == Feel::Chorus ? kChorusEnding : kFinalEnding;
            if (!addMelody(mix, kChorusMelody, sectionBeat, section, random) ||
                !addMelody(mix, ending, sectionBeat + 6 * kBeatsPerBar, section, random)) {
                // Text that does not parse gives up the whole tune, so the caller gets an empty
                // buffer and not a partial mix.
                return {};
            }
        } else if (!addMelody(mix, section.melody, sectionBeat, section, random)) {
            return {};
        }
        for (int bar = 0; bar < kBarsPerSection; ++bar) {
            const std::optional<Chord> chord = parseChord(section.chords[static_cast<std::size_t>(bar)]);
            if (!chord) {
                return {};
            }
            const double barBeat = sectionBeat + bar * kBeatsPerBar;
            const bool firstHalf = bar < 4;
            addBass(mix, chord->root, barBeat, section.feel, firstHalf);
            addChords(mix, *chord, barBeat, section.feel, firstHalf);
            addDrums(mix, section.feel, bar, barBeat, seed);
        }
    }

    // Echo of a dotted eighth on the tune and the arpeggio; one reverb for all.
    Echo echo(static_cast<std::size_t>(0.75 * kSamplesPerBeat), 0.35, 3000.0);
    Reverb hall(0.7, 0.5);
    const Samples echoes = processLooped(mix.echo, echo);
    Samples send = mix.reverb;
    for (std::size_t i = 0; i < length; ++i) {
        // Echoes go into the reverb at half strength, so the echo pass must finish before the hall
        // is run.
        send[i] += 0.5f * echoes[i];
    }
    const Samples tail = processLooped(send, hall);
    Samples out(length);
    for (std::size_t i = 0; i < length; ++i) {
        out[i] = mix.dry[i] + 0.28f * echoes[i] + 0.22f * tail[i];
    }
    // The summed parts have no fixed peak, so the level is set once, after dry, echo and reverb
    // are together.
    normalise(out, 0.89f);
    return out;
}

}  // namespace soundgen
