/*
 * Checks how written music becomes numbers: note names to MIDI numbers, melody text to timed
 * notes, and chord symbols to sets of pitches. Each parser returns an empty optional for text it
 * cannot read, and the tables mix in such cases. Chords take two steps, parseChord and then
 * voiceChord.
 */
#include "tools/soundgen/music/Score.h"

#include <gtest/gtest.h>

namespace {

using soundgen::noteNumber;
using soundgen::parseChord;
using soundgen::parseMelody;
using soundgen::voiceChord;

TEST(Score, NoteNames) {
    // The octave number changes at C: C4 is 60, so F#5 is 60 + 12 + 6 = 78.
    const struct {
        const char* name;
        std::optional<int> midi;
    } cases[] = {
        {"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"B1", 35}, {"C#6", 85},
        {"H4", std::nullopt}, {"C", std::nullopt}, {"C#", std::nullopt}, {"C9", std::nullopt},
        {"c4", std::nullopt}, {"C44", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noteNumber(c.name), c.midi) << c.name;
    }
}

TEST(Score, MelodyTimesNotesAndSkipsRestsAndBarLines) {
    // The melody starts at beat 8 and every length is scaled by 0.5. E5:2 lasts 1 beat, the rest
    // 0.5, so C#5 falls on 9.5 and A5 on 10.
    const auto notes = parseMelody("E5:2 r:1 C#5:1 | A5:3.5", 8.0, 0.5);
    ASSERT_TRUE(notes.has_value());
    ASSERT_EQ(notes->size(), 3u);
    EXPECT_DOUBLE_EQ((*notes)[0].beat, 8.0);
    EXPECT_DOUBLE_EQ((*notes)[0].beats, 1.0);
    EXPECT_EQ((*notes)[0].midi, 76);
    EXPECT_DOUBLE_EQ((*notes)[1].beat, 9.5);  // after the rest
    EXPECT_DOUBLE_EQ((*notes)[2].beat, 10.0);
    EXPECT_DOUBLE_EQ((*notes)[2].beats, 1.75);
}

TEST(Score, MelodyRejectsBadTokens) {
    // One bad token rejects the whole melody, even after good ones.
    for (const char* bad : {"E5", "E5:", "E5:0", "E5:-1", "E5:x", "Q5:1", "E5:1 :2", "r:1 E5:1z"}) {
        EXPECT_FALSE(parseMelody(bad, 0.0, 0.5).has_value()) << bad;
    }
    // Empty text is a valid melody, unlike an empty chord symbol below.
    EXPECT_TRUE(parseMelody("", 0.0, 0.5).has_value());
}

TEST(Score, ChordsAreVoicedInTheirOctave) {
    // Each chord tone takes its first pitch from 55 upwards and the result is sorted, so the root
    // need not be lowest: E becomes G# 56, B 59, E 64.
    const struct {
        const char* symbol;
        std::vector<int> voicing;  // from G3 (55) up
    } cases[] = {
        {"A", {57, 61, 64}},  {"E", {56, 59, 64}},      {"F#m", {57, 61, 66}},
        {"Bm", {59, 62, 66}}, {"E7", {56, 59, 62, 64}}, {"C#m7", {56, 59, 61, 64}},
    };
    for (const auto& c : cases) {
        const auto chord = parseChord(c.symbol);
        ASSERT_TRUE(chord.has_value()) << c.symbol;
        EXPECT_EQ(voiceChord(*chord, 55), c.voicing) << c.symbol;
    }
    for (const char* bad : {"", "m", "Am9", "X"}) {
        EXPECT_FALSE(parseChord(bad).has_value()) << bad;
    }
}

}  // namespace
