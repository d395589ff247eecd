#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// The text as one line of valid UTF-8: broken byte sequences and control
/// characters (line breaks and tabs included) are dropped.
[[nodiscard]] std::string cleanLine(std::string_view text);

/// Number of characters (code points) of valid UTF-8.
[[nodiscard]] std::size_t countChars(std::string_view text);

/// The first n characters of valid UTF-8.
[[nodiscard]] std::string_view firstChars(std::string_view text, std::size_t n);

/// Removes the last character of valid UTF-8; false when the text was empty.
bool popChar(std::string& text);

/// Byte length of the character that starts at text[i] (1 for a broken byte).
[[nodiscard]] std::size_t charLength(std::string_view text, std::size_t i);

/// The character that starts at text[i], moving i past it; a broken byte
/// reads as U+FFFD and moves i by one, so a reader never stalls on bad bytes.
[[nodiscard]] char32_t nextChar(std::string_view text, std::size_t& i);

}  // namespace eng
