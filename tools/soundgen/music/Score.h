#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace soundgen {

/// One note of a part, in beats from the start of the piece.
struct Note {
    double beat;
    double beats;  ///< how long it is held
    int midi;      ///< MIDI note number (60 = C4)
};

/// "C4" -> 60, "F#5" -> 78, "Bb3" -> 58; nothing for anything else.
[[nodiscard]] std::optional<int> noteNumber(std::string_view name);

/// Parses a melody line: tokens NOTE:STEPS separated by spaces, "r:STEPS" for
/// a rest, and "|" as an optional bar line for the reader. Each step lasts
/// `stepBeats`; the first token starts at `startBeat`. Nothing on any bad token.
[[nodiscard]] std::optional<std::vector<Note>> parseMelody(std::string_view text, double startBeat,
                                                           double stepBeats);

/// A chord symbol: root and the intervals above it, in semitones.
struct Chord {
    int root;  ///< 0 = C .. 11 = B
    std::vector<int> intervals;
};

/// "A" (major), "F#m" (minor), "E7" (dominant seventh), "Bm7"; nothing otherwise.
[[nodiscard]] std::optional<Chord> parseChord(std::string_view symbol);

/// The chord's tones, each placed in the octave [low, low + 12), lowest first:
/// close voicings that move little from chord to chord.
[[nodiscard]] std::vector<int> voiceChord(const Chord& chord, int low);

}  // namespace soundgen
