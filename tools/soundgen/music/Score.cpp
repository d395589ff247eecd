/*
 * Turns note names, melody lines and chord symbols into numbers. pitchClass is the common first
 * step: it reports how many characters it consumed, and noteNumber reads the octave from there,
 * parseChord the quality. parseMelody cuts its text into tokens, resolves names through noteNumber
 * and keeps a running beat. Text that does not parse yields nullopt rather than a partial result.
 * voiceChord then folds a chord's tones into one octave.
 */
#include "tools/soundgen/music/Score.h"

#include <algorithm>
#include <charconv>

namespace soundgen {

namespace {

/// Semitone of a letter name with optional '#' or 'b'; `used` gets its length.
std::optional<int> pitchClass(std::string_view text, std::size_t& used) {
    constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kLetters[text[0] - 'A'];
    used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        semitone += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 first keeps the remainder positive: Cb is -1 and becomes 11, while B# is 12 and
    // becomes 0.
    return (semitone + 12) % 12;
}

std::optional<double> number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text, so "2x" fails although it begins with a number.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int> noteNumber(std::string_view name) {
    std::size_t used = 0;
    const std::optional<int> semitone = pitchClass(name, used);
    const std::string_view octaveText = name.substr(std::min(used, name.size()));
    // Exactly one octave digit is accepted, so "C10" and "C-1" fail.
    if (!semitone || octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '8') {
        return std::nullopt;
    }
    // Octave numbers change at C, so B#4 and Cb4 are written as C5 and B3.
    return 12 * (octaveText[0] - '0' + 1) + *semitone;
}

// With a start of 0 and steps of 0.5, "C4:2 r:1 E4:1" gives note 60 at beat 0 for 1 beat and note
// 64 at beat 1.5 for 0.5.
std::optional<std::vector<Note>> parseMelody(std::string_view text, double startBeat,
                                             double stepBeats) {
    std::vector<Note> notes;
    double beat = startBeat;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Bar lines take no time and are not checked against the beat. Text holding only
        // separators gives an empty melody, not a failure.
        if (text[pos] == ' ' || text[pos] == '|' || text[pos] == '\n') {
            ++pos;
            continue;
        }
        // This set must match the separators skipped above, or a separator would end up inside a
        // token or yield an empty one.
        std::size_t end = text.find_first_of(" |\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        const std::optional<double> steps = number(token.substr(colon + 1));
        if (!steps || *steps <= 0.0) {
            return std::nullopt;
        }
        const std::string_view name = token.substr(0, colon);
        if (name != "r") {
            const std::optional<int> midi = noteNumber(name);
            if (!midi) {
                return std::nullopt;
            }
            notes.push_back({beat, *steps * stepBeats, *midi});
        }
        beat += *steps * stepBeats;
    }
    return notes;
}

std::optional<Chord> parseChord(std::string_view symbol) {
    std::size_t used = 0;
    const std::optional<int> root = pitchClass(symbol, used);
    if (!root) {
        return std::nullopt;
    }
    const std::string_view quality = symbol.substr(used);
    if (quality.empty()) {
        return Chord{*root, {0, 4, 7}};
    }
    if (quality == "m") {
        return Chord{*root, {0, 3, 7}};
    }
    if (quality == "7") {
        return Chord{*root, {0, 4, 7, 10}};
    }
    if (quality == "m7") {
        return Chord{*root, {0, 3, 7, 10}};
    }
    return std::nullopt;
}

std::vector<int> voiceChord(const Chord& chord, int low) {
    std::vector<int> tones;
    for (int interval : chord.intervals) {
        const int pc = (chord.root + interval) % 12;
        // The remainder of a negative number is negative in C++, hence the second wrap. For A
        // major with `low` 60, the root gives 9 - 60 = -51, then -3, then 9, so 69.
        tones.push_back(low + ((pc - low) % 12 + 12) % 12);
    }
    // Folding can lift the root above the other tones: that same chord comes out as 69, 61, 64 and
    // is sorted to 61, 64, 69.
    std::sort(tones.begin(), tones.end());
    return tones;
}

}  // namespace soundgen
