/*
 * Decodes, filters and trims UTF-8 held in byte strings. validLength judges the bytes at an index,
 * and the forward walks rest on it, directly or through charLength. A broken byte counts as one
 * step there, so each walk reaches the end of its text. popChar instead steps backwards over
 * continuation bytes without validating them.
 */
#include "engine/core/Utf8.h"

namespace eng {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of a well-formed sequence at i, or 0 when the bytes there are broken
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t validLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        return 1;
    }
    // C0 and C1 could only start overlong two-byte forms, and F5 upwards would pass U+10FFFF, so
    // the lead ranges leave them out.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!continuation(b)) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    if (overlong || surrogate || cp > 0x10FFFF) {
        return 0;
    }
    return n;
}

bool isControl(std::string_view s, std::size_t i, std::size_t n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (n == 1) {
        return c < 0x20 || c == 0x7F;
    }
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
    return n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0;
}

}  // namespace

std::string cleanLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = validLength(text, i);
        if (n == 0) {
            // Skips one byte, not a whole presumed sequence, so in E2 41 the letter A survives.
            ++i;
            continue;
        }
        if (!isControl(text, i, n)) {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::size_t charLength(std::string_view text, std::size_t i) {
    const std::size_t n = validLength(text, i);
    return n == 0 ? 1 : n;
}

char32_t nextChar(std::string_view text, std::size_t& i) {
    const std::size_t n = validLength(text, i);
    if (n == 0) {
        ++i;
        return U'\uFFFD';
    }
    // Indexed by sequence length, which is 1 to 4 here because 0 has returned above.
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(text[i]) & kLeadBits[n];
    for (std::size_t k = 1; k < n; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += n;
    return code;
}

std::size_t countChars(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += charLength(text, i)) {
        ++count;
    }
    return count;
}

std::string_view firstChars(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    // An n past the end gives the whole text; the result still points into the caller's bytes.
    for (std::size_t k = 0; k < n && i < text.size(); ++k) {
        i += charLength(text, i);
    }
    return text.substr(0, i);
}

bool popChar(std::string& text) {
    if (text.empty()) {
        return false;
    }
    // For 61 E2 82 AC, i steps from 3 back to 1, and erasing from there leaves 61.
    std::size_t i = text.size() - 1;
    while (i > 0 && continuation(static_cast<unsigned char>(text[i]))) {
        --i;
    }
    text.erase(i);
    return true;
}

}  // namespace eng
