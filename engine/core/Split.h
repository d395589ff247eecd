#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Splits text at every exact occurrence of separator, keeping empty pieces:
/// "a,,b," gives "a", "", "b", "". A text without the separator gives one
/// piece, itself; an empty text gives one empty piece. Pieces are appended to
/// `into`, which is returned.
std::vector<std::string>& split(std::string_view text, std::string_view separator,
                                std::vector<std::string>& into);

/// As above, into a new list.
[[nodiscard]] std::vector<std::string> split(std::string_view text, std::string_view separator);

}  // namespace eng
