#pragma once

#include <string>

struct _TTF_Font;

namespace eng::detail {

/// Fonts are rasterised at this many pixels per content unit, so text stays
/// sharp on the 2× render target.
constexpr float kTextOversample = 2.0f;

/// The open font of a style (size in pixels, bold or not), or null when no
/// font file could be opened. Opens SDL_ttf on first use.
_TTF_Font* fontFor(int pixelSize, bool bold);

}  // namespace eng::detail
