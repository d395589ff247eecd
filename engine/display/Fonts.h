#pragma once

#include <string>

#include "engine/display/Transform.h"

namespace eng {

struct TextStyle;

/// Where the game's fonts live (DejaVuSans.ttf, DejaVuSans-Bold.ttf).
void setFontDirectory(const std::string& dir);
[[nodiscard]] const std::string& fontDirectory();

/// Size of a text in content units as the renderer will set it.
[[nodiscard]] Vec2 measureText(const std::string& text, const TextStyle& style);

/// The one-line text as it fits in maxWidth: whole when it does, else its
/// longest start (whole characters) followed by "...".
[[nodiscard]] std::string fitLine(const std::string& text, const TextStyle& style, float maxWidth);

}  // namespace eng
