#include "engine/display/detail/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/display/Fonts.h"
#include "engine/display/Text.h"

namespace eng {
namespace {

std::string& fontDir() {
    static std::string dir;
    return dir;
}

std::string findFontFile(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const std::string& dir : {fontDir(), std::string("/usr/share/fonts/truetype/dejavu")}) {
        if (dir.empty()) {
            continue;
        }
        std::filesystem::path p = std::filesystem::path(dir) / file;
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

TTF_Font* fontFor(int pixelSize, bool bold) {
    static bool initialised = false;
    static bool available = false;
    // Kept for the process, and never destroyed: a font may be in use until the very end.
    static auto& fonts = *new std::map<std::pair<int, bool>, TTF_Font*>();
    if (!initialised) {
        initialised = true;
        available = TTF_WasInit() != 0 || TTF_Init() == 0;
        if (!available) {
            eng::log(std::string("Fonts unavailable: ") + TTF_GetError());
        }
    }
    if (!available) {
        return nullptr;
    }
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    const std::string file = findFontFile(bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        eng::log("Font not found: DejaVuSans" + std::string(bold ? "-Bold" : "") + ".ttf");
    }
    fonts[key] = font;
    return font;
}

}  // namespace detail

Vec2 measureText(const std::string& text, const TextStyle& style) {
    const int px = std::max(1, static_cast<int>(style.fontSize * detail::kTextOversample + 0.5f));
    TTF_Font* font = detail::fontFor(px, style.bold);
    if (font == nullptr || text.empty()) {
        return {0.55f * style.fontSize * static_cast<float>(text.size()), style.fontSize * 1.2f};
    }
    int w = 0;
    int h = 0;
    if (style.wrapWidth > 0) {
        const auto wrapPx = static_cast<Uint32>(style.wrapWidth * detail::kTextOversample);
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

}  // namespace eng
