#pragma once

#include <string>
#include <string_view>

struct _TTF_Font;

namespace eng {
struct TextStyle;
}

namespace eng::detail {

/// Fonts are rasterised at this many pixels per content unit, so text stays
/// sharp on the 2× render target.
constexpr float kTextOversample = 2.0f;

/// The open font of a style (size in pixels, bold or not), or null when no
/// font file could be opened. Opens SDL_ttf on first use.
_TTF_Font* fontFor(int pixelSize, bool bold);

/// The font to draw this text in: the game's own when it has every character,
/// else the wide fallback font (Latin, Cyrillic, Chinese, Japanese, Korean)
/// when that has more of them. A text is drawn in one font, so its letters match.
_TTF_Font* fontForText(int pixelSize, bool bold, std::string_view text);

/// Whether the text is set as a block of lines (a wrap width or a line break).
[[nodiscard]] bool breaksLines(std::string_view text, const TextStyle& style);
/// The block's width in font pixels for SDL_ttf; 0 breaks at line breaks only.
[[nodiscard]] unsigned wrapPixels(const TextStyle& style);

/// The font to draw one character in, by the same rule.
_TTF_Font* fontForChar(int pixelSize, bool bold, char32_t code);

}  // namespace eng::detail
