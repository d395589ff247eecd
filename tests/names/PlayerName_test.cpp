// The player name rule the game and the server share.

#include <gtest/gtest.h>

#include <string>

#include "names/PlayerName.h"

namespace {

std::string times(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += piece;
    }
    return out;
}

TEST(PlayerName, CleaningKeepsWhatShowsAndOnlyThat) {
    struct Case {
        std::string typed;
        std::string cleaned;
    };
    const Case cases[] = {
        {"it's,a/\"b\"", "itsab"},                       // what a form or an answer cannot carry
        {"Tom&Jerry?", "Tom Jerry"},                     // becomes a space, then trimmed
        {"<b>Ann</b>", "bAnnb"},
        {"  Bob  ", "Bob"},
        {"Rally \t  Ann", "Rally Ann"},                  // one space between words
        {"A\xE3\x80\x80" "B\xC2\xA0", "A B"},            // ideographic and no-break spaces
        {"B\xE2\x80\x8B" "ob", "Bob"},                   // zero-width space
        {"\xEF\xBB\xBF" "Bob", "Bob"},                   // byte-order mark
        {"\xE2\x80\xAE" "boB", "boB"},                   // right-to-left override
        {"Bo\xE2\x80\x8D" "b\xE2\x81\xA0", "Bob"},       // joiner, word joiner
        {"\xE3\x85\xA4" "Bob", "Bob"},                   // Hangul filler
        {"Bob\xEF\xB8\x8F", "Bob"},                      // variation selector
        {"Zoe\xCC\x88", "Zo\xC3\xAB"},                   // decomposed: composed
        {"Bob\xFF\xC3", "Bob"},                          // not UTF-8
        {"\xEE\x80\x80" "Bob", "Bob"},                   // private use
        {"Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x97", "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x97"},
        {"\xE2\x80\x8B \xE2\x80\x8B", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names::clean(c.typed), c.cleaned) << c.typed;
        EXPECT_EQ(names::clean(c.cleaned), c.cleaned) << "cleaning twice changes nothing: " << c.typed;
    }
}

TEST(PlayerName, TheLimitCountsCharactersAndKeepsEveryNameUnderTheByteLimit) {
    using names::Verdict;
    EXPECT_EQ(names::check("Rally Ann"), Verdict::Ok);
    EXPECT_EQ(names::check(""), Verdict::Empty);
    EXPECT_EQ(names::check(" Bob"), Verdict::NotClean);
    EXPECT_EQ(names::check("Zoe\xCC\x88"), Verdict::NotClean);
    EXPECT_EQ(names::check("B\xE2\x80\x8B" "ob"), Verdict::NotClean);
    EXPECT_EQ(names::check(std::string(names::kMaxChars, 'n')), Verdict::Ok);
    EXPECT_EQ(names::check(std::string(names::kMaxChars + 1, 'n')), Verdict::TooLong);
    // Counted in characters, however many bytes each takes.
    EXPECT_EQ(names::check(times("\xE6\x97\xA5", static_cast<int>(names::kMaxChars))), Verdict::Ok);
    EXPECT_EQ(names::check(times("\xE6\x97\xA5", static_cast<int>(names::kMaxChars) + 1)), Verdict::TooLong);
    const std::string widest = times("\xF0\x9F\x9A\x97", static_cast<int>(names::kMaxChars));
    EXPECT_EQ(names::check(widest), Verdict::Ok);
    EXPECT_EQ(names::length(widest), names::kMaxChars);
    EXPECT_LE(widest.size(), names::kMaxBytes);
}

TEST(PlayerName, KeysFoldCaseLookAlikesAndHiddenCharacters) {
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"Bob", "bob", true},
        {"Bob", "BOB", true},
        {"Bob", " Bob ", true},
        {"Bob", "B\xE2\x80\x8B" "ob", true},           // zero-width space
        {"Bob", "\xEF\xBB\xBF" "Bob", true},           // byte-order mark
        {"Bob", "B\xD0\xBE" "b", true},                 // Cyrillic o
        {"bob", "\xE2\x80\xAE" "boB", true},           // an override that shows it reversed
        {"Zo\xC3\xAB", "Zoe\xCC\x88", true},          // composed and decomposed
        {"Player157", "player157", true},
        {"SKIDLARK", "skidlark", true},
        {"player157", "PIayer157", false},               // a capital I: for the capitals' key
        {"Player100", "PlayerlOO", true},                // letters for digits
        {"m", "rn", true},
        {"skidlark", "S\xE2\x84\xAA" "idlark", true},  // Kelvin sign
        {"Bob", "Rob", false},
        {"Bob", "Bobby", false},
        {"Bob", "Bo b", false},
        {"Zoe", "Zo\xC3\xAB", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names::key(c.a) == names::key(c.b), c.same) << c.a << " / " << c.b;
    }
    // In capitals a capital I and a small l are one letter too.
    EXPECT_EQ(names::capitalsKey("PIayer157"), names::capitalsKey("player157"));
    EXPECT_EQ(names::capitalsKey("SkidIark"), names::capitalsKey("Skidlark"));
    EXPECT_EQ(names::capitalsKey("Skidlark"), names::capitalsKey("SKIDLARK"));
    EXPECT_NE(names::capitalsKey("Skidlark"), names::capitalsKey("Skidmark"));
}

}  // namespace
