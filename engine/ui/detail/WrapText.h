#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
struct TextStyle;
}

namespace eng::detail {

/// Breaks a text into lines no wider than maxWidth as the style sets them:
/// at line breaks, then between words, and inside a word too long for a line.
[[nodiscard]] std::vector<std::string> wrapLines(std::string_view text, const TextStyle& style, float maxWidth);

}  // namespace eng::detail
