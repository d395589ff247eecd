#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Base64 of every byte: the standard alphabet, "=" padding, no line breaks.
[[nodiscard]] std::string base64Encode(std::string_view bytes);

/// The bytes of a base64 text in that same form, or nothing when the text is
/// not one (wrong length, a character outside the alphabet, misplaced "=").
[[nodiscard]] std::optional<std::string> base64Decode(std::string_view text);

}  // namespace eng
