/*
 * Finds, opens and keeps fonts, chooses between the main font and a fallback by the characters a
 * text needs, and measures or shortens text with them. Font requests go through one cache, which
 * on a miss looks in the set font directory and then in the system one. Measuring uses pixels
 * enlarged by kTextOversample and divides the result back to content units. The font directory has
 * to be set before fonts are first requested, because a cached result, even a failed one, is not
 * looked up again.
 */
#include "engine/display/detail/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/display/Fonts.h"
#include "engine/display/Text.h"

namespace eng {
namespace {

std::string& fontDir() {
    static std::string dir;
    return dir;
}

constexpr const char* kFallbackFile = "wqy-microhei.ttc";

std::string findFontFile(const char* file, const char* systemDir) {
    for (const std::string& dir : {fontDir(), std::string(systemDir)}) {
        if (dir.empty()) {
            continue;
        }
        std::filesystem::path p = std::filesystem::path(dir) / file;
        // With an error code, a failed check counts as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) {
            return p.string();
        }
    }
    return {};
}

}  // namespace

void setFontDirectory(const std::string& dir) { fontDir() = dir; }
const std::string& fontDirectory() { return fontDir(); }

namespace detail {

namespace {

bool fontsAvailable() {
    static bool initialised = false;
    static bool available = false;
    if (!initialised) {
        initialised = true;
        // Initialises the library only if nothing else has done so. The outcome is kept, so a
        // failure is logged once and not retried.
        available = TTF_WasInit() != 0 || TTF_Init() == 0;
        if (!available) {
            eng::log(std::string("Fonts unavailable: ") + TTF_GetError());
        }
    }
    return available;
}

/// Fonts by file, size and boldness, opened once and kept for the process (a
/// font may be in use until the very end, so none is ever closed).
TTF_Font* openFont(const char* file, const char* systemDir, int pixelSize, bool bold) {
    // Allocated and never freed, so the map stays usable while other static objects are destroyed
    // at exit.
    static auto& fonts = *new std::map<std::tuple<std::string, int, bool>, TTF_Font*>();
    if (!fontsAvailable()) {
        return nullptr;
    }
    const auto key = std::make_tuple(std::string(file), pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    const std::string path = findFontFile(file, systemDir);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        eng::log(std::string("Font not found: ") + file);
    }
    // A failure is stored as null too, so a missing font is searched for and logged once per size
    // and weight.
    fonts[key] = font;
    return font;
}

TTF_Font* fallbackFont(int pixelSize, bool bold) {
    // One file for both weights: bold is drawn emboldened.
    TTF_Font* font = openFont(kFallbackFile, "/usr/share/fonts/truetype/wqy", pixelSize, bold);
    // Boldness is part of the cache key, so this style is set on a separate font object and the
    // regular one stays as it is.
    if (font != nullptr && bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    return font;
}

/// Characters of the text that the font lacks (line breaks never count).
int missingChars(TTF_Font* font, std::string_view text) {
    int missing = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = nextChar(text, i);
        if (code >= 0x20 && TTF_GlyphIsProvided32(font, code) == 0) {
            ++missing;
        }
    }
    return missing;
}

}  // namespace

TTF_Font* fontFor(int pixelSize, bool bold) {
    return openFont(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu", pixelSize,
                    bold);
}

TTF_Font* fontForText(int pixelSize, bool bold, std::string_view text) {
    TTF_Font* own = fontFor(pixelSize, bold);
    // The game's own font has every ASCII letter: most texts (a timer set
    // every frame among them) need no look at their glyphs.
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (own != nullptr && std::all_of(text.begin(), text.end(), ascii)) {
        return own;
    }
    // Without the main font the count is 1, so the fallback is taken only if it lacks nothing.
    const int ownMissing = own != nullptr ? missingChars(own, text) : 1;
    if (ownMissing == 0) {
        return own;
    }
    TTF_Font* wide = fallbackFont(pixelSize, bold);
    // A tie goes to the main font: if both lack 2 characters, the text keeps its usual look.
    return wide != nullptr && missingChars(wide, text) < ownMissing ? wide : own;
}

bool breaksLines(std::string_view text, const TextStyle& style) {
    return style.wrapWidth > 0 || text.find('\n') != std::string_view::npos;
}

unsigned wrapPixels(const TextStyle& style) {
    // A width of 0 tells the wrapped renderer to break only at line breaks.
    return style.wrapWidth > 0 ? static_cast<unsigned>(style.wrapWidth * kTextOversample) : 0U;
}

TTF_Font* fontForChar(int pixelSize, bool bold, char32_t code) {
    TTF_Font* own = fontFor(pixelSize, bold);
    if (own != nullptr && TTF_GlyphIsProvided32(own, code) != 0) {
        return own;
    }
    TTF_Font* wide = fallbackFont(pixelSize, bold);
    // When neither font has the character the main one is returned, which may be null.
    return wide != nullptr && TTF_GlyphIsProvided32(wide, code) != 0 ? wide : own;
}

}  // namespace detail

Vec2 measureText(const std::string& text, const TextStyle& style) {
    // Rounds to the nearest pixel and keeps at least 1: at an oversample of 2, size 15.3 gives
    // 30.6 and so 31.
    const int px = std::max(1, static_cast<int>(style.fontSize * detail::kTextOversample + 0.5f));
    TTF_Font* font = detail::fontForText(px, style.bold, text);
    if (font == nullptr || text.empty()) {
        // An estimate from the byte count, for when no font can be used: 10 bytes at size 16 give
        // 88 by 19.2. An empty text gets no width but keeps a line's height.
        return {0.55f * style.fontSize * static_cast<float>(text.size()), style.fontSize * 1.2f};
    }
    int w = 0;
    int h = 0;
    if (detail::breaksLines(text, style)) {
        const auto wrapPx = detail::wrapPixels(style);
        // The wrapped size is read from a rendering that is then thrown away; if rendering fails,
        // the size stays 0 by 0.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapPx)) {
            w = s->w;
            h = s->h;
            SDL_FreeSurface(s);
        }
    } else {
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
    }
    return {static_cast<float>(w) / detail::kTextOversample, static_cast<float>(h) / detail::kTextOversample};
}

std::string fitLine(const std::string& text, const TextStyle& style, float maxWidth) {
    if (measureText(text, style).x <= maxWidth) {
        return text;
    }
    // Character boundaries, then the longest start that fits with its dots.
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < text.size();) {
        (void)nextChar(text, i);
        // Holds the byte offset after each character, so a cut cannot split one: a 1-byte and then
        // a 2-byte character give 1 and 3.
        ends.push_back(i);
    }
    std::size_t lo = 0;  // characters known to fit
    std::size_t hi = ends.size();
    // Here hi is a count taken as too long, at first the whole text. If 5 of 8 characters fit, mid
    // runs 4, 6, 5 and the search ends with lo = 5, hi = 6.
    while (lo + 1 < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (measureText(text.substr(0, ends[mid - 1]) + "...", style).x <= maxWidth) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    // With lo at 0 only the dots are returned, without checking that they fit.
    return (lo == 0 ? std::string() : text.substr(0, ends[lo - 1])) + "...";
}

}  // namespace eng
