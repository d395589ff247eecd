/*
 * Checks that eng::nextChar reads well-formed UTF-8 as whole code points and gives one U+FFFD for
 * each byte of a broken sequence. The chars helper collects a string's code points, and a table of
 * inputs is compared with its result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace {

std::vector<char32_t> chars(std::string_view text) {
    std::vector<char32_t> out;
    // nextChar moves i forward itself, so the loop has no step of its own.
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(eng::nextChar(text, i));
    }
    return out;
}

TEST(Utf8, CharactersAreReadWholeAndBrokenBytesOneByOne) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> chars;
    };
    const Case cases[] = {
        {"ASCII", "Ab", {U'A', U'b'}},
        {"two, three and four bytes", "\xC3\xAB\xE4\xB8\xAD\xF0\x9F\x8F\x81", {U'\u00EB', U'\u4E2D', U'\U0001F3C1'}},
        {"a lone continuation byte", "a\x80z", {U'a', U'\uFFFD', U'z'}},
        {"a cut sequence", "\xE4\xB8", {U'\uFFFD', U'\uFFFD'}},
        {"an overlong form", "\xC0\xAF", {U'\uFFFD', U'\uFFFD'}},
        {"a surrogate", "\xED\xA0\x80", {U'\uFFFD', U'\uFFFD', U'\uFFFD'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chars(c.text), c.chars) << c.what;
    }
}

}  // namespace
